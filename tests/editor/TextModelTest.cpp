#include "editor/TextModel.h"

#include <functional>
#include <gtest/gtest.h>
#include <algorithm>
#include <random>

namespace {

int64_t OffsetFor(const TextModel& m, int64_t line, int64_t col) {
    return m.OffsetOf({line, col});
}

class TextModelTest : public ::testing::Test {
protected:
    TextModel m;
    void Type(const char* s) {
        for (; *s; ++s)
            m.TypeText(Text(1, *s));
    }
};

TEST_F(TextModelTest, OffsetsCountEveryBreakAsTwoWhateverTheFileUsed) {
    for (const char* file : {"one\r\n\r\ntwo\r\nnext", "one\n\ntwo\nnext", "one\r\rtwo\rnext"}) {
        SCOPED_TRACE(file);
        m.Load(file);
        EXPECT_EQ(m.GetText(), "one\r\n\r\ntwo\r\nnext");
        m.SetSelStart(0);
        m.SetSelEnd(12); // start of "next"
        EXPECT_EQ(m.SelText(), "one\r\n\r\ntwo\r\n");
        // An end between CR and LF lands at the end of the line before the break.
        m.SetSelEnd(m.SelEnd() - 1);
        EXPECT_EQ(m.SelEnd(), 10);
        EXPECT_EQ(m.SelText(), "one\r\n\r\ntwo");
        EXPECT_EQ(m.SelLength(), 10);
    }
}

TEST_F(TextModelTest, SelectionEndPlacement) {
    m.SetText("abc\r\nde");
    struct Case {
        int64_t offset, end;
    };
    for (auto [offset, end] :
         {Case{2, 2}, Case{3, 3}, Case{4, 3}, Case{5, 5}, Case{7, 7}, Case{99, 7}}) {
        m.SetSelStart(0);
        m.SetSelEnd(offset);
        EXPECT_EQ(m.SelEnd(), end) << offset;
    }
    // The selection runs from the current start; nothing selected reads the caret.
    m.SetSelStart(5);
    EXPECT_EQ(m.SelStart(), 5);
    EXPECT_EQ(m.SelEnd(), 5);
    EXPECT_EQ(m.SelLength(), 0);
    EXPECT_EQ(m.CaretLine(), 1);
    m.SetSelEnd(7);
    EXPECT_EQ(m.SelText(), "de");
}

TEST_F(TextModelTest, WritingTheSelectionIsOneStepWithTheCaretAfter) {
    m.SetText("one two three");
    m.SetSelStart(4);
    m.SetSelEnd(7);
    m.SetSelText("[b]two[/b]");
    EXPECT_EQ(m.GetText(), "one [b]two[/b] three");
    EXPECT_EQ(m.SelStart(), 14);
    EXPECT_EQ(m.SelLength(), 0);
    m.SetSelText("x\ny\r"); // any break style goes in as a line break
    EXPECT_EQ(m.GetText(), "one [b]two[/b]x\r\ny\r\n three");
    EXPECT_EQ(m.SelStart(), 20);
    m.Undo();
    EXPECT_EQ(m.GetText(), "one [b]two[/b] three");
    m.Undo();
    EXPECT_EQ(m.GetText(), "one two three");
    EXPECT_EQ(m.SelText(), "two"); // the selection comes back with the text
    m.Redo();
    EXPECT_EQ(m.GetText(), "one [b]two[/b] three");
    // Nothing written over nothing is no step: the next undo still undoes the tag, and redo
    // survives it.
    m.SetSelStart(2);
    m.SetSelText("");
    EXPECT_EQ(m.SelStart(), 2);
    m.Undo();
    EXPECT_EQ(m.GetText(), "one two three");
    m.SetSelStart(2);
    m.SetSelText("");
    EXPECT_TRUE(m.CanRedo());
}

TEST_F(TextModelTest, LineListOperations) {
    m.SetText("a\r\nb\r\nc\r\n");
    EXPECT_EQ(m.LineCount(), 3); // a final break opens no line when the text is set
    m.DeleteLine(1);
    EXPECT_EQ(m.GetText(), "a\r\nc");
    m.DeleteLine(1);
    EXPECT_EQ(m.GetText(), "a");
    m.DeleteLine(0);
    EXPECT_EQ(m.GetText(), "");
    EXPECT_EQ(m.LineCount(), 1);
    m.Undo();
    m.Undo();
    EXPECT_EQ(m.GetText(), "a\r\nc");
    // Setting the text empties the history and puts the caret at the start.
    m.MoveCaret({1, 1}, false);
    m.SetText("new");
    EXPECT_FALSE(m.CanUndo());
    EXPECT_EQ(m.SelStart(), 0);
    m.Undo();
    EXPECT_EQ(m.GetText(), "new");
}

TEST_F(TextModelTest, TypingGroupsAndCommandsStandAlone) {
    Type("hello");
    m.NewLine();
    Type("wo");
    m.Backspace();
    m.Backspace();
    EXPECT_EQ(m.GetText(), "hello\r\n");
    m.Undo(); // the run of Backspaces
    EXPECT_EQ(m.GetText(), "hello\r\nwo");
    m.Undo(); // typing after the line break
    EXPECT_EQ(m.GetText(), "hello\r\n");
    m.Undo();
    EXPECT_EQ(m.GetText(), "hello");
    m.Undo();
    EXPECT_EQ(m.GetText(), "");

    Type("ab");
    m.SetSelStart(0);
    m.SetSelEnd(2);
    m.SetSelText("[b]ab[/b]");
    m.TypeText("c");
    m.Undo();
    EXPECT_EQ(m.GetText(), "[b]ab[/b]");
    m.Undo();
    EXPECT_EQ(m.GetText(), "ab");
    // Moving the caret ends a group.
    m.SetText("");
    Type("ab");
    m.MoveCaret({0, 0}, false);
    Type("x");
    m.Undo();
    EXPECT_EQ(m.GetText(), "ab");
}

TEST_F(TextModelTest, ReadOnlyBlocksTheUserButNotCommands) {
    m.SetText("text");
    Type("a");
    m.SetReadOnly(true);
    EXPECT_FALSE(m.TypeText("x"));
    EXPECT_FALSE(m.Backspace());
    EXPECT_FALSE(m.NewLine());
    EXPECT_FALSE(m.Paste("x"));
    m.SelectAll();
    EXPECT_FALSE(m.DeleteSelection());
    m.Undo();
    EXPECT_EQ(m.GetText(), "atext");
    m.SetSelText("[b]atext[/b]");
    EXPECT_EQ(m.GetText(), "[b]atext[/b]");
    m.SetReadOnly(false);
    m.Undo();
    EXPECT_EQ(m.GetText(), "atext");
}

TEST_F(TextModelTest, DocumentsComeBackByteForByte) {
    static constexpr char kBinary[] = "bin\0ary\xFF\x98 data";
    const Text binary(kBinary, sizeof kBinary - 1);
    struct Case {
        const char* name;
        Text file;
        LineBreakStyle style;
        int64_t lines;
        Text saved;
    };
    const Case cases[] = {
        {"crlf with final break", "a\r\nb\r\n", LineBreakStyle::CrLf, 3, "a\r\nb\r\n"},
        {"lf", "a\nb", LineBreakStyle::Lf, 2, "a\nb"},
        {"cr with final break", "a\rb\r", LineBreakStyle::Cr, 3, "a\rb\r"},
        {"mixed becomes crlf", "a\nb\rc\r\n", LineBreakStyle::CrLf, 4, "a\r\nb\r\nc\r\n"},
        {"empty", "", LineBreakStyle::CrLf, 1, ""},
        {"binary", binary + "\n" + binary, LineBreakStyle::Lf, 2, binary + "\n" + binary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.Load(c.file);
        EXPECT_EQ(m.BreakStyle(), c.style);
        EXPECT_EQ(m.LineCount(), c.lines);
        EXPECT_EQ(m.Save(), c.saved);
    }
}

TEST_F(TextModelTest, ColumnBlocks) {
    m.SetText("abcdef\r\nab\r\nabcdef");
    m.Select({0, 1}, {2, 4}, SelectionMode::Column);
    EXPECT_EQ(m.SelText(), "bcd\r\nb\r\nbcd");
    EXPECT_EQ(m.SelStart(), 1);
    EXPECT_EQ(m.SelEnd(), OffsetFor(m, 2, 4));
    m.SetSelText("X");
    EXPECT_EQ(m.GetText(), "aXef\r\na\r\naef");
    m.Undo();
    EXPECT_EQ(m.GetText(), "abcdef\r\nab\r\nabcdef");
}

// Column blocks: what a block holds, what each edit over it leaves and where the caret goes;
// one undo brings the text back and one redo the edit. Consider adding a row.
TEST(ColumnBlocks, EveryEditOverABlock) {
    using Edit = std::function<bool(TextModel&)>;
    const Edit del = [](TextModel& m) { return m.DeleteForward(); };
    const Edit back = [](TextModel& m) { return m.Backspace(); };
    const auto type = [](const char* t) { return Edit([t](TextModel& m) { return m.TypeText(t); }); };
    const auto paste = [](const char* t) { return Edit([t](TextModel& m) { return m.Paste(t); }); };
    struct Case {
        const char* name;
        const char* text;
        TextPos anchor, caret;
        const char* selected;
        Edit edit;
        const char* after;
        TextPos caretAfter;
    };
    const Case cases[] = {
        {"a tab is one column", "a\tbc\r\nabcd", {0, 1}, {1, 3}, "\tb\r\nbc", del, "ac\r\nad",
         {0, 1}},
        {"the anchor below and right of the caret", "abcd\r\nabcd\r\nabcd", {2, 3}, {0, 1},
         "bc\r\nbc\r\nbc", del, "ad\r\nad\r\nad", {0, 1}},
        {"a short line inside the block", "abcdef\r\nab\r\nabcdef", {0, 2}, {2, 6},
         "cdef\r\n\r\ncdef", del, "ab\r\nab\r\nab", {0, 2}},
        {"a block past every line's end", "ab\r\nab", {0, 4}, {1, 6}, "\r\n", del, "ab\r\nab",
         {0, 2}},
        {"Backspace", "abcd\r\nabcd", {0, 1}, {1, 3}, "bc\r\nbc", back, "ad\r\nad", {0, 1}},
        {"typing", "abcd\r\nabcd", {0, 1}, {1, 3}, "bc\r\nbc", type("X"), "aXd\r\nad", {0, 2}},
        {"a paste of one line", "abcd\r\nabcd", {0, 1}, {1, 3}, "bc\r\nbc", paste("XY"),
         "aXYd\r\nad", {0, 3}},
        {"a paste of two lines", "abcd\r\nabcd", {0, 1}, {1, 3}, "bc\r\nbc", paste("X\r\nY"),
         "aX\r\nYd\r\nad", {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextModel m;
        m.SetText(c.text);
        m.Select(c.anchor, c.caret, SelectionMode::Column);
        EXPECT_EQ(m.SelText(), c.selected);
        EXPECT_TRUE(c.edit(m));
        EXPECT_EQ(m.GetText(), c.after);
        EXPECT_EQ(m.Caret(), c.caretAfter);
        m.Undo();
        EXPECT_EQ(m.GetText(), c.text);
        m.Redo();
        EXPECT_EQ(m.GetText(), c.after);
    }
}

TEST_F(TextModelTest, IndentTabsAndPastTheEnd) {
    m.SetText("    word  next");
    m.MoveCaret({0, 14}, false);
    m.NewLine(); // auto indent
    EXPECT_EQ(m.Line(1), "    ");
    m.Tab(); // smart tab: to the word start above
    EXPECT_EQ(m.Line(1), "          ");
    m.Backspace(); // smart delete: back to the indentation above
    EXPECT_EQ(m.Line(1), "    ");
    m.Backspace();
    EXPECT_EQ(m.Line(1), "");
    // Typing beyond the end of a line pads it with blanks.
    m.MoveCaret({0, 16}, false);
    m.TypeText("!");
    EXPECT_EQ(m.Line(0), "    word  next  !");
}

TEST_F(TextModelTest, DragMovesOrCopiesTheSelection) {
    m.SetText("one two three");
    m.Select({0, 0}, {0, 4});
    EXPECT_TRUE(m.MoveSelection({0, 13}, false));
    EXPECT_EQ(m.GetText(), "two threeone ");
    EXPECT_EQ(m.SelText(), "one ");
    m.Undo();
    EXPECT_EQ(m.GetText(), "one two three");
    m.Select({0, 4}, {0, 7});
    EXPECT_TRUE(m.MoveSelection({0, 0}, true));
    EXPECT_EQ(m.GetText(), "twoone two three");
    EXPECT_FALSE(m.MoveSelection({0, 1}, false)); // into itself: nothing
}

} // namespace

namespace {

// The text with every break written as CR LF, as the model counts it.
Text Normalized(TextView text) {
    Text out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

Text RandomText(std::mt19937& rng, size_t length) {
    static const char alphabet[] = "ab \t\xC0\xFF\r\n\r\n\0z";
    std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 2);
    Text t(length, ' ');
    for (char& c : t)
        c = alphabet[pick(rng)];
    return t;
}

TEST(TextModelEdits, SmallAndHugeReplacementsAgreeWithAPlainStringAndUndoExactly) {
    std::mt19937 rng(1251);
    TextModel m;
    Text reference;
    std::vector<Text> history{reference};
    for (int round = 0; round < 120; ++round) {
        const auto length = static_cast<int64_t>(reference.size());
        std::uniform_int_distribution<int64_t> at(0, length);
        int64_t from = at(rng), to = at(rng);
        if (from > to)
            std::swap(from, to);
        // Never split a CR LF: the model has no place between its two characters.
        auto settle = [&](int64_t& o) {
            if (o > 0 && o < length && reference[o - 1] == '\r' && reference[o] == '\n')
                --o;
        };
        settle(from);
        settle(to);
        const size_t size = round % 9 == 0 ? 150000 + rng() % 50000 : rng() % 40;
        const Text insert = RandomText(rng, size);
        m.SetSelStart(from);
        m.SetSelEnd(to);
        ASSERT_EQ(m.SelText(), reference.substr(from, to - from)) << round;
        m.SetSelText(insert);
        reference = reference.substr(0, from) + Normalized(insert) + reference.substr(to);
        ASSERT_EQ(m.GetText(), reference) << round;
        ASSERT_EQ(m.SelStart(), from + static_cast<int64_t>(Normalized(insert).size())) << round;
        history.push_back(reference);
    }
    for (auto it = history.rbegin() + 1; it != history.rend(); ++it) {
        m.Undo();
        ASSERT_EQ(m.GetText(), *it);
    }
    for (size_t i = 1; i < history.size(); ++i) {
        m.Redo();
        ASSERT_EQ(m.GetText(), history[i]);
    }
}

// Commands over the whole of a large text keep the old lines whole for undo instead of a copy of
// their text: mixed with typing, deleting and groups, every undo and redo still gives back the
// text exactly, typing never merges into such a step, and listeners are told each change.
TEST(TextModelEdits, WholeTextChangesOfALargeTextUndoAndRedoExactly) {
    std::mt19937 rng(51);
    TextModel m;
    m.SetText(RandomText(rng, 300000));
    int64_t lines = m.LineCount(); // kept from the change notices alone
    QObject::connect(&m, &TextModel::Changed, [&](const ModelChange& c) {
        if (c.reset)
            lines = m.LineCount();
        for (const TextEdit& e : c.edits)
            lines += e.insertedBreaks - e.removedBreaks;
    });
    std::vector<Text> history{m.GetText()};
    m.ToggleBookmark(3);
    for (int round = 0; round < 24; ++round) {
        switch (round % 4) {
        case 0: // a command on everything
            m.SelectAll();
            m.SetSelText(RandomText(rng, 260000 + rng() % 100000));
            break;
        case 1: // typing somewhere, and typing over everything, then on
            m.MoveCaret(m.PosOf(rng() % m.Lines().TextLength()), false);
            m.TypeText("ab");
            m.TypeText("c");
            history.push_back(m.GetText());
            m.SelectAll();
            m.TypeText("d");
            m.TypeText("e");
            break;
        case 2: // a group holding a whole-text change and an edit after it
            m.BeginUndoGroup();
            m.SelectAll();
            m.SetSelText(RandomText(rng, 270000));
            m.SetSelStart(5);
            m.SetSelEnd(9);
            m.SetSelText("xy");
            m.EndUndoGroup();
            break;
        case 3: // a key deletes the first character, then everything: two steps, not one
            m.MoveCaret({0, 1}, false);
            m.Backspace();
            m.SelectAll();
            m.Backspace();
            m.TypeText("z");
            m.SelectAll();
            m.SetSelText(RandomText(rng, 280000));
            break;
        }
        ASSERT_EQ(lines, m.LineCount()) << round;
        history.push_back(m.GetText());
    }
    // Undo walks back through every state, each exact; redo walks forward again.
    std::vector<Text> undone{m.GetText()};
    while (m.CanUndo()) {
        m.Undo();
        ASSERT_EQ(lines, m.LineCount());
        undone.push_back(m.GetText());
    }
    EXPECT_EQ(undone.back(), history.front());
    for (const Text& state : history)
        EXPECT_NE(std::find(undone.begin(), undone.end(), state), undone.end());
    for (auto it = undone.rbegin() + 1; it != undone.rend(); ++it) {
        m.Redo();
        ASSERT_EQ(m.GetText(), *it);
        ASSERT_EQ(lines, m.LineCount());
    }
}

TEST(TextModelEdits, ABreakSplitBetweenCrAndLfOfAHugeLoadIsOneBreak) {
    Text big(100000, 'x');
    big += "\r";
    big += Text(70000, 'y');
    big += "\r\n\n\rend";
    TextModel m;
    m.Load(big);
    EXPECT_EQ(m.LineCount(), 5);
    EXPECT_EQ(m.Line(1), Text(70000, 'y'));
    EXPECT_EQ(m.Line(4), "end");
    EXPECT_EQ(m.BreakStyle(), LineBreakStyle::CrLf);
}

} // namespace
