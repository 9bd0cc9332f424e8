/*
 * Checks that settings can be read from and written to an ini file without disturbing the rest of
 * it. A test puts raw bytes on disk with Make(), calls IniFile and compares either the value or,
 * through Bytes(), the whole file. The objects are const and still show later writes, so the state
 * lives in the file and not in the object. Reading falls back on the caller's default, while a
 * write that fails throws FileError.
 */
#include "platform/IniFile.h"
#include "platform/FileError.h"

#include <QFile>
#include <sys/stat.h>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString PathOf(const char* name) const { return m_dir.filePath(name); }
    // Uses one path per test, so a second call replaces the file that an earlier IniFile points
    // at. The QFile is flushed when it goes out of scope, after the IniFile is built, so the tests
    // need IniFile to read the file when a value is asked for and not at construction.
    IniFile Make(const Text& content) {
        const QString path = PathOf("parameters.ini");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content.data(), static_cast<qint64>(content.size()));
        return IniFile(path);
    }
    Text Bytes(const IniFile& ini) const {
        QFile f(ini.Path());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().toStdString();
    }
    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, MissingFileOrKeyGivesDefault) {
    const IniFile missing(PathOf("none.ini"));
    EXPECT_EQ(missing.ReadString("s", "k", "dflt"), "dflt");
    EXPECT_EQ(missing.ReadInteger("s", "k", 376), 376);
    EXPECT_TRUE(missing.ReadBool("s", "k", true));
    const IniFile ini = Make("[s]\r\nother=1\r\n");
    EXPECT_EQ(ini.ReadInteger("s", "k", 7), 7);
    EXPECT_EQ(ini.ReadInteger("t", "other", 7), 7);
}

TEST_F(IniFileTest, NamesIgnoreCaseOfBothAlphabets) {
    // [Параметры] with key Размер, asked for as ПАРАМЕТРЫ / РАЗМЕР.
    const IniFile ini =
        Make("[\xCF\xE0\xF0\xE0\xEC\xE5\xF2\xF0\xFB]\r\n\xD0\xE0\xE7\xEC\xE5\xF0=12\r\n");
    EXPECT_EQ(
        ini.ReadInteger("\xCF\xC0\xD0\xC0\xCC\xC5\xD2\xD0\xDB", "\xD0\xC0\xC7\xCC\xC5\xD0", 0), 12);
    // Cyrillic Ха and Latin X are different letters.
    const IniFile pos = Make("[w]\r\nkoord X=5\r\n");
    EXPECT_EQ(pos.ReadInteger("w", "koord \xD5", 376), 376);
}

TEST_F(IniFileTest, IntegerAndBoolReading) {
    struct Case {
        const char* value;
        int32_t expected;
    };
    // The default passed below is -1, so 12abc is refused as a whole and not read as 12, and
    // 2147483648, one past the largest int32_t, is refused and not wrapped. A leading $ means
    // hexadecimal as 0x does: $10 is 16.
    const Case cases[] = {
        {"42", 42},          {"-17", -17},
        {"0x1F", 31},        {"0XFF", 255},
        {"$10", 16},         {"  8  ", 8},
        {"12abc", -1},       {"", -1},
        {"abc", -1},         {"2147483647", 2147483647},
        {"2147483648", -1},  {"-2147483648", INT32_MIN},
        {"99999999999", -1}, {"0xFFFFFFFF", -1 /* all bits */},
        {"0x1FFFFFFFF", -1}, {"\"5\"", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const IniFile ini = Make(Text("[s]\r\nk=") + c.value + "\r\n");
        EXPECT_EQ(ini.ReadInteger("s", "k", -1), c.expected);
    }
    // A flag is read as a number, so 2 and -1 are as true as 1.
    EXPECT_TRUE(Make("[s]\r\nk=2\r\n").ReadBool("s", "k", false));
    EXPECT_TRUE(Make("[s]\r\nk=-1\r\n").ReadBool("s", "k", false));
    EXPECT_FALSE(Make("[s]\r\nk=0\r\n").ReadBool("s", "k", true));
    EXPECT_TRUE(Make("[s]\r\nk=yes\r\n").ReadBool("s", "k", true)); // not a number: default
}

TEST_F(IniFileTest, ValuesAreTrimmedUnquotedAndCut) {
    EXPECT_EQ(Make("[s]\r\n k = Courier New \r\n").ReadString("s", "k", ""), "Courier New");
    EXPECT_EQ(Make("[s]\r\nk='a b'\r\n").ReadString("s", "k", ""), "a b");
    const Text longValue(100000, 'x');
    const IniFile ini = Make("[s]\r\nk=" + longValue + "\r\nafter=1\r\n");
    EXPECT_EQ(ini.ReadString("s", "k", ""), Text(IniFile::kMaxValueLength, 'x'));
    // The cut-off rest of the long line must not be taken for a line of its own or hide the next
    // one.
    EXPECT_EQ(ini.ReadInteger("s", "after", 0), 1);
}

TEST_F(IniFileTest, DuplicatesAndGarbageReadFirstMatchOrDefault) {
    EXPECT_EQ(Make("[s]\r\nk=1\r\nk=2\r\n[s]\r\nk=3\r\n").ReadInteger("s", "k", 0), 1);
    Text garbage;
    // 131 is odd, so the bytes run through all 256 values before they repeat, with zero, CR, LF,
    // '[' and '=' among them. For example, i = 2 gives 269 % 256 = 13, a CR.
    for (int i = 0; i < 5000; ++i)
        garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
    const IniFile ini = Make(garbage + "\r\n[s]\r\nk=9\r\n");
    EXPECT_EQ(ini.ReadInteger("s", "k", 0), 9);
    EXPECT_EQ(ini.ReadInteger("x", "y", 4), 4);
    EXPECT_NO_THROW(ini.WriteInteger("s", "k", 10));
    EXPECT_EQ(ini.ReadInteger("s", "k", 0), 10);
}

TEST_F(IniFileTest, WritesKeepEveryOtherByte) {
    const Text original = "; comment\r\n[a]\r\nkeep = me \r\nk=1\r\nodd line\r\n\r\n[b]\nx=2\n";
    const IniFile ini = Make(original);
    // The key's line is written anew with the caller's spelling, K, while the section header keeps
    // its own, [a].
    ini.WriteInteger("A", "K", 5);
    EXPECT_EQ(Bytes(ini), "; comment\r\n[a]\r\nkeep = me \r\nK=5\r\nodd line\r\n\r\n[b]\nx=2\n");
    // A new key goes after the section's last non-blank line, ahead of the blank line that parts
    // it from [b].
    ini.WriteString("a", "new", "v");
    EXPECT_EQ(Bytes(ini),
              "; comment\r\n[a]\r\nkeep = me \r\nK=5\r\nodd line\r\nnew=v\r\n\r\n[b]\nx=2\n");
    // A missing section is added at the end, with CR LF even though the line before it ends in LF
    // alone.
    ini.WriteBool("c", "flag", false);
    EXPECT_EQ(Bytes(ini), "; comment\r\n[a]\r\nkeep = me \r\nK=5\r\nodd line\r\nnew=v\r\n\r\n"
                          "[b]\nx=2\n[c]\r\nflag=0\r\n");
    // The last line has no break, so one must be added first, or the new header would run on as
    // k=1[t].
    const IniFile noBreak = Make("[s]\r\nk=1");
    noBreak.WriteInteger("t", "j", 2);
    EXPECT_EQ(Bytes(noBreak), "[s]\r\nk=1\r\n[t]\r\nj=2\r\n");
}

// A value written again as it stands leaves the file alone (the window writes its place on
// every start); a new value replaces the file as before.
TEST_F(IniFileTest, WritingTheSameValueAgainLeavesTheFileAlone) {
    const IniFile ini = Make("[Window]\r\nLeft=10\r\n");
    const auto inode = [&] {
        struct stat st {};
        ::stat(ini.Path().toLocal8Bit().constData(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    ini.WriteInteger("Window", "Left", 10);
    EXPECT_EQ(inode(), before);
    // The old file still exists while its replacement is being written, so the two cannot have the
    // same inode number.
    ini.WriteInteger("Window", "Left", 11);
    EXPECT_NE(inode(), before); // written anew, by a rename over the old file
    EXPECT_EQ(Bytes(ini), "[Window]\r\nLeft=11\r\n");
}

TEST_F(IniFileTest, CreatesMissingFile) {
    const IniFile ini(PathOf("fresh.ini"));
    ini.WriteBool("s", "k", true);
    EXPECT_EQ(Bytes(ini), "[s]\r\nk=1\r\n");
}

TEST_F(IniFileTest, FailedWriteRaisesAndKeepsFile) {
    const IniFile inMissingFolder(PathOf("gone/parameters.ini"));
    try {
        inMissingFolder.WriteInteger("s", "k", 1);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + PathOf("gone/parameters.ini"));
    }
    EXPECT_EQ(inMissingFolder.ReadInteger("s", "k", 3), 3);

    const IniFile readOnly = Make("[s]\r\nk=1\r\n");
    QFile::setPermissions(readOnly.Path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // A rename needs write access to the folder, not to the file, so the file's own mode has to be
    // checked for this to throw.
    EXPECT_THROW(readOnly.WriteInteger("s", "k", 2), FileError);
    EXPECT_EQ(Bytes(readOnly), "[s]\r\nk=1\r\n");
}

TEST_F(IniFileTest, WriteKeepsPermissions) {
    const IniFile ini = Make("[s]\r\nk=1\r\n");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(ini.Path(), mode);
    ini.WriteInteger("s", "k", 2);
    // The mask leaves out the bits 0x0700, where Qt reports the rights of the current user; mode
    // does not set them, so a plain comparison would fail.
    const auto ownerGroupOther = QFileDevice::Permissions::fromInt(0x7077);
    EXPECT_EQ(QFile::permissions(ini.Path()) & ownerGroupOther, mode & ownerGroupOther);
    EXPECT_EQ(ini.ReadInteger("s", "k", 0), 2);
}

} // namespace
