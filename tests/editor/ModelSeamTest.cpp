#include "editor/DocumentFile.h"
#include "editor/TextModel.h"
#include "platform/FileError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

using namespace std::string_literals;

namespace {

// What the commands rely on: one undo step per group, arguments checked, change notices.

TEST(UndoGroupTest, EverythingInsideIsOneStepAndOneNotice) {
    TextModel m;
    m.SetText("one\r\ntwo");
    int notices = 0;
    QObject::connect(&m, &TextModel::Changed, [&](const ModelChange&) { ++notices; });
    {
        UndoGroup outer(m);
        m.SetSelStart(0);
        m.SetSelEnd(3);
        m.SetSelText("ONE");
        {
            UndoGroup inner(m); // nested groups fold into the outer one
            m.DeleteLine(1);
            m.SetSelText("!");
        }
        EXPECT_EQ(notices, 0) << "listeners hear when the group closes";
    }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(m.GetText(), "!ONE");
    m.Undo();
    EXPECT_EQ(m.GetText(), "one\r\ntwo");
    m.Redo();
    EXPECT_EQ(m.GetText(), "!ONE");
    m.Undo();
    EXPECT_FALSE(m.CanUndo()) << "the group was one step";
}

TEST(UndoGroupTest, AnEmptyGroupLeavesNoStepAndTypingAfterItStandsAlone) {
    TextModel m;
    m.TypeText("a");
    { UndoGroup nothing(m); }
    m.TypeText("b");
    m.Undo();
    EXPECT_EQ(m.GetText(), "a");
}

TEST(ModelArguments, OutOfRangeArgumentsAreClampedOrRefused) {
    TextModel m;
    m.SetText("ab\r\ncd");
    EXPECT_EQ(m.Line(-1), "");
    EXPECT_EQ(m.Line(2), "");
    EXPECT_EQ(m.Line(1000000), "");
    m.DeleteLine(5);
    m.DeleteLine(-3);
    EXPECT_EQ(m.GetText(), "ab\r\ncd");
    m.SetSelStart(-10);
    EXPECT_EQ(m.SelStart(), 0);
    m.SetSelEnd(1000);
    EXPECT_EQ(m.SelEnd(), 6);
    m.MoveCaret({7, 99}, false);
    EXPECT_EQ(m.Caret().line, 1);
    // Emptying every line leaves one empty line, never a negative length.
    m.SelectAll();
    m.SetSelText("");
    EXPECT_EQ(m.LineCount(), 1);
    EXPECT_EQ(m.Lines().TextLength(), 0);
    m.DeleteLine(0);
    EXPECT_EQ(m.Lines().TextLength(), 0);
}

TEST(ModelArguments, TheLineStoreClampsColumnsPastALinesEnd) {
    LineStore store;
    store.AssignText("abc\r\nde");
    EXPECT_EQ(store.Replace(0, 10, 1, 99, "X"), 1);
    EXPECT_EQ(store.Range(0, store.TextLength()), "abcX");
    store.ReplaceLines(0, 5, {});
    EXPECT_EQ(store.LineCount(), 1);
    EXPECT_EQ(store.TextLength(), 0);
}

TEST(ModelChangeTest, EveryListenerHearsTheChangedRange) {
    TextModel m;
    m.SetText("hello\r\nworld");
    std::vector<ModelChange> first, second;
    auto a = QObject::connect(&m, &TextModel::Changed,
                                    [&](const ModelChange& c) { first.push_back(c); });
    QObject::connect(&m, &TextModel::Changed, [&](const ModelChange& c) { second.push_back(c); });
    m.SetSelStart(7);
    m.SetSelEnd(12);
    m.SetSelText("there\r\nall");
    ASSERT_EQ(second.size(), 3u); // two selection moves, then the edit
    ASSERT_EQ(second.back().edits.size(), 1u);
    const TextEdit e = second.back().edits[0];
    EXPECT_EQ(e.offset, 7);
    EXPECT_EQ(e.removed, 5);
    EXPECT_EQ(e.inserted, 10);
    EXPECT_EQ(e.line, 1);
    EXPECT_EQ(e.col, 0);
    EXPECT_EQ(e.removedBreaks, 0);
    EXPECT_EQ(e.insertedBreaks, 1);
    EXPECT_EQ(first.size(), second.size());
    QObject::disconnect(a);
    m.Undo();
    EXPECT_EQ(first.size(), 3u);
    ASSERT_EQ(second.back().edits.size(), 1u);
    EXPECT_EQ(second.back().edits[0].removed, 10);
    EXPECT_EQ(second.back().edits[0].inserted, 5);
    m.Load("new");
    EXPECT_TRUE(second.back().reset);
}

TEST(ModelEditing, DeleteForwardJoinsLinesAndGroups) {
    TextModel m;
    m.SetText("ab\r\ncd");
    m.MoveCaret({0, 1}, false);
    m.DeleteForward();
    m.DeleteForward(); // joins with the next line
    m.DeleteForward();
    EXPECT_EQ(m.GetText(), "ad");
    EXPECT_FALSE(m.DeleteForward() && m.DeleteForward());
    m.Undo(); // the run of Deletes is one step
    EXPECT_EQ(m.GetText(), "ab\r\ncd");
}

TEST(ModelEditing, TypingOverAColumnBlockReplacesEveryRowAsOneStep) {
    TextModel m;
    m.SetText("abcd\r\nabcd\r\nab");
    m.Select({0, 1}, {2, 3}, SelectionMode::Column);
    m.TypeText("X");
    EXPECT_EQ(m.GetText(), "aXd\r\nad\r\na");
    EXPECT_EQ(m.Caret(), (TextPos{0, 2}));
    m.Undo();
    EXPECT_EQ(m.GetText(), "abcd\r\nabcd\r\nab");
}

TEST(ModelEditing, ANewEditClearsRedo) {
    TextModel m;
    m.TypeText("a");
    m.Undo();
    EXPECT_TRUE(m.CanRedo());
    m.TypeText("b");
    EXPECT_FALSE(m.CanRedo());
    m.Redo();
    EXPECT_EQ(m.GetText(), "b");
}

TEST(ModelEditing, AHugeLineIsEditedInPlaceAndStaysInABlockOfItsOwn) {
    TextModel m;
    Text text = "short\r\n" + Text(3'000'000, 'x') + "\r\nafter";
    m.SetText(text);
    m.MoveCaret({1, 1'500'000}, false);
    for (int i = 0; i < 50; ++i)
        m.TypeText("y");
    EXPECT_EQ(m.Lines().LineLength(1), 3'000'050);
    EXPECT_EQ(m.Line(2), "after");
    const size_t before = m.Lines().MemoryUse();
    // Typing in the short line before it does not drag the huge line along.
    m.MoveCaret({0, 5}, false);
    m.TypeText("!");
    EXPECT_EQ(m.Line(0), "short!");
    EXPECT_LT(m.Lines().MemoryUse(), before + 1'000'000);
    m.Undo();
    m.Undo();
    EXPECT_EQ(m.GetText(), text);
}

TEST(ModelEditing, BlocksOfShortLinesStayUnderTheByteCap) {
    LineStore store;
    std::vector<TextView> lines(400, TextView("0123456789"));
    store.Assign(lines);
    // Growing one line far past the cap splits its block instead of growing it for ever.
    for (int i = 0; i < 100; ++i)
        store.Replace(200, 0, 200, 0, Text(1000, 'z'));
    EXPECT_EQ(store.LineLength(200), 100010);
    EXPECT_EQ(store.LineLength(199), 10);
    EXPECT_EQ(store.LineStart(201), 200 * 12 + 100010 + 2);
}

TEST(ModelLoading, ACrLfSplitBetweenTwoPiecesIsOneBreak) {
    const std::vector<Text> pieces = {"one\r", "\ntwo\r", "", "x"};
    size_t next = 0;
    TextModel m;
    m.Load([&]() -> TextView {
        // An empty piece ends the stream: stop before the one in the list.
        if (next >= 2)
            return {};
        return pieces[next++];
    });
    EXPECT_EQ(m.LineCount(), 3);
    EXPECT_EQ(m.Line(0), "one");
    EXPECT_EQ(m.Line(1), "two");
    EXPECT_EQ(m.Save(), "one\r\ntwo\r\n");
}

class DocumentFileTest : public ::testing::Test {
protected:
    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    void Write(const char* name, const Text& bytes) {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    Text Read(const char* name) {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
    }
    QTemporaryDir m_dir;
    TextModel m;
};

TEST_F(DocumentFileTest, LoadsAndSavesByteForByte) {
    const Text bytes = "\xCF\xF0\xE8\xE2\xE5\xF2\n\0\xFF\nlast\n"s;
    Write("a.txt", bytes);
    m.TypeText("old");
    DocumentFile::Load(m, Path("a.txt"));
    EXPECT_EQ(m.BreakStyle(), LineBreakStyle::Lf);
    EXPECT_FALSE(m.CanUndo());
    EXPECT_EQ(m.Caret(), (TextPos{0, 0}));
    DocumentFile::Save(m, Path("b.txt"));
    EXPECT_EQ(Read("b.txt"), bytes);
}

// The same at 200 MB is a benchmark's round trip (bench/EditorBench.cpp).
TEST_F(DocumentFileTest, ATwentyMegabyteDocumentComesBackByteForByte) {
    // Lines of every length up to 200, a long line now and then, every byte value but the
    // breaks, LF breaks throughout.
    Text bytes;
    bytes.reserve(20u << 20);
    uint32_t seed = 12345;
    while (bytes.size() < (20u << 20)) {
        seed = seed * 1103515245u + 12345u;
        const size_t length = (seed >> 8) % 200 + ((seed & 0xFFF) == 7 ? 100000 : 0);
        for (size_t i = 0; i < length; ++i) {
            char c = static_cast<char>((seed >> 16) + i * 7);
            bytes += c == '\r' || c == '\n' ? 'x' : c;
        }
        bytes += '\n';
    }
    Write("big.txt", bytes);
    DocumentFile::Load(m, Path("big.txt"));
    EXPECT_EQ(m.BreakStyle(), LineBreakStyle::Lf);
    // The final break is kept as an empty last line, so the file comes back as it was.
    EXPECT_EQ(m.LineCount(), std::count(bytes.begin(), bytes.end(), '\n') + 1);
    m.MoveCaret({m.LineCount() / 2, 3}, false);
    m.TypeText("!");
    m.Backspace();
    DocumentFile::Save(m, Path("copy.txt"));
    const Text copy = Read("copy.txt");
    EXPECT_EQ(copy.size(), bytes.size());
    EXPECT_TRUE(copy == bytes);
}

// A large file is read as two halves at once, parted after a line feed near its middle: it
// must load exactly as the same bytes loaded whole, whatever stands at the middle.
TEST_F(DocumentFileTest, AFileReadInTwoHalvesLoadsAsItsBytesDo) {
    const size_t size = 9u << 20;
    auto lines = [&](const char* brk, size_t lineLength) {
        Text t;
        t.reserve(size + 256);
        for (size_t i = 0; t.size() < size; ++i) {
            t += Text(lineLength + i % 7, static_cast<char>('a' + i % 26));
            t += brk;
        }
        return t;
    };
    struct Shape {
        const char* name;
        Text bytes;
    };
    std::vector<Shape> shapes;
    shapes.push_back({"CrLf", lines("\r\n", 60)});
    shapes.push_back({"CrOnly", lines("\r", 60)});
    Text crlfAtMiddle = lines("\r\n", 60);
    crlfAtMiddle[size / 2 - 1] = '\r'; // a CR LF cut by the middle itself
    crlfAtMiddle[size / 2] = '\n';
    shapes.push_back({"CrLfAtTheMiddle", crlfAtMiddle});
    Text longMiddle = lines("\n", 60);
    std::fill(longMiddle.begin() + size / 2 - 10, longMiddle.begin() + size / 2 + (2u << 20), 'L');
    shapes.push_back({"AHugeLineOverTheMiddle", longMiddle});
    Text loneCr = lines("\n", 60);
    loneCr[size / 2 + 3] = '\r'; // a lone CR just after the middle, then LF breaks
    shapes.push_back({"MixedBreaks", loneCr});
    Text endsAtMiddle = lines("\n", 60).substr(0, size / 2 + 1);
    endsAtMiddle.back() = '\n';
    endsAtMiddle += Text(size, 'z'); // no break after the middle's line
    shapes.push_back({"NoBreakInTheSecondHalf", endsAtMiddle});
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Write("shape.txt", shape.bytes);
        DocumentFile::Load(m, Path("shape.txt"));
        TextModel whole;
        whole.Load(shape.bytes);
        ASSERT_EQ(m.LineCount(), whole.LineCount());
        ASSERT_EQ(m.BreakStyle(), whole.BreakStyle());
        ASSERT_TRUE(m.GetText() == whole.GetText());
        ASSERT_TRUE(m.Save() == whole.Save()); // mixed breaks are saved in one style
    }
}

TEST_F(DocumentFileTest, ErrorsNameTheFileAndLoseNothing) {
    m.SetText("kept");
    EXPECT_THROW(DocumentFile::Load(m, Path("missing.txt")), FileError);
    try {
        DocumentFile::Load(m, m_dir.path()); // a folder
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.Message().contains(m_dir.path()));
    }
    EXPECT_EQ(m.GetText(), "kept");
    Write("old.txt", "old bytes");
    EXPECT_THROW(DocumentFile::Save(m, Path("no/such/folder/x.txt")), FileError);
    QFile::setPermissions(Path("old.txt"), QFileDevice::ReadOwner);
    EXPECT_THROW(DocumentFile::Save(m, Path("old.txt")), FileError);
    EXPECT_EQ(Read("old.txt"), "old bytes");
    EXPECT_THROW(DocumentFile::Save(m, "/dev/full"), FileError);
}

} // namespace
