#pragma once
#include "platform/Text.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

// What every benchmark shares: generated texts (the same bytes in every run), a memcpy baseline
// measured beside the code measured, and the report of both as a ratio. ORNIVO_BENCH_TINY=1
// shrinks every text to 64 KB: the test command runs the benchmarks that way, to prove they
// still work, not to measure.
namespace Bench {

using Clock = std::chrono::steady_clock;

constexpr size_t kMB = 1u << 20;

bool Tiny();
// The size a benchmark asked for, or 64 KB in a tiny run.
size_t Size(size_t bytes);

// Code page 1251 text of Cyrillic and Latin words, blanks, tabs and empty lines, lines of 20
// to 120 characters, CR LF breaks; the same bytes in every run.
const Text& Plain(size_t bytes);
// The same, each non-empty line wrapped in tags of a handful of palette names and b, i, u.
const Text& Tagged(size_t bytes);

double Seconds(Clock::time_point from);
double Median(std::vector<double> values);
// One memcpy of `bytes`, from memory (the buffers are bigger than any cache at 100 MB).
double MemcpySeconds(size_t bytes);

// Times `work` against a memcpy of `referenceBytes` on every iteration, and reports the
// medians: ours_ms, ref_ms, ratio, and the aim (0: none given).
template <typename Work>
void Compare(benchmark::State& state, size_t referenceBytes, double aim, Work&& work) {
    Compare(state, referenceBytes, aim, work, [] { return 0.0; });
}

// The same, with the floor of the work's loop measured beside it on every iteration (`floor`
// returns its seconds): what any code must spend on the same shape of work, such as finding
// every line and writing the result once. Reports floor_x, in memcpys like the ratio.
template <typename Work, typename Floor>
void Compare(benchmark::State& state, size_t referenceBytes, double aim, Work&& work,
             Floor&& floor) {
    std::vector<double> ours, ref, floors;
    for (auto _ : state) {
        ref.push_back(MemcpySeconds(referenceBytes));
        floors.push_back(floor());
        const auto from = Clock::now();
        work();
        const double t = Seconds(from);
        ours.push_back(t);
        state.SetIterationTime(t);
    }
    const double o = Median(ours), r = Median(ref), f = Median(floors);
    state.counters["ours_ms"] = o * 1000;
    state.counters["ref_ms"] = r * 1000;
    state.counters["ratio"] = r > 0 ? o / r : 0;
    state.counters["aim"] = aim;
    if (f > 0)
        state.counters["floor_x"] = r > 0 ? f / r : 0;
}

} // namespace Bench
