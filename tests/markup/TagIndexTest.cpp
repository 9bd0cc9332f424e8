#include "markup/TagIndex.h"
#include "FakeDialogs.h"
#include "TagTexts.h"
#include "editor/TextModel.h"
#include "markup/PreviewRender.h"
#include "platform/CuePlayer.h"
#include "tools/CaseConversion.h"
#include "tools/LineTools.h"

#include <gtest/gtest.h>
#include <random>

namespace {

Text RandomPiece(std::mt19937& rng, int tokens) {
    static const char* const kTokens[] = {"[b]",    "[/b]",    "[i]",  "[/I]", "[red]", "[/red]",
                                          "[Blue]", "[/blue]", "[u]",  "[/u]", "x",     "y ",
                                          "[zz]",   "\r\n",    "\r\n", "\n"};
    return TagTexts::Random(rng, tokens, kTokens);
}

// Any part of a text, rendered with what the index says surrounds it, looks exactly as it does
// within the whole text rendered at once; and so it stays through edits of every kind, which
// the index follows without reading the whole text again.
TEST(TagIndex, APartRendersAsItDoesWithinTheWholeTextThroughEdits) {
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        TextModel model;
        model.SetText(RandomPiece(rng, 300));
        TagIndex index(model, nullptr, 3);
        for (int step = 0; step < 30; ++step) {
            const std::vector<PreviewLine> whole = RenderPreview(model.GetText());
            ASSERT_EQ(static_cast<int64_t>(whole.size()), model.LineCount());
            std::uniform_int_distribution<int64_t> line(0, model.LineCount() - 1);
            for (int probe = 0; probe < 5; ++probe) {
                int64_t first = line(rng), last = line(rng);
                if (first > last)
                    std::swap(first, last);
                const auto part =
                    RenderPreview(TagTexts::Lines(model, first, last), index.Around(first, last));
                const std::vector<PreviewLine> expected(whole.begin() + first,
                                                        whole.begin() + last + 1);
                ASSERT_EQ(part, expected)
                    << "round " << round << " step " << step << " lines " << first << ".." << last;
            }
            // The same part asked about again, as typing inside it does: the kept answer must
            // be dropped by any edit before or after it that changes what surrounds it.
            int64_t first = line(rng), last = line(rng);
            if (first > last)
                std::swap(first, last);
            index.Around(first, last);
            TagTexts::RandomEdit(model, rng, [&](int n) { return RandomPiece(rng, n); });
            if (last < model.LineCount()) {
                const std::vector<PreviewLine> now = RenderPreview(model.GetText());
                ASSERT_EQ(
                    RenderPreview(TagTexts::Lines(model, first, last), index.Around(first, last)),
                    std::vector<PreviewLine>(now.begin() + first, now.begin() + last + 1))
                    << "asked again after an edit: round " << round << " step " << step;
            }
        }
    }
}

// A keystroke reads the lines of one run, not the text: a huge text stays fluid.
TEST(TagIndex, AnEditReadsOnlyTheRunItTouched) {
    Text text;
    for (int i = 0; i < 50000; ++i)
        text += "[red]line[/red] [b]\r\n";
    TextModel model;
    model.SetText(text);
    TagIndex index(model);
    const TagContext before = index.Around(40000, 40010);
    EXPECT_EQ(before.openBefore, std::vector<int>(40000, kTagNames - 3)) << "40000 open [b]";
    const int64_t read = index.LinesRead();
    model.MoveCaret({30000, 2}, false);
    model.TypeText("[/b]");
    const TagContext after = index.Around(40000, 40010);
    EXPECT_EQ(after.openBefore.size(), 39999u);
    EXPECT_LE(index.LinesRead() - read, 3 * TagIndex::kRunLines);
}

class SilentCues : public CuePlayer {
public:
    void PlaySoundCue(std::string_view) const override {}
};

// A case command on the whole text moves no tag: the index keeps what it knows, reads nothing
// again, and still answers as a fresh index of the new text does.
TEST(TagIndex, ACaseChangeOfTheWholeTextReadsNothingAgain) {
    Text text;
    for (int i = 0; i < 20000; ++i)
        text += i % 3 ? "[red]line[/red] [b]\r\n" : "[/B] text \xE0\xE1\r\n";
    TextModel model;
    model.SetText(text);
    TagIndex index(model);
    while (!index.ReadSome(1000)) {
    }
    ASSERT_TRUE(index.ProblemCount().has_value());
    const int64_t problems = *index.ProblemCount();
    int64_t read = index.LinesRead();
    for (auto command : {SelectionToUpper, SelectionToLower}) {
        model.SelectAll();
        command(model, SilentCues());
        EXPECT_EQ(index.ProblemCount(), problems);
        EXPECT_EQ(index.LinesRead(), read);
        TagIndex fresh(model);
        while (!fresh.ReadSome(1000)) {
        }
        EXPECT_EQ(fresh.ProblemCount(), problems);
        EXPECT_EQ(index.Around(15000, 15010).openBefore, fresh.Around(15000, 15010).openBefore);
        read = index.LinesRead(); // the part asked about, read as any question reads it
    }
    model.SelectAll();
    SwapSelectionCase(model);
    CapitalizeSelectionWords(model);
    EXPECT_EQ(index.LinesRead(), read);
    // Undone, the same: only the case went back.
    model.Undo();
    model.Undo();
    EXPECT_EQ(index.LinesRead(), read);
    EXPECT_EQ(index.ProblemCount(), problems);
    // Any other whole-text change is read again.
    model.SelectAll();
    model.SetSelText("[b]x");
    while (!index.ReadSome(1000)) {
    }
    EXPECT_EQ(index.ProblemCount(), 1);
}

// What a fresh index of the model's text says about a part, its places included.
void ExpectSameAsFresh(TagIndex& index, const TextModel& model, std::mt19937& rng, int64_t runLines,
                       const std::string& where) {
    // Read from a text of its own: the model's may hold a long line being typed in, which the
    // index reads where it lies, on both sides of the place typed at.
    TextModel copy;
    copy.SetText(model.GetText());
    TagIndex fresh(copy, nullptr, runLines);
    while (!fresh.ReadSome(1000)) {
    }
    while (!index.ReadSome(1000)) {
    }
    ASSERT_EQ(index.ProblemCount(), fresh.ProblemCount()) << where;
    std::uniform_int_distribution<int64_t> line(0, model.LineCount() - 1);
    for (int probe = 0; probe < 6; ++probe) {
        int64_t first = line(rng), last = line(rng);
        if (first > last)
            std::swap(first, last);
        const TagContext got = index.Around(first, last), want = fresh.Around(first, last);
        ASSERT_EQ(got.openBefore, want.openBefore) << where << " lines " << first << ".." << last;
        ASSERT_EQ(got.openBeforeAt, want.openBeforeAt)
            << where << " lines " << first << ".." << last;
        ASSERT_EQ(got.closingsAfter, want.closingsAfter) << where;
    }
}

// Trimming blanks at the lines' ends of most of a large text moves tags within their lines and
// makes or breaks none, when the selection is whole lines: the index keeps what it knows and
// finds only its unpaired openings' columns again; cut lines at the selection's ends are read
// again. Either way it answers as a fresh index of the trimmed text does, through undo and redo.
TEST(TagIndex, TrimmingWholeLinesKeepsWhatTheIndexKnows) {
    static const char* const kTokens[] = {"[b]",    "[/b]", "[i]",  "[/I]",   "[red]",
                                          "[/red]", "x",    " ",    "\t",     "  ",
                                          "[b",     "]",    "\r\n", "\r\n  ", " \r\n"};
    std::mt19937 rng(5);
    FakeDialogs dialogs;
    struct Shape {
        const char* name;
        bool fromLineStart, toLineEnd, toNextLineStart;
    };
    const Shape shapes[] = {{"whole text", true, true, false},
                            {"lines to a line's end", true, true, false},
                            {"lines to the next line's start", true, false, true},
                            {"from inside a line", false, true, false},
                            {"to inside a line", true, false, false}};
    for (const Shape& shape : shapes) {
        TextModel model;
        model.SetText(TagTexts::Random(rng, 150000, kTokens));
        ASSERT_GT(model.Lines().TextLength(), 300 * 1024);
        const bool whole = std::string(shape.name) == "whole text";
        const int64_t top = whole ? 0 : 5,
                      bottom = whole ? model.LineCount() - 1 : model.LineCount() - 6;
        // Where a selection cuts a line, trimming there makes a tag of "[b   ]" from its third
        // column on, and breaks "[b]" before its third.
        for (auto [line, text] : {std::pair(top, "[b   ]"), std::pair(bottom, "[b]  ")}) {
            model.MoveCaret({line, 0}, false);
            model.MoveCaret({line, model.Lines().LineLength(line)}, true);
            model.SetSelText(text);
        }
        TagIndex index(model, nullptr, 3);
        ExpectSameAsFresh(index, model, rng, 3, shape.name);
        const int64_t lines = model.LineCount();
        const int64_t read = index.LinesRead();
        const int64_t fromCol = shape.fromLineStart ? 0 : 2;
        TextPos to{bottom, model.Lines().LineLength(bottom)};
        if (shape.toNextLineStart)
            to = {bottom + 1, 0};
        else if (!shape.toLineEnd)
            to.col = 2;
        model.MoveCaret({top, fromCol}, false);
        model.MoveCaret(to, true);
        TrimSelection(model, dialogs);
        ExpectSameAsFresh(index, model, rng, 3, std::string(shape.name) + ", trimmed");
        if (shape.fromLineStart && (shape.toLineEnd || shape.toNextLineStart)) {
            EXPECT_LT(index.LinesRead() - read, lines / 2) << shape.name;
        }
        model.Undo();
        ExpectSameAsFresh(index, model, rng, 3, std::string(shape.name) + ", undone");
        model.Redo();
        ExpectSameAsFresh(index, model, rng, 3, std::string(shape.name) + ", redone");
    }
}

// Trimmed to the end of a line in the middle of a run, the run gains an empty line there: the
// openings below it in the run move down with it, and back up when the trim is undone.
TEST(TagIndex, TrimmingToALinesEndMovesTheOpeningsBelowItInTheirRun) {
    Text text;
    for (int line = 0; line < 3000; ++line) {
        text += line == 2000   ? Text("x  ")
                : line == 2001 ? Text("[i][/i]")
                : line == 2002 ? Text("  [b] opened")
                : line == 2100 ? Text("[/b] closed")
                               : "  line " + std::to_string(line) + Text(140, 'x') + "   ";
        text += "\r\n";
    }
    TextModel model;
    model.SetText(text);
    // Most of a large text: the trim takes the path that keeps the index.
    ASSERT_GT(model.Lines().LineStart(2001), 256 * 1024);
    ASSERT_LT(model.Lines().TextLength(), 2 * model.Lines().LineStart(2001));
    TagIndex index(model);
    while (!index.ReadSome(1000)) {
    }
    index.Around(2100, 2100);
    FakeDialogs dialogs;
    model.MoveCaret({0, 0}, false);
    model.MoveCaret({2000, model.Lines().LineLength(2000)}, true);
    TrimSelection(model, dialogs);
    ASSERT_EQ(model.Lines().Line(2003), "  [b] opened"); // below the trim, a line further down
    EXPECT_EQ(index.Around(2101, 2101).openBeforeAt,
              (std::vector<std::pair<int64_t, int64_t>>{{2003, 2}}));
    model.Undo();
    EXPECT_EQ(index.Around(2100, 2100).openBeforeAt,
              (std::vector<std::pair<int64_t, int64_t>>{{2002, 2}}));
    model.Redo();
    EXPECT_EQ(index.Around(2101, 2101).openBeforeAt,
              (std::vector<std::pair<int64_t, int64_t>>{{2003, 2}}));
}

// Typing inside a line, a long one among them, with brackets and letters at every place: the
// index answers as a fresh one of the text does after each keystroke; and the letters typed
// and taken back between tags cost no reading at all, however long their line.
TEST(TagIndex, TypingInsideALineMovesItsTagsAndReadsNothingWhenNoneIsMadeOrBroken) {
    std::mt19937 rng(3);
    static const char* const kInLine[] = {"[b]", "[/b]", "[i]", "[/I]", "[red]", "[/red]",
                                          "[b",  "]",    "x",   "y ",   "re",    "[/"};
    Text text = RandomPiece(rng, 400);
    // A line long enough to be typed into at a gap (a quarter of a megabyte and more).
    text += "\r\n" + TagTexts::Random(rng, 110000, kInLine) + "\r\n" + RandomPiece(rng, 400);
    TextModel model;
    model.SetText(text);
    TagIndex index(model, nullptr, 3);
    ExpectSameAsFresh(index, model, rng, 3, "at first");
    const char* const typed[] = {"x", "yz", " ", "[", "]", "b]", "[b]", "[/red]", "d"};
    int64_t longLine = 0;
    for (int64_t l = 0; l < model.LineCount(); ++l)
        if (model.Lines().LineLength(l) > model.Lines().LineLength(longLine))
            longLine = l;
    for (int step = 0; step < 300; ++step) {
        const int64_t line =
            step % 2 ? longLine
                     : static_cast<int64_t>(rng() % static_cast<uint64_t>(model.LineCount()));
        const int64_t length = model.Lines().LineLength(line);
        model.MoveCaret({line, static_cast<int64_t>(rng() % static_cast<uint64_t>(length + 1))},
                        false);
        if (rng() % 3 == 0)
            model.Backspace();
        else
            model.TypeText(typed[rng() % std::size(typed)]);
        ExpectSameAsFresh(index, model, rng, 3, "step " + std::to_string(step));
    }

    Text plain;
    for (int i = 0; i < 20000; ++i)
        plain += "[b]word[/b] [red]";
    plain += "\r\n[/red]\r\n";
    model.SetText(plain);
    while (!index.ReadSome(1000)) {
    }
    ASSERT_EQ(index.ProblemCount(), 20000 - 1) << "every [red] but the last is unclosed";
    const int64_t read = index.LinesRead();
    for (int64_t word = 0, grown = 0; word < 20000; word += 997, grown += 3) {
        const int64_t col = word * 17 + 5 + grown; // in the middle of its "word"
        model.MoveCaret({0, col}, false);
        model.TypeText("xyz");
        model.Backspace();
        ASSERT_EQ(index.ProblemCount(), 20000 - 1);
        model.MoveCaret({0, col + 3}, false);
        model.TypeText(" ");
    }
    EXPECT_EQ(index.LinesRead(), read);
    ExpectSameAsFresh(index, model, rng, 3, "after typing between the tags");
    EXPECT_EQ(index.Around(1, 1).openBeforeAt.back(),
              (std::pair<int64_t, int64_t>(0, model.Lines().LineLength(0) - 5)));
}

// A long line is a run of its own from the start, so that the lines read beside the part on the
// screen never include its megabytes; the runs around it keep their length.
TEST(TagIndex, ALongLineIsARunOfItsOwn) {
    Text text;
    for (int i = 0; i < 600; ++i) {
        if (i == 300)
            text += Text(100000, 'x') + "[b]\r\n";
        text += "[i]open\r\n";
    }
    TextModel model;
    model.SetText(text);
    TagIndex index(model, nullptr, 256);
    while (!index.ReadSome(1000)) {
    }
    ASSERT_EQ(index.ProblemCount(), 601);
    EXPECT_EQ(index.ProblemRuns(), (std::vector<std::pair<int64_t, int64_t>>{
                                       {0, 256}, {256, 44}, {300, 1}, {301, 256}, {557, 44}}));
    std::mt19937 rng(9);
    ExpectSameAsFresh(index, model, rng, 256, "beside a long line");
}

} // namespace
