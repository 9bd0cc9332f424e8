#include "platform/FileIo.h"
#include "platform/SaveJournal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A save killed at a random moment, then the next start: every document is exactly as it was
// or exactly as it was to become, and nothing of the save is left behind. A child process
// saves (as another user where the case needs one) and is killed at a random moment within the
// time a whole save takes. ORNIVO_SAVE_KILLS (each case), ORNIVO_SAVE_KILL_BYTES and
// ORNIVO_SAVE_KILL_SEED make a longer run.
class SaveKillTest : public ::testing::Test {
protected:
    enum class Case { Plain, HardLink, ForeignOwner, FolderForbidsNewFiles };
    static constexpr uid_t kNobody = 65534;

    static int Setting(const char* name, int fallback) {
        const QByteArray value = qgetenv(name);
        return value.isEmpty() ? fallback : value.toInt();
    }
    static Text Bytes(size_t size, char first) {
        Text text(size, first);
        for (size_t i = 0; i < size; ++i)
            text[i] = i % 64 == 63 ? '\n' : static_cast<char>(first + i % 23);
        return text;
    }
    static void Put(const QString& path, const Text& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // Where the document and the parameters are, made afresh for each kill.
    struct Place {
        QString documents, parameters, target;
    };
    Place Prepare(Case c, const Text& old) {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        Place p{m_dir.filePath("documents"), m_dir.filePath("parameters"), {}};
        QDir().mkpath(p.documents);
        QDir().mkpath(p.parameters);
        // Another user saves in some cases: the folders are open to them.
        for (const QString& folder : {m_top.path(), m_dir.path()})
            ::chmod(FileIo::NativePath(folder).constData(), 0755);
        p.target = p.documents + "/note.txt";
        Put(p.target, old);
        ::chmod(FileIo::NativePath(p.parameters).constData(), 0777);
        ::chmod(FileIo::NativePath(p.documents).constData(), 0777);
        ::chmod(FileIo::NativePath(p.target).constData(), 0666);
        if (c == Case::HardLink)
            ::link(FileIo::NativePath(p.target).constData(),
                   FileIo::NativePath(p.documents + "/also.txt").constData());
        if (c == Case::FolderForbidsNewFiles) {
            // The player's own file in a folder where nothing new may be made.
            EXPECT_EQ(::chown(FileIo::NativePath(p.target).constData(), kNobody, kNobody), 0);
            ::chmod(FileIo::NativePath(p.documents).constData(), 0555);
        }
        return p;
    }
    // The saving process, killed after `delayUs`; none kills it when negative.
    static void SaveInChild(Case c, const Place& p, const Text& bytes, int delayUs) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if ((c == Case::ForeignOwner || c == Case::FolderForbidsNewFiles) &&
                (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                ::_exit(2);
            try {
                FileIo::SaveDocument(p.target, bytes, p.parameters);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        if (delayUs >= 0) {
            ::usleep(static_cast<useconds_t>(delayUs));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (delayUs < 0) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save itself fails";
        }
    }
    static QStringList Left(const QString& folder) {
        QStringList left;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (name.endsWith(".tmp") || name.endsWith(".journal"))
                left << name;
        return left;
    }

    QTemporaryDir m_top;
    QDir m_dir{m_top.filePath("kill")};
};

TEST_F(SaveKillTest, AKilledSaveLeavesTheOldBytesOrTheNewAndNothingBehind) {
    const int kills = Setting("ORNIVO_SAVE_KILLS", 10);
    const Text old = Bytes(static_cast<size_t>(Setting("ORNIVO_SAVE_KILL_BYTES", 2 << 20)), 'a');
    const Text fresh = Bytes(old.size() + old.size() / 3, 'A');
    std::mt19937 random(static_cast<unsigned>(Setting("ORNIVO_SAVE_KILL_SEED", 20261216)));
    std::vector<Case> cases = {Case::Plain, Case::HardLink};
    if (::geteuid() == 0) // another user's file needs a second user to save it
        cases.insert(cases.end(), {Case::ForeignOwner, Case::FolderForbidsNewFiles});
    int asOld = 0, asNew = 0, torn = 0, restored = 0;
    for (const Case c : cases) {
        SCOPED_TRACE(static_cast<int>(c));
        // How long a whole save takes: the kills fall within it.
        Place p = Prepare(c, old);
        QElapsedTimer timer;
        timer.start();
        SaveInChild(c, p, fresh, -1);
        const int wholeUs = static_cast<int>(timer.nsecsElapsed() / 1000);
        ASSERT_EQ(FileIo::Read(p.target), fresh);
        std::uniform_int_distribution<int> moment(0, wholeUs + wholeUs / 5);
        for (int kill = 0; kill < kills; ++kill) {
            p = Prepare(c, old);
            SaveInChild(c, p, fresh, moment(random));
            // The next start.
            for (const auto& outcome : SaveJournal::FinishInterrupted(p.parameters))
                restored += outcome.kind == SaveJournal::Outcome::Restored;
            SaveJournal::SweepTemporaries(p.parameters);
            const Text now = FileIo::Read(p.target);
            asOld += now == old;
            asNew += now == fresh;
            torn += now != old && now != fresh;
            EXPECT_TRUE(now == old || now == fresh) << "kill " << kill << ": " << now.size();
            EXPECT_EQ(Left(p.documents), QStringList()) << "kill " << kill;
            EXPECT_EQ(Left(p.parameters), QStringList()) << "kill " << kill;
        }
    }
    EXPECT_EQ(torn, 0);
    std::printf("%d kills: %d old, %d new (%d put back), %d torn\n", asOld + asNew + torn, asOld,
                asNew, restored, torn);
}

// A run still saving is left alone by a run that starts beside it: its journal and the file it
// writes stay.
TEST_F(SaveKillTest, ARunningSaveIsNotFinishedByAnotherRun) {
    const Place p = Prepare(Case::HardLink, "old");
    const pid_t parent = ::getppid(); // runs for as long as this test
    const QString journal = p.parameters + QStringLiteral("/save.%1.0.journal").arg(parent);
    Put(journal, "ornivo save journal 1\nmode in-place\ntarget " +
                     FileIo::NativePath(p.target).toHex().toStdString() +
                     "\nbackup\nbefore 1 1\nafter 2 2\nend\n");
    const QString writing = p.documents + QStringLiteral("/.note.txt.%1.0.tmp").arg(parent);
    Put(writing, "new");
    Put(p.parameters + QStringLiteral("/.recovery.txt.%1.0.tmp").arg(parent), "text");
    EXPECT_TRUE(SaveJournal::FinishInterrupted(p.parameters).empty());
    EXPECT_EQ(SaveJournal::SweepTemporaries(p.parameters), 0);
    EXPECT_TRUE(QFile::exists(journal));
    EXPECT_TRUE(QFile::exists(writing));
    EXPECT_EQ(FileIo::Read(p.target), "old");
}

} // namespace
