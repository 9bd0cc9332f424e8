#include "app/SingleInstance.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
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

} // namespace
