#pragma once
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <ctime>
#include <functional>

// For the start-up benchmark only: when ORNIVO_FIRST_FRAME_REPORT names a file, the time of
// the window's first painted frame (CLOCK_REALTIME, nanoseconds) and the peak memory so far
// (kB) are written there, and the program ends. Without the variable nothing happens.
inline void ReportFirstFrame(QWidget* window) {
    const QByteArray path = qgetenv("ORNIVO_FIRST_FRAME_REPORT");
    if (path.isEmpty())
        return;
    struct Watcher : QObject {
        QByteArray path;
        bool done = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::Paint || done)
                return false;
            done = true;
            QTimer::singleShot(0, this, [this] { // once the frame has been painted
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                QByteArray peak = "0";
                QFile status(QStringLiteral("/proc/self/status"));
                if (status.open(QIODevice::ReadOnly))
                    for (const QByteArray& line : status.readAll().split('\n'))
                        if (line.startsWith("VmHWM:"))
                            peak = line.mid(6).trimmed().split(' ').value(0);
                QFile out(QString::fromLocal8Bit(path));
                if (out.open(QIODevice::WriteOnly)) {
                    out.write(QByteArray::number(qint64(now.tv_sec) * 1000000000 + now.tv_nsec) +
                              " " + peak + "\n");
                    out.close(); // quick_exit runs no destructor that would flush it
                }
                std::quick_exit(0);
            });
            return false;
        }
    };
    auto* watcher = new Watcher;
    watcher->path = path;
    watcher->setParent(window);
    window->installEventFilter(watcher);
}

// Runs `work` once, as soon as the window's first frame has been painted: for what the first
// frame does not show, so that it does not delay it.
inline void AfterFirstFrame(QWidget* window, std::function<void()> work) {
    struct Watcher : QObject {
        std::function<void()> work;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && work) {
                QTimer::singleShot(0, this, std::move(work));
                work = nullptr;
            }
            return false;
        }
    };
    auto* watcher = new Watcher;
    watcher->work = std::move(work);
    watcher->setParent(window);
    window->installEventFilter(watcher);
}
