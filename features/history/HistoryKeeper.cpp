#include "features/history/HistoryKeeper.h"

#include "editor/TextModel.h"

#include <QDateTime>

namespace {
int64_t Now() {
    return QDateTime::currentMSecsSinceEpoch();
}
} // namespace

HistoryKeeper::HistoryKeeper(TextModel& model, QString folder, AnimationClock& clock,
                             QObject* parent)
    : QObject(parent), m_model(model), m_history(std::move(folder)), m_timer(clock, kDelayMs) {
    // SaveNow stops the timer: it fires once per pause.
    connect(&m_timer, &AnimationTimer::timeout, this, &HistoryKeeper::SaveNow);
    m_savedRevision = m_model.Revision();
    // Every change of the text starts the second again: nothing is written while typing goes on.
    connect(&m_model, &TextModel::Changed, this, [this](const ModelChange& change) {
        if (change.TextChanged())
            m_timer.start();
    });
}

HistoryKeeper::~HistoryKeeper() {
    Wait();
}

void HistoryKeeper::Report(TextHistory::Result result) {
    if (result == TextHistory::Result::TooLarge && !m_saidTooLarge) {
        m_saidTooLarge = true;
        emit TooLarge();
    }
}

void HistoryKeeper::SaveNow() {
    m_timer.stop();
    if (m_model.Revision() == m_savedRevision)
        return; // nothing changed since the last write
    const int64_t length = m_model.Lines().TextLength();
    m_savedRevision = m_model.Revision();
    if (length > TextHistory::kMostBytes) {
        Report(TextHistory::Result::TooLarge); // the last text that was small enough stays
        return;
    }
    const uint64_t revision = m_savedRevision;
    Queue([this, revision, text = m_model.GetText(), time = Now()] {
        const TextHistory::Result result = m_history.WriteRunning(text, time);
        uint64_t expected = revision;
        if (result == TextHistory::Result::Failed) // tried again at the next change
            m_savedRevision.compare_exchange_strong(expected, 0);
    });
}

void HistoryKeeper::KeepLeaving() {
    const int64_t length = m_model.Lines().TextLength();
    if (length == 0)
        return;
    if (length > TextHistory::kMostBytes) {
        Report(TextHistory::Result::TooLarge);
        return;
    }
    Queue([this, text = m_model.GetText(), time = Now()] { m_history.Keep(text, time); });
    emit KeptSome();
}

void HistoryKeeper::CloseRun() {
    SaveNow();
    Wait();
}

void HistoryKeeper::Queue(std::function<void()> job) {
    Wait(); // one write at a time, in order
    m_write = std::async(std::launch::async, std::move(job));
}

void HistoryKeeper::Wait() {
    if (m_write.valid())
        m_write.wait();
}
