#pragma once
#include "platform/AnimationClock.h"
#include "platform/ParametersFolder.h"
#include "platform/Text.h"

#include <QObject>
#include <atomic>
#include <future>
#include <optional>

class TextModel;

// The quiet safety net: the editor's whole text is kept in a file of the parameters folder, so
// that a close, a crash or a power cut loses nothing. It is written one second after typing
// stops and when the close animation starts, never while the player types, off the window's
// thread from a snapshot, atomically (a new file renamed over the old one). An empty text
// removes the file; a text above 16 MB is not kept. A failed write says nothing and is tried
// again at the next change. At start the previous run's file, if it holds text, is moved aside
// under a second name, so that this run's writes never overwrite what may be recovered. That
// text is kept until the player restores it, or until a run keeps a non-empty text of its own
// and closes normally: a run that only looks and closes empty never drops it.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr int64_t kMaxBytes = 16 * 1024 * 1024;
    static constexpr int kDelayMs = 1000;

    // The pause after typing is timed by the program's clock, so tests step it by hand.
    RecoveryKeeper(TextModel& model, ParametersFolder folder, AnimationClock& clock,
                   QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    QString CurrentFile() const;
    QString PreviousFile() const;
    // Moves a non-empty file of the previous run aside (replacing an older one).
    void KeepPreviousRun();
    // The text of the previous run, when it has any.
    std::optional<Text> PreviousText() const;
    // Writes now, off the window's thread.
    void SaveNow();
    // The player took the previous run's text back: it need not be kept past this run.
    void Restored() { m_restored = true; }
    // The close animation's start: writes now. A run that closes with an empty editor leaves
    // no text of its own, and the previous run's text stays unless it was restored; a run that
    // kept a text of its own lets the previous one go.
    void CloseRun();
    // Waits for a write under way (at the program's end, and in tests).
    void Wait();
    bool Pending() const { return m_timer.isActive(); }

    AnimationTimer& Timer() { return m_timer; }

private:
    void Write(Text snapshot, bool remove);

    TextModel& m_model;
    ParametersFolder m_folder;
    AnimationTimer m_timer;
    std::future<void> m_write;
    std::atomic<uint64_t> m_savedRevision = 0; // the worker resets it when a write fails
    // The previous run's file could not be moved aside: it is read where it is, and kept.
    bool m_previousInCurrent = false;
    bool m_restored = false;
};
