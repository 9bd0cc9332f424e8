// Over a large selection the text commands hand the text through in pieces, never copying it
// out or in whole. Each must leave exactly what it leaves when the selection is read and
// written whole: the same text, caret, selection, count and message, and an undo that gives the
// text back and a redo that gives the result again.
#include "FakeCuePlayer.h"
#include "FakeDialogs.h"
#include "editor/TextModel.h"
#include "markup/ClearFormatting.h"
#include "markup/ColorAlternation.h"
#include "markup/ListNumbering.h"
#include "markup/TagWrapper.h"
#include "tools/CaseConversion.h"
#include "tools/LineTools.h"
#include "tools/Replace.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

// The same model behind the interface the commands use, without its piece-by-piece paths:
// every command then reads the whole selection and writes its whole result.
class WholeSelection : public EditorOperations {
public:
    explicit WholeSelection(TextModel& m) : m_(m) {}
    int64_t SelStart() const override { return m_.SelStart(); }
    int64_t SelEnd() const override { return m_.SelEnd(); }
    void SetSelStart(int64_t o) override { m_.SetSelStart(o); }
    void SetSelEnd(int64_t o) override { m_.SetSelEnd(o); }
    Text SelText() const override { return m_.SelText(); }
    void SetSelText(TextView t) override { m_.SetSelText(t); }
    bool ColumnSelection() const override { return m_.ColumnSelection(); }
    bool SetSelRows(const std::vector<Text>& rows) override { return m_.SetSelRows(rows); }
    int64_t LineCount() const override { return m_.LineCount(); }
    Text Line(int64_t i) const override { return m_.Line(i); }
    void DeleteLine(int64_t i) override { m_.DeleteLine(i); }
    Text GetText() const override { return m_.GetText(); }
    void SetText(TextView t) override { m_.SetText(t); }
    int64_t CaretLine() const override { return m_.CaretLine(); }
    int64_t CaretColumn() const override { return m_.CaretColumn(); }
    void SetCaretPosition(int64_t l, int64_t c) override { m_.SetCaretPosition(l, c); }
    void BeginUndoGroup() override { m_.BeginUndoGroup(); }
    void EndUndoGroup() override { m_.EndUndoGroup(); }
    bool ReadOnly() const override { return m_.ReadOnly(); }
    void SetReadOnly(bool on) override { m_.SetReadOnly(on); }
    void Undo() override { m_.Undo(); }
    void Redo() override { m_.Redo(); }

private:
    TextModel& m_;
};

// Lines of words, tags, blanks at both ends, letters outside the plain ranges (ё, ў), empty
// lines now and then and runs of them, so that pieces start and end at every kind of line.
Text LargeText(std::mt19937& rng, size_t bytes) {
    static const char* const kWords[] = {
        "\xCF\xF0\xE8\xE2\xE5\xF2", "\xEC\xE8\xF0", "\xB8\xEB\xEA\xE0", "\xA2\xE8", "hello",
        "World", "[b]", "[/b]", "[red]", "[/RED]", "[zz]", "1.", "MIR", "\xCC\xC8\xD0",
        "\xEC\xE8\xF0\xE0"};
    std::uniform_int_distribution<int> word(0, 14), words(0, 12), kind(0, 9);
    Text t;
    while (t.size() < bytes) {
        if (!t.empty())
            t += "\r\n";
        const int k = kind(rng);
        if (k == 0)
            continue; // an empty line
        if (k == 1)
            t += "  ";
        const int n = words(rng);
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                t += k == 2 ? "\t" : " ";
            t += kWords[word(rng)];
        }
        if (k == 3)
            t += " \t";
    }
    return t;
}

struct Outcome {
    Text text;
    // The lines as the store holds them: a result laid out with a break missed would read as
    // the same text, its line holding the break.
    int64_t lines = 0;
    int64_t longestLine = 0;
    TextPos caret, anchor;
    int64_t count = 0;
    Text messages;
};

using Command = std::function<int64_t(EditorOperations&, FakeDialogs&)>;

struct CommandCase {
    const char* name;
    Command run;
};

const std::vector<Text> kColors = {"red", "gold", "lime"};

const CommandCase kCommands[] = {
    {"WrapInTag",
     [](EditorOperations& e, FakeDialogs&) {
         FakeCuePlayer cues;
         TagState state;
         ApplyTagToSelection(e, "b", cues, state);
         return state.TagCount;
     }},
    {"AlternateLetters",
     [](EditorOperations& e, FakeDialogs& d) {
         ColorSelection(e, kColors, AlternationMode::Letters, d);
         return int64_t{0};
     }},
    {"AlternateLines",
     [](EditorOperations& e, FakeDialogs& d) {
         ColorSelection(e, kColors, AlternationMode::Lines, d);
         return int64_t{0};
     }},
    {"NumberLines",
     [](EditorOperations& e, FakeDialogs& d) {
         NumberSelection(e, NumberStyle::Brackets, {}, d);
         return int64_t{0};
     }},
    // A template pasted with a break of its own: the numbering does not list that break.
    {"NumberLinesByATemplateWithABreak",
     [](EditorOperations& e, FakeDialogs& d) {
         NumberSelection(e, NumberStyle::RunTime, "# \r\n", d);
         return int64_t{0};
     }},
    {"ClearFormatting",
     [](EditorOperations& e, FakeDialogs&) {
         FakeCuePlayer cues;
         ClearSelectionFormatting(e, cues);
         return int64_t{0};
     }},
    {"ReplaceInSelection",
     [](EditorOperations& e, FakeDialogs&) {
         return ReplaceInEditor(e, "\xEC\xE8\xF0", "a\r\nb", ReplaceScope::Selection);
     }},
    {"ReplaceInWholeText",
     [](EditorOperations& e, FakeDialogs&) {
         return ReplaceInEditor(e, "mir", "", ReplaceScope::WholeText);
     }},
    {"Upper",
     [](EditorOperations& e, FakeDialogs&) {
         FakeCuePlayer cues;
         SelectionToUpper(e, cues);
         return int64_t{0};
     }},
    {"Lower",
     [](EditorOperations& e, FakeDialogs&) {
         FakeCuePlayer cues;
         SelectionToLower(e, cues);
         return int64_t{0};
     }},
    {"SwapCase",
     [](EditorOperations& e, FakeDialogs&) {
         SwapSelectionCase(e);
         return int64_t{0};
     }},
    {"Capitalize",
     [](EditorOperations& e, FakeDialogs&) {
         CapitalizeSelectionWords(e);
         return int64_t{0};
     }},
    {"Trim",
     [](EditorOperations& e, FakeDialogs& d) {
         TrimSelection(e, d);
         return int64_t{0};
     }},
    {"DeleteLines",
     [](EditorOperations& e, FakeDialogs& d) {
         DeleteSelectedLines(e, "hello", d);
         return int64_t{0};
     }},
};

Outcome RunCommand(TextModel& m, EditorOperations& through, const Command& command) {
    FakeDialogs dialogs;
    Outcome o;
    o.count = command(through, dialogs);
    o.text = m.GetText();
    o.lines = m.LineCount();
    for (int64_t line = 0; line < o.lines; ++line)
        o.longestLine = std::max(o.longestLine, m.Lines().LineLength(line));
    o.caret = m.Caret();
    o.anchor = m.Anchor();
    for (const auto& message : dialogs.shown)
        o.messages += message.text.toStdString() + "\n";
    return o;
}

TEST(PieceByPiece, EveryCommandLeavesWhatItLeavesOverTheWholeSelection) {
    std::mt19937 rng(1251);
    const Text text = LargeText(rng, 700 * 1024);
    TextModel probe;
    probe.SetText(text);
    const int64_t length = probe.Lines().TextLength();
    const int64_t lastLine = probe.LineCount() - 1;
    struct Range {
        const char* name;
        TextPos from, to;
    };
    const Range ranges[] = {
        {"Everything", {0, 0}, probe.PosOf(length)},
        {"FromInsideALineToInsideAnother", {3, 2}, {lastLine - 4, 3}},
        {"EndingRightAfterABreak", {0, 0}, {lastLine - 2, 0}},
        {"EndingAfterAnEmptyLine", {1, 0}, {lastLine, 0}},
    };
    for (const Range& r : ranges) {
        for (const CommandCase& c : kCommands) {
            SCOPED_TRACE(std::string(r.name) + " / " + c.name);
            TextModel whole, pieces;
            whole.SetText(text);
            pieces.SetText(text);
            whole.Select(r.from, r.to);
            pieces.Select(r.from, r.to);
            WholeSelection reference(whole);
            const Outcome expected = RunCommand(whole, reference, c.run);
            const Outcome got = RunCommand(pieces, pieces, c.run);
            ASSERT_NE(expected.text, text); // the case changes something
            ASSERT_EQ(got.text.size(), expected.text.size());
            ASSERT_TRUE(got.text == expected.text); // no dump of megabytes on a failure
            ASSERT_EQ(got.lines, expected.lines);
            ASSERT_EQ(got.longestLine, expected.longestLine);
            ASSERT_EQ(got.caret, expected.caret);
            ASSERT_EQ(got.anchor, expected.anchor);
            ASSERT_EQ(got.count, expected.count);
            ASSERT_EQ(got.messages, expected.messages);
            whole.Undo();
            pieces.Undo();
            ASSERT_EQ(pieces.GetText(), text);
            EXPECT_EQ(pieces.Caret(), whole.Caret());
            EXPECT_EQ(pieces.Anchor(), whole.Anchor());
            whole.Redo();
            pieces.Redo();
            ASSERT_EQ(pieces.GetText(), expected.text);
            EXPECT_EQ(pieces.Caret(), whole.Caret());
        }
    }
}

// A bookmark and every listener's count of lines follow a change of most of the text exactly,
// through the change, its undo and its redo.
TEST(PieceByPiece, BookmarksAndListenersFollowAChangeOfMostOfTheText) {
    std::mt19937 rng(7);
    TextModel m;
    m.SetText(LargeText(rng, 600 * 1024));
    int64_t lines = m.LineCount();
    QObject::connect(&m, &TextModel::Changed, [&](const ModelChange& c) {
        if (c.reset)
            lines = m.LineCount();
        for (const TextEdit& e : c.edits)
            lines += e.insertedBreaks - e.removedBreaks;
    });
    const int64_t last = m.LineCount() - 1;
    m.MoveCaret({1, 0}, false);
    m.ToggleBookmark(1); // above the selection: stays
    m.MoveCaret({last, 0}, false);
    m.ToggleBookmark(2); // below it: moves with the lines added above it
    m.Select({2, 1}, {last - 1, 2});
    ReplaceInEditor(m, "hello", "x\r\ny", ReplaceScope::Selection);
    EXPECT_EQ(lines, m.LineCount());
    EXPECT_EQ(m.Bookmark(1)->line, 1);
    EXPECT_EQ(m.Bookmark(2)->line, m.LineCount() - 1);
    m.Undo();
    EXPECT_EQ(lines, m.LineCount());
    EXPECT_EQ(m.Bookmark(2)->line, last);
    m.Redo();
    EXPECT_EQ(lines, m.LineCount());
    EXPECT_EQ(m.Bookmark(2)->line, m.LineCount() - 1);
}

} // namespace
