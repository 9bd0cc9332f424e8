#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>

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
