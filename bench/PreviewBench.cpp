// A keystroke on a 100 MB text with the preview open, against the same keystroke with it
// closed: typing must stay as fluid with the preview beside the editor. And a keystroke on a
// 10 MB text with the history keeping its running text, against the same without it. Each keystroke
// is sent as the keyboard sends it and the event loop is run until the window has repainted and the
// preview has rendered.
#include "bench/BenchSupport.h"
#include "editor/EditorView.h"
#include "editor/TextModel.h"
#include "features/gradient/Gradient.h"
#include "features/gradient/GradientWindow.h"
#include "features/history/HistoryKeeper.h"
#include "features/preview/PreviewWindow.h"
#include "features/spelling/SpellMarks.h"
#include "features/spelling/Spelling.h"
#include "features/splitter/LiveSplit.h"
#include "features/tagcheck/TagMarks.h"
#include "markup/PaletteColors.h"
#include "markup/TagIndex.h"
#include "platform/Clipboard.h"
#include "platform/MemoryTuning.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <optional>
#include <random>

using namespace Bench;

namespace {

class NoClipboard : public Clipboard {
public:
    Text GetText(QString* = nullptr) const override { return {}; }
    void SetText(TextView) override {}
    bool HasText() const override { return false; }
};

// The main window's editor as the benchmarks measure it: its size, `text` loaded, a clipboard
// that holds nothing. Shown by the caller once what it measures is attached.
std::unique_ptr<EditorView> SizedEditor(const Text& text) {
    static NoClipboard clipboard;
    auto editor = std::make_unique<EditorView>(std::make_shared<TextModel>(), clipboard);
    editor->resize(700, 400);
    editor->Model().Load(text);
    return editor;
}

void Key(EditorView& editor, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &press);
    QApplication::processEvents();
}

// As a player types: a word at one place, taken back, then somewhere else; the same places for
// the same seed. Seconds per keystroke.
double TypeAtRandomPlaces(EditorView& editor, unsigned seed, Qt::Key key, const QString& text) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int64_t> line(0, editor.Model().LineCount() - 1);
    constexpr int kPlaces = 20, kLetters = 8;
    const auto from = Clock::now();
    for (int i = 0; i < kPlaces; ++i) {
        editor.Model().MoveCaret({line(rng), 5}, false);
        QApplication::processEvents();
        for (int k = 0; k < kLetters; ++k)
            Key(editor, key, text);
        for (int k = 0; k < kLetters; ++k)
            Key(editor, Qt::Key_Backspace);
    }
    return Seconds(from) / (kPlaces * kLetters * 2);
}

// The medians of what was measured against its reference, as bench/run's table reads them.
void ReportSideBySide(benchmark::State& state, const std::vector<double>& ours,
                      const std::vector<double>& ref, double aim) {
    state.counters["ours_ms"] = Median(ours) * 1000;
    state.counters["ref_ms"] = Median(ref) * 1000;
    state.counters["ratio"] = Median(ours) / Median(ref);
    state.counters["aim"] = aim;
}

void KeystrokeWithPreview(benchmark::State& state) {
    NoClipboard clipboard;
    QWidget main;
    main.resize(753, 536);
    auto* editor = new EditorView(std::make_shared<TextModel>(), clipboard, &main);
    editor->resize(700, 400);
    editor->Model().Load(Tagged(Size(100 * kMB)));
    PaletteColors palette;
    palette.Load(std::vector<Text>(129, "$FF0000"));
    TagIndex tags(editor->Model());
    PreviewWindow preview(&main, editor, palette, tags);
    main.show();
    QApplication::processEvents();
    auto keystrokes = [&] {
        return TypeAtRandomPlaces(*editor, 5, Qt::Key_X, QStringLiteral("x"));
    };
    std::vector<double> open, closed;
    for (auto _ : state) {
        preview.hide();
        closed.push_back(keystrokes());
        preview.show();
        QApplication::processEvents();
        open.push_back(keystrokes());
        state.SetIterationTime(open.back());
    }
    ReportSideBySide(state, open, closed, 1.5);
    state.counters["rendered_kB"] = double(preview.RenderedBytes()) / 1024;
}
BENCHMARK(KeystrokeWithPreview)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// After each word the player pauses, the second runs out and the text is written: the snapshot
// is taken in that pause (reported on its own), and the next word is typed while the write
// still runs beside it, which is what could slow typing down.
void KeystrokeWithRecovery(benchmark::State& state) {
    const auto owned = SizedEditor(Plain(Size(10 * kMB)));
    EditorView& editor = *owned;
    editor.show();
    QApplication::processEvents();
    QTemporaryDir folder;
    std::optional<HistoryKeeper> keeper;
    AnimationClock clock; // the program's own
    double pauses = 0;
    const int64_t lines = editor.Model().LineCount();
    constexpr int kWords = 20, kLetters = 8;
    auto keystrokes = [&] {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int64_t> line(0, lines - 1);
        double typing = 0;
        for (int i = 0; i < kWords; ++i) {
            editor.Model().MoveCaret({line(rng), 5}, false);
            QApplication::processEvents();
            const auto from = Clock::now();
            for (int k = 0; k < kLetters; ++k)
                Key(editor, Qt::Key_X, QStringLiteral("x"));
            typing += Seconds(from);
            if (keeper) { // the pause after the word
                const auto pause = Clock::now();
                keeper->SaveNow();
                pauses += Seconds(pause);
            }
        }
        return typing / (kWords * kLetters);
    };
    std::vector<double> on, off;
    int writes = 0;
    for (auto _ : state) {
        keeper.reset();
        off.push_back(keystrokes());
        keeper.emplace(editor.Model(), folder.path(), clock);
        pauses = 0;
        on.push_back(keystrokes());
        writes += kWords;
        state.SetIterationTime(on.back());
    }
    keeper.reset();
    state.counters["ours_ms"] = Median(on) * 1000;
    state.counters["ref_ms"] = Median(off) * 1000;
    state.counters["ratio"] = Median(on) / Median(off);
    state.counters["aim"] = 1.1; // no more than without it, within the noise of one run
    state.counters["snapshot_ms"] = pauses * 1000 / kWords;
    state.counters["writes"] = writes;
}
BENCHMARK(KeystrokeWithRecovery)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A keystroke on a 100 MB text with the spelling check on, against the same with it off: the
// check reads the lines painted, and only those whose text changed.
void KeystrokeWithSpelling(benchmark::State& state) {
    const auto owned = SizedEditor(Plain(Size(100 * kMB)));
    EditorView& editor = *owned;
    SpellChecker checker;
    SpellMarks marks(editor, checker);
    editor.show();
    QApplication::processEvents();
    auto keystrokes = [&] {
        return TypeAtRandomPlaces(editor, 9, Qt::Key_X, QStringLiteral("\u0430"));
    };
    std::vector<double> on, off;
    for (auto _ : state) {
        marks.SetEnabled(false);
        off.push_back(keystrokes());
        marks.SetEnabled(true);
        QApplication::processEvents();
        on.push_back(keystrokes());
        state.SetIterationTime(on.back());
    }
    ReportSideBySide(state, on, off, 1.2);
}
BENCHMARK(KeystrokeWithSpelling)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Scrolling a 10 MB Russian text a screen at a time, every screen painted, with the spelling
// check on against off: each new screen's words are looked up.
void ScrollWithSpelling(benchmark::State& state) {
    const auto owned = SizedEditor(Plain(Size(10 * kMB)));
    EditorView& editor = *owned;
    SpellChecker checker;
    SpellMarks marks(editor, checker);
    editor.show();
    QApplication::processEvents();
    auto scroll = [&](int first) {
        constexpr int kScreens = 60;
        editor.Model().MoveCaret({first, 0}, false);
        QApplication::processEvents();
        const auto from = Clock::now();
        for (int i = 0; i < kScreens; ++i) {
            Key(editor, Qt::Key_PageDown);
            editor.viewport()->repaint();
        }
        return Seconds(from) / kScreens;
    };
    std::vector<double> on, off;
    int first = 0;
    for (auto _ : state) {
        // Fresh screens each time: none of them looked up before.
        marks.SetEnabled(false);
        off.push_back(scroll(first));
        first += 2000;
        marks.SetEnabled(true);
        on.push_back(scroll(first));
        first += 2000;
        state.SetIterationTime(on.back());
    }
    ReportSideBySide(state, on, off, 1.5);
}
BENCHMARK(ScrollWithSpelling)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A keystroke on a 100 MB tagged text with the tags highlighted and checked, against the same
// with the check off: the screen's tags are paired within the whole text and drawn apart. The
// whole text's count waits for the pause after typing (reported on its own): it reads the
// edited run again and walks the runs' summaries.
void KeystrokeWithTagMarks(benchmark::State& state) {
    const auto owned = SizedEditor(Tagged(Size(100 * kMB)));
    EditorView& editor = *owned;
    PaletteColors palette;
    palette.Load(std::vector<Text>(129, "$0000FF"));
    TagIndex tags(editor.Model());
    TagMarks marks(editor, palette, tags);
    editor.show();
    QApplication::processEvents();
    auto keystrokes = [&] {
        return TypeAtRandomPlaces(editor, 13, Qt::Key_BracketLeft, QStringLiteral("["));
    };
    std::vector<double> on, off, counting;
    int64_t problems = 0;
    for (auto _ : state) {
        marks.SetEnabled(false);
        off.push_back(keystrokes());
        marks.SetEnabled(true);
        marks.CountNow(); // the first reading of the whole text, not a keystroke's
        QApplication::processEvents();
        on.push_back(keystrokes());
        // The count itself, done in the pause after typing: one more keystroke, then counted.
        Key(editor, Qt::Key_BracketLeft, QStringLiteral("["));
        const auto pause = Clock::now();
        marks.CountNow();
        counting.push_back(Seconds(pause));
        Key(editor, Qt::Key_Backspace);
        marks.CountNow();
        problems = marks.ProblemCount().value_or(-1);
        state.SetIterationTime(on.back());
    }
    ReportSideBySide(state, on, off, 1.2);
    state.counters["problems"] = static_cast<double>(problems);
    state.counters["count_ms"] = Median(counting) * 1000;
}
BENCHMARK(KeystrokeWithTagMarks)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A keystroke on the lines around one line of 8 MB, on screen with them, with the tag check
// on, against the same with that line 8 bytes long: of a long line only its tags are read, once.
void KeystrokeBesideALongLineWithTagMarks(benchmark::State& state) {
    NoClipboard clipboard;
    PaletteColors palette;
    palette.Load(std::vector<Text>(129, "$0000FF"));
    auto make = [&](size_t longLine) {
        auto editor = std::make_unique<EditorView>(std::make_shared<TextModel>(), clipboard);
        editor->resize(700, 400);
        Text text;
        for (int i = 0; i < 200; ++i) {
            if (i == 100)
                text += "[red]" + Text(longLine, 'x') + "[b]\r\n";
            text += "[b]line[/b] [i]of[/i] text\r\n";
        }
        editor->Model().Load(text);
        editor->show();
        editor->Model().MoveCaret({95, 3}, false);
        editor->EnsureCaretVisible();
        return editor;
    };
    auto longOne = make(Size(8 * kMB)), shortOne = make(8);
    TagIndex longTags(longOne->Model()), shortTags(shortOne->Model());
    TagMarks longMarks(*longOne, palette, longTags), shortMarks(*shortOne, palette, shortTags);
    longMarks.SetEnabled(true);
    shortMarks.SetEnabled(true);
    longMarks.CountNow();
    shortMarks.CountNow();
    QApplication::processEvents();
    auto keystrokes = [&](EditorView& editor) {
        constexpr int kLetters = 40;
        const auto from = Clock::now();
        for (int k = 0; k < kLetters; ++k)
            Key(editor, Qt::Key_X, QStringLiteral("x"));
        for (int k = 0; k < kLetters; ++k)
            Key(editor, Qt::Key_Backspace);
        return Seconds(from) / (2 * kLetters);
    };
    std::vector<double> beside, plain;
    for (auto _ : state) {
        plain.push_back(keystrokes(*shortOne));
        beside.push_back(keystrokes(*longOne));
        state.SetIterationTime(beside.back());
    }
    ReportSideBySide(state, beside, plain, 1.2);
}
BENCHMARK(KeystrokeBesideALongLineWithTagMarks)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// A keystroke inside a line of 50 MB of words and tags, with the tag marks and the spelling
// on, against the same keystroke inside a short line of the same text: the long line must stay
// editable. A keystroke's cost counts the whole text's tag count that follows the pause after
// the typing (what the window does then holds it up as much as the typing does). And opening
// that text against a text of the same size in short lines.
void KeystrokeInsideALongLine(benchmark::State& state) {
    NoClipboard clipboard;
    PaletteColors palette;
    palette.Load(std::vector<Text>(129, "$0000FF"));
    const size_t length = Size(50 * kMB);
    Text longLine;
    longLine.reserve(length + 64);
    static const char* const kWords[] = {"\xEF\xF0\xE8\xE2\xE5\xF2",
                                         "\xEC\xE8\xF0",
                                         "[b]",
                                         "[/b]",
                                         "[red]",
                                         "[/red]",
                                         "\xE8\xE3\xF0\xE0",
                                         "!",
                                         ":)"};
    for (size_t k = 0; longLine.size() < length; ++k) {
        longLine += kWords[(k * 7 + k / 3) % std::size(kWords)];
        longLine += ' ';
    }
    Text text;
    for (int i = 0; i < 200; ++i) {
        if (i == 100)
            text += longLine + "\r\n";
        text += "[b]line[/b] of text\r\n";
    }
    EditorView editor(std::make_shared<TextModel>(), clipboard);
    editor.resize(700, 400);
    auto opened = Clock::now();
    editor.Model().Load(text);
    const double openLong = Seconds(opened);
    TagIndex tags(editor.Model());
    TagMarks marks(editor, palette, tags);
    marks.SetEnabled(true);
    SpellChecker checker;
    SpellMarks spelling(editor, checker);
    spelling.SetEnabled(true);
    editor.show();
    marks.CountNow();
    QApplication::processEvents();
    auto keystrokes = [&](int64_t line) {
        editor.Model().MoveCaret({line, 5}, false);
        editor.EnsureCaretVisible();
        QApplication::processEvents();
        constexpr int kLetters = 10;
        const auto from = Clock::now();
        for (int k = 0; k < kLetters; ++k)
            Key(editor, Qt::Key_X, QStringLiteral("x"));
        for (int k = 0; k < kLetters; ++k)
            Key(editor, Qt::Key_Backspace);
        marks.CountNow();
        return Seconds(from) / (2 * kLetters);
    };
    std::vector<double> inside, beside;
    for (auto _ : state) {
        beside.push_back(keystrokes(50));
        inside.push_back(keystrokes(100));
        state.SetIterationTime(inside.back());
    }
    ReportSideBySide(state, inside, beside, 2.0);
    // Opening: the same size in lines of 60 characters.
    Text lines;
    lines.reserve(text.size() + text.size() / 30);
    for (size_t at = 0; at < text.size(); at += 60)
        lines.append(text, at, 60).append("\r\n");
    EditorView other(std::make_shared<TextModel>(), clipboard);
    opened = Clock::now();
    other.Model().Load(lines);
    state.counters["Open_ours_ms"] = openLong * 1000;
    state.counters["Open_ref_ms"] = Seconds(opened) * 1000;
    state.counters["Open_aim"] = 2.0;
}
BENCHMARK(KeystrokeInsideALongLine)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Screens of tagged lines painted one after another (a page down each), with the tags
// highlighted and checked against off: each new screen is paired within the whole text.
void PaintWithTagMarks(benchmark::State& state) {
    const auto owned = SizedEditor(Tagged(Size(100 * kMB)));
    EditorView& editor = *owned;
    PaletteColors palette;
    palette.Load(std::vector<Text>(129, "$0000FF"));
    TagIndex tags(editor.Model());
    TagMarks marks(editor, palette, tags);
    editor.show();
    QApplication::processEvents();
    auto scroll = [&](int64_t first) {
        constexpr int kScreens = 60;
        editor.Model().MoveCaret({first, 0}, false);
        QApplication::processEvents();
        const auto from = Clock::now();
        for (int i = 0; i < kScreens; ++i) {
            Key(editor, Qt::Key_PageDown);
            editor.viewport()->repaint();
        }
        return Seconds(from) / kScreens;
    };
    std::vector<double> on, off;
    int64_t first = 0;
    for (auto _ : state) {
        marks.SetEnabled(false);
        off.push_back(scroll(first));
        marks.SetEnabled(true);
        marks.CountNow();
        on.push_back(scroll(first)); // the same screens
        first += 3000;
        state.SetIterationTime(on.back());
    }
    ReportSideBySide(state, on, off, 1.3);
}
BENCHMARK(PaintWithTagMarks)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The gradient window's live preview of a 2 000-character selection (the colours worked out,
// the result rendered and drawn) against the F8 preview drawing the same selection.
void GradientPreview(benchmark::State& state) {
    NoClipboard clipboard;
    QWidget main;
    main.resize(753, 536);
    auto* editor = new EditorView(std::make_shared<TextModel>(), clipboard, &main);
    editor->resize(700, 400);
    Text text;
    const size_t length = Tiny() ? 200 : 2000;
    while (text.size() < length)
        text += "\xCF\xEE\xE7\xE4\xF0\xE0\xE2\xEB\xFF\xE5\xEC \xF1 "
                "\xEF\xF0\xE0\xE7\xE4\xED\xE8\xEA\xEE\xEC! ";
    text.resize(length);
    editor->Model().Load(text);
    editor->Model().SelectAll();
    PaletteColors palette;
    std::vector<Text> lines;
    for (int k = 0; k < 129; ++k)
        lines.push_back("$00" + std::string(1, "0123456789ABCDEF"[k % 16]) + "0" +
                        std::string(1, "0123456789ABCDEF"[(k * 7) % 16]) + "0" +
                        std::string(1, "0123456789ABCDEF"[(k * 3) % 16]) + "0");
    palette.Load(lines);
    TagIndex tags(editor->Model());
    PreviewWindow preview(&main, editor, palette, tags);
    GradientWindow gradient(&main, palette);
    main.show();
    preview.show();
    gradient.show();
    QApplication::processEvents();
    Gradient::Options options;
    options.stops = {16, 5, 51};
    const std::vector<uint32_t> rgb = Gradient::RgbOf(palette.Colors());
    constexpr int kRounds = 20;
    std::vector<double> ours, ref;
    for (auto _ : state) {
        auto from = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            preview.Refresh();
            preview.View()->repaint();
        }
        ref.push_back(Seconds(from) / kRounds);
        from = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            const Gradient::Result result =
                Gradient::Apply(editor->Model().SelText(), options, rgb);
            gradient.Preview()->SetLines(RenderPreview(result.text), 0);
            gradient.Preview()->repaint();
        }
        ours.push_back(Seconds(from) / kRounds);
        state.SetIterationTime(ours.back());
    }
    ReportSideBySide(state, ours, ref, 2.0);
}
BENCHMARK(GradientPreview)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A keystroke on a 1 MB tagged text with the message splitter open, its cuts drawn in the
// editor and moved by every edit, against the same with it closed. The text is cut again in
// the pause after typing (reported on its own), not at each key.
void KeystrokeWithSplitter(benchmark::State& state) {
    const auto owned = SizedEditor(Tagged(Size(kMB)));
    EditorView& editor = *owned;
    LiveSplit split(editor);
    editor.show();
    QApplication::processEvents();
    auto keystrokes = [&] {
        return TypeAtRandomPlaces(editor, 17, Qt::Key_X, QStringLiteral("x"));
    };
    std::vector<double> open, closed, cutting;
    size_t parts = 0;
    for (auto _ : state) {
        split.Stop();
        closed.push_back(keystrokes());
        split.Start(false, {451, false, {}});
        QApplication::processEvents();
        open.push_back(keystrokes());
        // The pause after typing: the whole text cut again.
        const auto pause = Clock::now();
        parts = split.Parts().parts.size();
        cutting.push_back(Seconds(pause));
        state.SetIterationTime(open.back());
    }
    ReportSideBySide(state, open, closed, 1.2);
    state.counters["parts"] = static_cast<double>(parts);
    state.counters["cut_ms"] = Median(cutting) * 1000;
}
BENCHMARK(KeystrokeWithSplitter)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The tag index of a text just opened read to the end (what the window does in slices after
// opening a huge text), against a memcpy of the text: what opening 100 MB costs beyond the
// loading itself.
void ReadTagIndex(benchmark::State& state) {
    TextModel model;
    model.SetText(Tagged(100 * kMB));
    Compare(state, Tagged(100 * kMB).size(), 0, [&] {
        TagIndex index(model);
        while (!index.ReadSome(1000)) {
        }
        benchmark::DoNotOptimize(index.ProblemCount());
    });
}
BENCHMARK(ReadTagIndex)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // no display needed, none disturbed
    KeepFreedMemoryForReuse();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
