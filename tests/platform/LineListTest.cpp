/*
 * Checks the conversion between raw text and a list of lines, in memory and through a file. CR LF,
 * CR and LF are all read as breaks, and a break ends the line before it, so a final one adds no
 * empty line. The file is written with CR LF after each line and reads back as the same list.
 */
#include "platform/LineList.h"
#include "platform/FileError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<Text>;

struct SplitCase {
    const char* name;
    Text text;
    Lines lines;
};

TEST(LineList, SplitsAtEveryBreakStyle) {
    const SplitCase cases[] = {
        {"empty", "", {}},
        {"one line", "abc", {"abc"}},
        {"final CR LF opens no line", "a\r\n", {"a"}},
        {"final LF", "a\n", {"a"}},
        {"final CR", "a\r", {"a"}},
        {"lone break", "\r\n", {""}},
        {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"empty lines inside", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
        {"NUL kept", Text("a\0b\nc", 5), {Text("a\0b", 3), "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LineList::Split(c.text), c.lines);
    }
}

TEST(LineList, BothJoins) {
    const Lines lines = {"one", "", "two"};
    EXPECT_EQ(LineList::JoinBetween(lines), "one\r\n\r\ntwo");
    EXPECT_EQ(LineList::JoinAfterEach(lines), "one\r\n\r\ntwo\r\n");
    EXPECT_EQ(LineList::JoinBetween({}), "");
    EXPECT_EQ(LineList::JoinAfterEach({}), "");
    // One empty line gives a lone break, which Split reads back as one empty line; an empty list
    // gives no bytes, so the two stay distinct.
    EXPECT_EQ(LineList::JoinAfterEach({""}), "\r\n");
}

TEST(LineList, FileRoundTripAndErrors) {
    QTemporaryDir dir;
    const QString path = dir.filePath("nicknames.txt");
    // Bytes above 0x7F must reach the file and come back unchanged, with no recoding.
    const Lines lines = {"\xC2\xE0\xF1\xFF", "", "Nick"};
    LineList::SaveFile(path, lines);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "\xC2\xE0\xF1\xFF\r\n\r\nNick\r\n");
    EXPECT_EQ(LineList::LoadFile(path), lines);
    EXPECT_THROW(LineList::LoadFile(dir.filePath("missing.txt")), FileError);
    EXPECT_THROW(LineList::SaveFile(dir.filePath("no/such/folder.txt"), lines), FileError);
}

} // namespace
