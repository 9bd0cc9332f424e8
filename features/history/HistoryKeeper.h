#pragma once
#include "features/history/TextHistory.h"
#include "platform/AnimationClock.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <future>

class TextModel;

// Writes the history off the window's thread, one write at a time and in order: the running
// text one second after typing stops (never while the player types) and at the close, from a
// snapshot; and each whole text that leaves the editor (KeepLeaving, before it goes). A failed
// write says nothing and is tried again at the next change. A text above the history's limit
// is not kept, and that is said once a run (TooLarge).
class HistoryKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 1000;

    // The pause after typing is timed by the program's clock, so tests step it by hand.
    HistoryKeeper(TextModel& model, QString folder, AnimationClock& clock,
                  QObject* parent = nullptr);
    ~HistoryKeeper() override;

    TextHistory& History() { return m_history; }
    // The running text, written now off the window's thread.
    void SaveNow();
    // The whole text is about to leave the editor: kept as it is now.
    void KeepLeaving();
    // The close: the running text written now, for the next start to keep.
    void CloseRun();
    // Waits for a write under way (at the program's end, and in tests).
    void Wait();
    bool Pending() const { return m_timer.isActive(); }

    AnimationTimer& Timer() { return m_timer; }

signals:
    // Once a run: a text was too large to be kept.
    void TooLarge();
    // A text was kept (the history has something to offer).
    void KeptSome();

private:
    void Queue(std::function<void()> job);
    void Report(TextHistory::Result result);

    TextModel& m_model;
    TextHistory m_history;
    AnimationTimer m_timer;
    std::future<void> m_write;
    std::atomic<uint64_t> m_savedRevision = 0; // the worker resets it when a write fails
    bool m_saidTooLarge = false;
};
