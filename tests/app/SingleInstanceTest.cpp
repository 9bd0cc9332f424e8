#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

TEST(SingleInstance, OneHolderAtATime) {
    QTemporaryDir dir;
    auto first = std::make_unique<SingleInstance>(dir.path());
    ASSERT_TRUE(first->TryAcquire());
    SingleInstance second(dir.path());
    EXPECT_FALSE(second.TryAcquire());
    first.reset();
    SingleInstance third(dir.path());
    EXPECT_TRUE(third.TryAcquire());
}

TEST(SingleInstance, AGuardLeftByACrashedProcessDoesNotBlock) {
    QTemporaryDir dir;
    QFile lock(dir.filePath("Form1.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock file of a process that no longer runs, on this machine.
    lock.write("999999\nornivo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    SingleInstance next(dir.path());
    EXPECT_TRUE(next.TryAcquire());
}

// A later start hands its file to the holder, which answers once it has it: paths of any
// letters arrive as they were, one after another, over a channel that only the user may use
// and that a crashed run's leftover does not block.
TEST(SingleInstance, AFileIsHandedToTheHolder) {
    QTemporaryDir dir;
    QFile leftover(dir.filePath("Form1.socket")); // as a crashed run leaves it
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    SingleInstance holder(dir.path());
    ASSERT_TRUE(holder.TryAcquire());
    QStringList opened;
    holder.Listen([&](const QString& path) { opened << path; });
    EXPECT_EQ(QFileInfo(dir.filePath("Form1.socket")).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    const QStringList paths = {QStringLiteral("/tmp/привет мир.txt"), QStringLiteral("/a b/c\nd")};
    for (const QString& path : paths) {
        SingleInstance later(dir.path());
        // Handing waits for the answer, so it runs beside the holder's event loop.
        auto handed = std::async(std::launch::async, [&] { return later.Hand(path); });
        const QDeadlineTimer deadline(10000);
        while (handed.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready &&
               !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(handed.get()) << path.toStdString();
    }
    EXPECT_EQ(opened, paths);
}

// Files opened together from a file manager: their starts find the running instance's queue
// full while it is busy, and each waits for room rather than giving up at once.
TEST(SingleInstance, StartsThatFindTheQueueFullWaitForRoom) {
    QTemporaryDir dir;
    SingleInstance holder(dir.path());
    ASSERT_TRUE(holder.TryAcquire());
    QStringList opened;
    holder.Listen([&](const QString& path) { opened << path; });
    // The queue filled with silent connections while the holder takes none.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(dir.filePath("Form1.socket"));
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<size_t>(socketPath.size()));
    std::vector<int> silent;
    for (int i = 0; i < 1000; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            break;
        }
        silent.push_back(fd);
    }
    ASSERT_LT(silent.size(), 1000u) << "the queue never filled";
    std::vector<std::future<bool>> handed;
    for (int i = 0; i < 3; ++i)
        handed.push_back(std::async(std::launch::async, [&dir, i] {
            return SingleInstance(dir.path()).Hand(QStringLiteral("/tmp/f%1.txt").arg(i));
        }));
    // While the queue is full none of them may be done: giving up at once is the fault.
    const QDeadlineTimer busy(200);
    while (!busy.hasExpired())
        for (auto& h : handed)
            ASSERT_NE(h.wait_for(std::chrono::milliseconds(10)), std::future_status::ready);
    // The holder free again: every file arrives.
    const QDeadlineTimer deadline(10000);
    auto done = [&] {
        for (auto& h : handed)
            if (h.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
                return false;
        return true;
    };
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (auto& h : handed)
        EXPECT_TRUE(h.get());
    opened.sort();
    EXPECT_EQ(opened, QStringList({"/tmp/f0.txt", "/tmp/f1.txt", "/tmp/f2.txt"}));
    for (const int fd : silent)
        ::close(fd);
}

// With nobody listening, or a folder whose path is too long for a socket, handing over fails
// at once rather than hanging the start.
TEST(SingleInstance, HandingOverWithNoListenerFails) {
    QTemporaryDir dir;
    EXPECT_FALSE(SingleInstance(dir.path()).Hand(QStringLiteral("/tmp/x.txt")));
    const QString deep = dir.filePath(QString(120, QLatin1Char('d')));
    SingleInstance holder(deep);
    ASSERT_TRUE(holder.TryAcquire());
    holder.Listen([](const QString&) {});
    EXPECT_FALSE(SingleInstance(deep).Hand(QStringLiteral("/tmp/x.txt")));
}

} // namespace
