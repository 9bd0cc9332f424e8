/*
 * Runs reading, saving and path conversion against real files in temporary folders, to pin down
 * what a save must preserve and what a failure reports. SaveDocument() gets the path, the new
 * bytes and a spare folder for a copy of the old ones; the tests then judge the result through
 * Stat(), Read() and Entries(). Two tests change more than files, one locking a folder and one
 * lowering a process limit, and both have to undo that before they end. The path conversion test
 * touches no file.
 */
#include "platform/FileError.h"
#include "platform/FileIo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileIoTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    static QByteArray Native(const QString& path) { return QFile::encodeName(path); }
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The marker text tells an unreadable file from an empty one when a comparison fails.
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static struct stat Stat(const QString& path) {
        struct stat st {};
        ::stat(Native(path).constData(), &st);
        return st;
    }
    // The folder's own entries, but the ones named.
    QStringList Entries(const QString& folder) const {
        // Hidden names are included so that a leftover temporary file starting with a dot would
        // show. The list comes sorted by name, which the comparison with a fixed list counts on.
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    QTemporaryDir m_dir;
    QTemporaryDir m_spare;
};

// Sets or clears the immutable flag (chattr +i): then not even root can add a file to the
// folder, though its files stay writable.
bool SetImmutable(const QString& folder, bool on) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    // The present flags are read first so that the others survive the change; if that fails,
    // nothing is set. On a file system without such flags the result is false, and the caller
    // skips its test.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

TEST_F(FileIoTest, ASavedDocumentKeepsItsLinksOwnerAndMode) {
    // A file with a second name: both names see the new bytes.
    Write(Path("letter.txt"), "old");
    // Renaming a new file over letter.txt would leave the second name on the old inode with the
    // old bytes. The inode number and the link count checked below rule that out.
    ASSERT_EQ(::link(Native(Path("letter.txt")), Native(Path("second name.txt"))), 0);
    const ino_t inode = Stat(Path("letter.txt")).st_ino;
    FileIo::SaveDocument(Path("letter.txt"), "new bytes", m_spare.path());
    EXPECT_EQ(Read(Path("second name.txt")), "new bytes");
    EXPECT_EQ(Stat(Path("letter.txt")).st_ino, inode);
    EXPECT_EQ(Stat(Path("letter.txt")).st_nlink, 2u);

    // A mode of its own.
    Write(Path("mode.txt"), "old");
    // A new file under the common umask 022 would get 0644, so 0604 shows whether the old mode was
    // really kept.
    ASSERT_EQ(::chmod(Native(Path("mode.txt")), 0604), 0);
    FileIo::SaveDocument(Path("mode.txt"), "new", m_spare.path());
    EXPECT_EQ(Stat(Path("mode.txt")).st_mode & 07777, 0604u);

    // A symbolic link stays a link, and its target gets the bytes.
    Write(Path("target.txt"), "old");
    ASSERT_EQ(::symlink("target.txt", Native(Path("link.txt"))), 0);
    FileIo::SaveDocument(Path("link.txt"), "through the link", m_spare.path());
    EXPECT_TRUE(QFileInfo(Path("link.txt")).isSymLink());
    EXPECT_EQ(Read(Path("target.txt")), "through the link");

    // Nothing is left behind: no new file, no copy.
    EXPECT_EQ(Entries(m_dir.path()), QStringList({"letter.txt", "link.txt", "mode.txt",
                                                  "second name.txt", "target.txt"}));
    EXPECT_TRUE(Entries(m_spare.path()).isEmpty());
}

TEST_F(FileIoTest, AnotherUsersFileStaysTheirs) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can hand a file to another user";
    Write(Path("theirs.txt"), "old");
    ASSERT_EQ(::chown(Native(Path("theirs.txt")), 65534, 65534), 0); // nobody, nogroup
    ASSERT_EQ(::chmod(Native(Path("theirs.txt")), 0640), 0);
    FileIo::SaveDocument(Path("theirs.txt"), "saved by root", m_spare.path());
    const struct stat st = Stat(Path("theirs.txt"));
    // A fresh file made by root would belong to user 0, so these ids show that the owner was kept
    // or given back.
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Read(Path("theirs.txt")), "saved by root");
}

TEST_F(FileIoTest, AFolderThatForbidsNewFilesStillTakesItsFilesNewBytes) {
    const QString folder = Path("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    Write(folder + "/letter.txt", "old");
    // Root ignores permissions; the immutable flag stops root too.
    const bool locked = ::geteuid() == 0 ? SetImmutable(folder, true)
                                         : ::chmod(Native(folder), 0555) == 0;
    if (!locked)
        GTEST_SKIP() << "this file system cannot forbid new files in a folder";
    // Lifts the lock however the test ends, by an exception too. It is destroyed before the
    // fixture, whose temporary folder could not be fully removed while the folder inside it is
    // locked.
    struct Unlock {
        QString folder;
        ~Unlock() {
            if (::geteuid() == 0)
                SetImmutable(folder, false);
            else
                ::chmod(QFile::encodeName(folder).constData(), 0755);
        }
    } unlock{folder};
    FileIo::SaveDocument(folder + "/letter.txt", "new bytes", m_spare.path());
    EXPECT_EQ(Read(folder + "/letter.txt"), "new bytes");
    EXPECT_EQ(Entries(folder), QStringList{"letter.txt"});
    EXPECT_TRUE(Entries(m_spare.path()).isEmpty()) << "the copy of the old bytes is dropped";
}

TEST_F(FileIoTest, AWriteInPlaceThatFailsHalfWayPutsTheOldBytesBack) {
    // A second name makes the save write in place; a size limit breaks it half-way.
    Write(Path("letter.txt"), "the old letter");
    ASSERT_EQ(::link(Native(Path("letter.txt")), Native(Path("other.txt"))), 0);
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process. When it is ignored, the write fails with EFBIG
    // instead, which the save can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowering just the soft limit lets it be raised again without privileges. Of the 1048576
    // bytes saved below, the first 65536 fit, so the old text is already overwritten when the
    // error comes. The copy of the 14 old bytes stays far under the limit.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    try {
        FileIo::SaveDocument(Path("letter.txt"), std::string(1 << 20, 'x'), m_spare.path());
    } catch (const FileError& e) {
        message = e.Message();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit and the signal handling belong to the whole process, so both are put back before
    // the checks, which may themselves write output.
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(message, "Не удалось сохранить файл «" + Path("letter.txt") +
                           "»: файл слишком велик. Прежнее содержимое файла восстановлено.");
    EXPECT_EQ(Read(Path("letter.txt")), "the old letter");
    EXPECT_EQ(Read(Path("other.txt")), "the old letter");
}

// Every error names the file and gives the system's reason in Russian. Consider adding a row.
TEST_F(FileIoTest, ErrorsGiveTheirReasonInRussian) {
    ASSERT_TRUE(QDir().mkpath(Path("folder")));
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a plain
    // blocking open would hang the test.
    ASSERT_EQ(::mkfifo(Native(Path("pipe")), 0600), 0);
    Write(Path("read only.txt"), "kept");
    // Mode 0444 does not stop root from opening the file for writing, and this test is not skipped
    // for root, so the refusal cannot rest on open() alone.
    ASSERT_EQ(::chmod(Native(Path("read only.txt")), 0444), 0);
    struct Case {
        const char* name;
        std::function<void()> action;
        QString message;
    };
    const QString longName = Path(QString(300, 'n'));
    // The actions are stored as functions and run inside the loop's try block. /dev/full can be
    // opened but fails each write with ENOSPC; it is no regular file either, so unlike the pipe it
    // has to get as far as the write.
    const Case cases[] = {
        {"missing", [&] { FileIo::Read(Path("missing.txt")); },
         "Не удалось открыть файл «" + Path("missing.txt") + "»: нет такого файла или папки."},
        {"a folder", [&] { FileIo::Read(Path("folder")); },
         "Не удалось открыть файл «" + Path("folder") + "»: это папка, а не файл."},
        {"a pipe, never waited on", [&] { FileIo::Read(Path("pipe")); },
         "Не удалось открыть файл «" + Path("pipe") + "»: это не обычный файл."},
        {"a pipe saved over", [&] { FileIo::SaveDocument(Path("pipe"), "x", {}); },
         "Не удалось сохранить файл «" + Path("pipe") + "»: это не обычный файл."},
        {"a read-only file", [&] { FileIo::SaveDocument(Path("read only.txt"), "x", {}); },
         "Не удалось сохранить файл «" + Path("read only.txt") + "»: файл только для чтения."},
        {"a full disk", [&] { FileIo::SaveDocument("/dev/full", "x", {}); },
         "Не удалось сохранить файл «/dev/full»: на диске нет места."},
        {"a name too long", [&] { FileIo::SaveDocument(longName, "x", {}); },
         "Не удалось сохранить файл «" + longName + "»: слишком длинное имя."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.action();
            // Not fatal, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message.toStdString());
        }
    }
    // The refusal has to come before the file is truncated.
    EXPECT_EQ(Read(Path("read only.txt")), "kept");
}

// Names that are not UTF-8 keep their bytes through the program's paths, and read as code
// page 1251 where a person sees them; UTF-8 names, Cyrillic included, stay as they are.
TEST(FilePaths, BytesThatAreNotUtf8SurviveTheProgramsPaths) {
    // The second and third rows show the same name for different bytes, so the shown text cannot
    // lead back to a file; the kept path can. In the overlong row a lax decoder would read C0 AF
    // as a slash and change the folder structure; as code page 1251 it is two letters. A lone D0
    // opens a two-byte UTF-8 sequence that never ends, so it too is read as 1251.
    const struct {
        QByteArray native;
        QString shown;
    } cases[] = {
        {"/tmp/plain.txt", "/tmp/plain.txt"},
        {"/tmp/\xD0\xBF\xD0\xB8\xD1\x81\xD1\x8C\xD0\xBC\xD0\xBE.txt", "/tmp/письмо.txt"},
        {"/tmp/\xEF\xE8\xF1\xFC\xEC\xEE.txt", "/tmp/письмо.txt"},   // code page 1251
        {"/tmp/\xC0\xAF", "/tmp/АЇ"},                                  // an overlong '/'
        {"/tmp/\xED\xA0\x80x", "/tmp/н\u00A0Ђx"},                           // a UTF-8 surrogate
        {"/tmp/\xD0", "/tmp/Р"},                                        // cut short
    };
    for (const auto& c : cases) {
        const QString kept = FileIo::PathFromNative(c.native);
        EXPECT_EQ(FileIo::NativePath(kept), c.native) << c.shown.toStdString();
        EXPECT_EQ(FileIo::ShownPath(kept), c.shown) << c.shown.toStdString();
    }
}

} // namespace
