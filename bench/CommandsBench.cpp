// Every text command, the pure function and the whole command on the editor model (read the
// selection, transform it, write it back with its undo record), each against one memcpy of the
// same bytes, or of the result where that is larger, measured in the same run at 100 MB.
#include "bench/BenchSupport.h"
#include "editor/TextModel.h"
#include "markup/ClearFormatting.h"
#include "markup/ColorAlternation.h"
#include "markup/ListNumbering.h"
#include "markup/TagWrapper.h"
#include "platform/Cp1251.h"
#include "platform/CuePlayer.h"
#include "platform/Dialogs.h"
#include "platform/LineBreaks.h"
#include "platform/MemoryTuning.h"
#include "tools/CaseConversion.h"
#include "tools/LineTools.h"
#include "tools/Replace.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <emmintrin.h>
#include <functional>
#include <malloc.h>
#include <new>

using namespace Bench;

// The heap's live bytes and their peak, counted at every allocation of the program: what a
// command needs beyond the text, measured exactly rather than from the process's pages.
namespace {
std::atomic<int64_t> g_live{0};
std::atomic<int64_t> g_peak{0};
void* Counted(size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    const int64_t live = g_live += static_cast<int64_t>(malloc_usable_size(p));
    int64_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return p;
}
void Uncounted(void* p) {
    if (!p)
        return;
    g_live -= static_cast<int64_t>(malloc_usable_size(p));
    std::free(p);
}
} // namespace

void* operator new(size_t size) { return Counted(size); }
void* operator new[](size_t size) { return Counted(size); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t) noexcept { Uncounted(p); }

namespace {

constexpr size_t kBig = 100 * kMB;

class SilentCues : public CuePlayer {
public:
    void PlaySoundCue(std::string_view) const override {}
};

class SilentDialogs : public Dialogs {
public:
    DialogResult Message(const QString&, const QString&, DialogIcon, DialogButtons) override {
        return DialogResult::Ok;
    }
    void ShowError(const QString&) override {}
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
};

const std::vector<Text> kColors = {"red", "gold", "lime", "royalBlue", "whiteSmoke"};

// What a transform must find in the text before it can write anything, by the shape of its
// loop: every line, nothing (each byte decided alone), every opening bracket, every place the
// pattern's first letter stands in either case.
enum class Shape { Lines, Bytes, Brackets, Pattern };

// The floor of a transform's loop: the search its shape needs, done as fast as this machine
// does it, and the result written once (a memcpy of its size).
struct Floor {
    Floor(Shape s, unsigned char f = 0) : shape(s), first(f) {}
    Shape shape;
    unsigned char first; // of the pattern, for Shape::Pattern
};

double FloorSeconds(TextView input, size_t outSize, Floor floor) {
    const unsigned char first = floor.first;
    const auto from = Clock::now();
    size_t found = 0;
    switch (floor.shape) {
    case Shape::Lines:
        LineBreaks::ForEachLine(input, [&](TextView) { ++found; });
        break;
    case Shape::Bytes:
        break;
    case Shape::Brackets:
        for (const char *at = input.data(), *end = at + input.size();
             (at = static_cast<const char*>(std::memchr(at, '[', size_t(end - at)))) != nullptr;
             ++at)
            ++found;
        break;
    case Shape::Pattern: {
        const __m128i a = _mm_set1_epi8(static_cast<char>(Cp1251::UpperChar(first)));
        const __m128i b = _mm_set1_epi8(static_cast<char>(Cp1251::LowerChar(first)));
        size_t i = 0;
        for (; i + 16 <= input.size(); i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(input.data() + i));
            // Whether the sixteen hold a place, not how many: counting bits needs an
            // instruction this build does not assume.
            found +=
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, a), _mm_cmpeq_epi8(x, b))) != 0;
        }
        break;
    }
    }
    benchmark::DoNotOptimize(found);
    return Seconds(from) + MemcpySeconds(outSize);
}

// A pure function of the text: against memcpy of the larger of its input and its output, with
// the floor of its loop beside it.
void Pure(benchmark::State& state, const Text& input, double aim, Floor floor,
          const std::function<Text(TextView)>& f) {
    const size_t outSize = f(input).size();
    Compare(
        state, std::max(input.size(), outSize), aim,
        [&] {
            Text out = f(input);
            benchmark::DoNotOptimize(out.data());
        },
        [&] { return FloorSeconds(input, outSize, floor); });
    state.counters["out_MB"] = double(outSize) / kMB;
}

// The whole command on the model, the text selected; set up anew before each run.
void OnModel(benchmark::State& state, const Text& input, double aim,
             const std::function<void(TextModel&)>& command) {
    TextModel model;
    size_t outSize = 0;
    std::vector<double> ours, ref, peaks;
    for (auto _ : state) {
        model.SetText(input);
        model.SelectAll();
        // The memory of the text during the command: the model's lines before it, and the
        // most the heap grew while it ran (its undo record included).
        const auto modelBytes = static_cast<double>(model.Lines().MemoryUse());
        const int64_t before = g_live.load();
        g_peak = before;
        const auto from = Clock::now();
        command(model);
        const double t = Seconds(from);
        // Against the larger of the text before and after (a command may grow it).
        const auto text = static_cast<double>(
            std::max<int64_t>(static_cast<int64_t>(input.size()), model.Lines().TextLength()));
        peaks.push_back((modelBytes + double(g_peak.load() - before)) / text);
        outSize = static_cast<size_t>(model.Lines().TextLength());
        ref.push_back(MemcpySeconds(std::max(input.size(), outSize)));
        ours.push_back(t);
        state.SetIterationTime(t);
    }
    const double o = Median(ours), r = Median(ref);
    state.counters["ours_ms"] = o * 1000;
    state.counters["ref_ms"] = r * 1000;
    state.counters["ratio"] = o / r;
    state.counters["aim"] = aim;
    state.counters["peak_x"] = Median(peaks);
    state.counters["peak_aim"] = 2.3;
}

// Seven runs each: a row is a tenth of a second, and the median of seven stays put from one
// run of the table to the next where that of three did not.
#define ORNIVO_BENCH(name)                                                                         \
    BENCHMARK(name)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond)

void WrapPure(benchmark::State& s) {
    Pure(s, Plain(kBig), 3, Shape::Lines, [](TextView t) {
        int64_t count = 0;
        return WrapLinesInTag("b", t, count);
    });
}
ORNIVO_BENCH(WrapPure);

void WrapCommandF5(benchmark::State& s) {
    SilentCues cues;
    TagState tags;
    OnModel(s, Plain(kBig), 8, [&](TextModel& m) { ApplyTagToSelection(m, "b", cues, tags); });
}
ORNIVO_BENCH(WrapCommandF5);

void AlternateLettersPure(benchmark::State& s) {
    Pure(s, Plain(5 * kMB), 3, Shape::Bytes,
         [](TextView t) { return AlternateLetters(t, kColors); });
}
ORNIVO_BENCH(AlternateLettersPure);

void AlternateLettersCommand(benchmark::State& s) {
    SilentDialogs dialogs;
    OnModel(s, Plain(5 * kMB), 8,
            [&](TextModel& m) { ColorSelection(m, kColors, AlternationMode::Letters, dialogs); });
}
ORNIVO_BENCH(AlternateLettersCommand);

void AlternateLinesPure(benchmark::State& s) {
    Pure(s, Plain(kBig), 3, Shape::Lines, [](TextView t) { return AlternateLines(t, kColors); });
}
ORNIVO_BENCH(AlternateLinesPure);

void AlternateLinesCommand(benchmark::State& s) {
    SilentDialogs dialogs;
    OnModel(s, Plain(kBig), 8,
            [&](TextModel& m) { ColorSelection(m, kColors, AlternationMode::Lines, dialogs); });
}
ORNIVO_BENCH(AlternateLinesCommand);

void NumberPure(benchmark::State& s) {
    const auto style = static_cast<NumberStyle>(s.range(0));
    Pure(s, Plain(kBig), 3, Shape::Lines,
         [style](TextView t) { return NumberLines(t, style, "> "); });
}
BENCHMARK(NumberPure)
    ->DenseRange(0, 9)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

void NumberCommand(benchmark::State& s) {
    SilentDialogs dialogs;
    OnModel(s, Plain(kBig), 8,
            [&](TextModel& m) { NumberSelection(m, NumberStyle::Dots, {}, dialogs); });
}
ORNIVO_BENCH(NumberCommand);

void ClearFormattingPure(benchmark::State& s) {
    Pure(s, Tagged(kBig), 5, Shape::Brackets, [](TextView t) { return ClearFormatting(t); });
}
ORNIVO_BENCH(ClearFormattingPure);

void ClearFormattingCommand(benchmark::State& s) {
    SilentCues cues;
    OnModel(s, Tagged(kBig), 8, [&](TextModel& m) { ClearSelectionFormatting(m, cues); });
}
ORNIVO_BENCH(ClearFormattingCommand);

void ReplaceAllPure(benchmark::State& s) {
    // «мир» in any case becomes «world».
    Pure(s, Plain(kBig), 5, {Shape::Pattern, 0xCC},
         [](TextView t) { return ReplaceAllIgnoreCase(t, "\xCC\xC8\xD0", "world"); });
}
ORNIVO_BENCH(ReplaceAllPure);

void ReplaceInSelection(benchmark::State& s) {
    OnModel(s, Plain(kBig), 8, [](TextModel& m) {
        ReplaceInEditor(m, "\xCC\xC8\xD0", "world", ReplaceScope::Selection);
    });
}
ORNIVO_BENCH(ReplaceInSelection);

void ReplaceInWholeText(benchmark::State& s) {
    OnModel(s, Plain(kBig), 8, [](TextModel& m) {
        ReplaceInEditor(m, "\xCC\xC8\xD0", "world", ReplaceScope::WholeText);
    });
}
ORNIVO_BENCH(ReplaceInWholeText);

void UpperPure(benchmark::State& s) {
    Pure(s, Plain(kBig), 3, Shape::Bytes, [](TextView t) { return Cp1251::Upper(t); });
}
ORNIVO_BENCH(UpperPure);

void LowerPure(benchmark::State& s) {
    Pure(s, Plain(kBig), 3, Shape::Bytes, [](TextView t) { return Cp1251::Lower(t); });
}
ORNIVO_BENCH(LowerPure);

void SwapCasePure(benchmark::State& s) {
    Pure(s, Plain(kBig), 3, Shape::Bytes, [](TextView t) { return SwapCase(t); });
}
ORNIVO_BENCH(SwapCasePure);

void CapitalizePure(benchmark::State& s) {
    Pure(s, Plain(kBig), 3, Shape::Bytes, [](TextView t) { return CapitalizeWords(t); });
}
ORNIVO_BENCH(CapitalizePure);

void UpperCommand(benchmark::State& s) {
    SilentCues cues;
    OnModel(s, Plain(kBig), 8, [&](TextModel& m) { SelectionToUpper(m, cues); });
}
ORNIVO_BENCH(UpperCommand);

void TrimPure(benchmark::State& s) {
    Pure(s, Plain(kBig), 3, Shape::Lines, [](TextView t) { return TrimLines(t); });
}
ORNIVO_BENCH(TrimPure);

void TrimCommand(benchmark::State& s) {
    SilentDialogs dialogs;
    OnModel(s, Plain(kBig), 8, [&](TextModel& m) { TrimSelection(m, dialogs); });
}
ORNIVO_BENCH(TrimCommand);

void DeleteLinesPure(benchmark::State& s) {
    Pure(s, Plain(kBig), 3, Shape::Lines,
         [](TextView t) { return DeleteLinesContaining(t, "gift").text; });
}
ORNIVO_BENCH(DeleteLinesPure);

void DeleteLinesCommand(benchmark::State& s) {
    SilentDialogs dialogs;
    OnModel(s, Plain(kBig), 8, [&](TextModel& m) { DeleteSelectedLines(m, "gift", dialogs); });
}
ORNIVO_BENCH(DeleteLinesCommand);

// Undo and redo of a command on the whole of a 100 MB text: the old lines come back whole, a
// swap rather than a copy. The slower of the two is the row's figure.
void UndoRedoWholeCommand(benchmark::State& state) {
    SilentCues cues;
    TextModel model;
    model.SetText(Plain(kBig));
    model.SelectAll();
    SelectionToUpper(model, cues);
    std::vector<double> undo, redo, ref;
    for (auto _ : state) {
        ref.push_back(MemcpySeconds(Plain(kBig).size()));
        auto from = Clock::now();
        model.Undo();
        undo.push_back(Seconds(from));
        from = Clock::now();
        model.Redo();
        redo.push_back(Seconds(from));
        state.SetIterationTime(undo.back() + redo.back());
    }
    const double o = std::max(Median(undo), Median(redo)), r = Median(ref);
    state.counters["ours_ms"] = o * 1000;
    state.counters["ref_ms"] = r * 1000;
    state.counters["ratio"] = o / r;
    state.counters["aim"] = 2;
    state.counters["undo_ms"] = Median(undo) * 1000;
    state.counters["redo_ms"] = Median(redo) * 1000;
}
ORNIVO_BENCH(UndoRedoWholeCommand);

} // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse(); // as the program itself does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
