#include "platform/LineBreaks.h"
#include "platform/TextWriter.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The lines the slow way: one byte at a time.
std::vector<Text> NaiveLines(TextView text) {
    std::vector<Text> lines;
    Text line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    // A break at the very end opens no further line.
    if (!line.empty() || (!text.empty() && text.back() != '\r' && text.back() != '\n'))
        lines.push_back(line);
    return lines;
}

// Breaks of every kind at every place, CR LF split across the 32-byte windows, runs of
// breaks, texts shorter than a window and texts of many windows.
TEST(LineBreaks, EveryLineIsFoundWhateverItsBreaksAndPlace) {
    std::mt19937 rng(1251);
    const char pieces[] = {'a', 'a', 'a', '\xE9', '\r', '\n'};
    std::uniform_int_distribution<int> pick(0, 5), length(0, 200);
    for (int round = 0; round < 3000; ++round) {
        // Now and then a text of a few thousand bytes.
        const auto size =
            static_cast<size_t>(round % 10 == 0 ? 2000 + length(rng) * 20 : length(rng));
        Text text(size, ' ');
        for (char& c : text)
            c = pieces[pick(rng)];
        std::vector<Text> lines;
        LineBreaks::ForEachLine(text, [&](TextView line) { lines.emplace_back(line); });
        ASSERT_EQ(lines, NaiveLines(text)) << round;
    }
}

// The writer opens its memory a step at a time and appends long pieces past it: whatever the
// mix of sizes, what comes out is the pieces one after another.
TEST(TextWriter, PiecesOfEverySizeComeOutInOrder) {
    std::mt19937 rng(12);
    // Every way of copying a short piece, and pieces past the memory opened at a time.
    const size_t sizes[] = {0,  1,  2,  3,  4,     7,     8,     15,    16,
                            17, 31, 32, 33, 65535, 65536, 65537, 200000};
    for (int round = 0; round < 60; ++round) {
        TextWriter out(rng() % 2 ? 0 : 300000);
        Text want;
        for (int piece = 0; piece < 8; ++piece) {
            Text s(sizes[rng() % std::size(sizes)], static_cast<char>('a' + piece));
            for (size_t i = 0; i < s.size(); i += 3)
                s[i] = static_cast<char>('A' + i % 26); // every byte in its place
            if (rng() % 3 == 0) {
                out.PutBreak();
                want += "\r\n";
            }
            out.Put(s);
            want += s;
        }
        ASSERT_EQ(out.Take(), want) << round;
    }
}

} // namespace
