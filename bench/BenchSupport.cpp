/*
 * Builds the benchmarks' input texts and does their timing arithmetic. A requested size is first
 * capped for a tiny run, then looked up in a cache that generates the text on first use, so later
 * calls with the same size and tagging cost only a map lookup. The memcpy baseline keeps its own
 * pair of buffers between calls.
 */
#include "bench/BenchSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>

namespace Bench {

bool Tiny() {
    const char* tiny = std::getenv("ORNIVO_BENCH_TINY");
    // Unset, empty or starting with '0' means a full run, so "01" is off too.
    return tiny && *tiny && *tiny != '0';
}

size_t Size(size_t bytes) {
    return Tiny() ? std::min<size_t>(bytes, 64 * 1024) : bytes;
}

namespace {

Text Generate(size_t bytes, bool tagged) {
    static const char* const kWords[] = {"\xCF\xF0\xE8\xE2\xE5\xF2",
                                         "\xEC\xE8\xF0",
                                         "\xE8\xE3\xF0\xE0",
                                         "\xEF\xEE\xE4\xE0\xF0\xEE\xEA",
                                         "\xD1\xEB\xE0\xE2\xE0",
                                         "\xE4\xF0\xF3\xE7\xFC\xFF",
                                         "hello",
                                         "world",
                                         "gift",
                                         "chat",
                                         "forum",
                                         "Topic",
                                         "\xB8\xEB\xEA\xE0",
                                         "\xC2\xE0\xF1\xFF",
                                         "nick",
                                         "clan"};
    static const char* const kTags[] = {"red",        "gold", "lime", "royalBlue",
                                        "whiteSmoke", "b",    "i",    "u"};
    // The fixed seed makes the bytes repeat; adding or reordering draws below changes every text.
    std::mt19937 rng(1251);
    std::uniform_int_distribution<int> word(0, 15), length(20, 120), tag(0, 7), gap(0, 9);
    Text t;
    // The last line may overshoot by at most 154 bytes (127 of words, 25 of tags, 2 of CR LF), so
    // the string never reallocates.
    t.reserve(bytes + 256);
    while (t.size() < bytes) {
        if (gap(rng) == 0) { // an empty line now and then
            t += "\r\n";
            continue;
        }
        Text line;
        const int target = length(rng);
        while (static_cast<int>(line.size()) < target) {
            if (!line.empty())
                line += gap(rng) == 0 ? '\t' : ' ';
            line += kWords[word(rng)];
        }
        if (tagged) {
            const char* name = kTags[tag(rng)];
            line = "[" + Text(name) + "]" + line + "[/" + Text(name) + "]";
        }
        t += line;
        t += "\r\n";
    }
    // The cut to the exact size may split a word or a closing tag.
    t.resize(bytes);
    // Never end in the middle of a CR LF.
    if (!t.empty() && t.back() == '\r')
        t.back() = 'x';
    return t;
}

const Text& Cached(size_t bytes, bool tagged) {
    static std::map<std::pair<size_t, bool>, Text> texts;
    // Map nodes stay put, so references handed out earlier survive later insertions.
    auto& t = texts[{bytes, tagged}];
    if (t.empty() && bytes > 0)
        t = Generate(bytes, tagged);
    return t;
}

} // namespace

const Text& Plain(size_t bytes) {
    return Cached(Size(bytes), false);
}

const Text& Tagged(size_t bytes) {
    return Cached(Size(bytes), true);
}

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // An even count takes the upper middle: {4, 1, 3, 2} gives 3.
    return values.empty() ? 0 : values[values.size() / 2];
}

double MemcpySeconds(size_t bytes) {
    static Text from, to;
    // Growing and filling happen before the clock starts, so first-touch page faults stay out of
    // the measurement.
    if (from.size() < bytes) {
        from.assign(bytes, 'x');
        to.assign(bytes, 'y');
    }
    const auto start = Clock::now();
    std::memcpy(to.data(), from.data(), bytes);
    // Without these two barriers the compiler could drop the copy, whose result nobody reads.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    return Seconds(start);
}

} // namespace Bench
