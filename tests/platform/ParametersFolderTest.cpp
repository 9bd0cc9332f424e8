#include "platform/ParametersFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

class ParametersFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(Shipped()));
        Write(Shipped() + "/preview colors.txt", "$000000FF\r\n");
    }
    QString Program() const { return m_root.filePath("program"); }
    QString Beside() const { return Program() + "/parameters"; }
    QString Shipped() const { return m_root.filePath("share/ornivo/parameters"); }
    QString DataHome() const { return m_root.filePath("home/.local/share"); }
    QString Own() const { return DataHome() + "/ornivo/parameters"; }
    ParametersFolder Choose() const { return ParametersFolder::Choose(Beside(), Shipped(), DataHome()); }
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // No file can be made in the folder any more: its permissions taken away, and for root,
    // who ignores them, the immutable flag.
    static bool Lock(const QString& folder, bool on) {
        QFile::setPermissions(folder, on ? QFile::ReadOwner | QFile::ExeOwner
                                         : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (::geteuid() != 0)
            return true;
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok;
    }
    QTemporaryDir m_root;
};

// The portable case: a writable folder beside the program is used as it is, and nothing is
// made in the user's data folder.
TEST_F(ParametersFolderTest, AWritableFolderBesideTheProgramIsUsed) {
    ASSERT_TRUE(QDir().mkpath(Beside()));
    EXPECT_EQ(Choose().Folder(), Beside());
    EXPECT_FALSE(QFileInfo::exists(DataHome()));
}

// A system-wide install: no folder beside the program. The user's own folder is made and given
// the shipped files; what the user changed there is never written over at later starts.
TEST_F(ParametersFolderTest, WithoutOneTheUsersDataFolderIsMadeFromTheShippedFiles) {
    EXPECT_EQ(Choose().Folder(), Own());
    EXPECT_EQ(Read(Own() + "/preview colors.txt"), "$000000FF\r\n");
    Write(Own() + "/preview colors.txt", "mine");
    Write(Own() + "/parameters.ini", "[x]\r\n");
    EXPECT_EQ(Choose().Folder(), Own());
    EXPECT_EQ(Read(Own() + "/preview colors.txt"), "mine");
    EXPECT_EQ(Read(Shipped() + "/preview colors.txt"), "$000000FF\r\n") << "the system's copy";
    EXPECT_FALSE(QFileInfo::exists(Beside()));
}

// A folder beside the program that can no longer be written: its settings and lists move on to
// the user's folder, so nothing the player set is lost.
TEST_F(ParametersFolderTest, AFolderThatBecameUnwritableGivesItsFilesToTheUsersFolder) {
    ASSERT_TRUE(QDir().mkpath(Beside()));
    Write(Beside() + "/parameters.ini", "[Font]\r\nsize=12\r\n");
    Write(Beside() + "/nicknames.txt", "Vasya\r\n");
    // Texts kept for recovery may be another user's: they stay where they are.
    Write(Beside() + "/recovery.txt", "root's own text");
    Write(Beside() + "/recovery-previous.txt", "root's older text");
    if (!Lock(Beside(), true))
        GTEST_SKIP() << "this file system cannot make a folder unwritable for root";
    const QString chosen = Choose().Folder();
    Lock(Beside(), false);
    EXPECT_EQ(chosen, Own());
    EXPECT_EQ(Read(Own() + "/parameters.ini"), "[Font]\r\nsize=12\r\n");
    EXPECT_EQ(Read(Own() + "/nicknames.txt"), "Vasya\r\n");
    EXPECT_EQ(Read(Own() + "/preview colors.txt"), "$000000FF\r\n");
    EXPECT_EQ(QDir(Own()).entryList(QDir::Files),
              QStringList({"nicknames.txt", "parameters.ini", "preview colors.txt"}));
}

} // namespace
