#include "features/recovery/RecoveryKeeper.h"

#include "editor/TextModel.h"
#include "platform/FileError.h"
#include "platform/FileIo.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString kCurrent = QStringLiteral("recovery.txt");
const QString kPrevious = QStringLiteral("recovery-previous.txt");
} // namespace

RecoveryKeeper::RecoveryKeeper(TextModel& model, ParametersFolder folder, AnimationClock& clock,
                               QObject* parent)
    : QObject(parent), m_model(model), m_folder(std::move(folder)), m_timer(clock, kDelayMs) {
    // SaveNow stops the timer: it fires once per pause.
    connect(&m_timer, &AnimationTimer::timeout, this, &RecoveryKeeper::SaveNow);
    m_savedRevision = m_model.Revision();
    // Every change of the text starts the second again: nothing is written while typing goes on.
    connect(&m_model, &TextModel::Changed, this, [this](const ModelChange& change) {
        if (change.TextChanged())
            m_timer.start();
    });
}

RecoveryKeeper::~RecoveryKeeper() {
    Wait();
}

QString RecoveryKeeper::CurrentFile() const {
    return m_folder.File(kCurrent);
}

QString RecoveryKeeper::PreviousFile() const {
    return m_folder.File(kPrevious);
}

void RecoveryKeeper::KeepPreviousRun() {
    const QFileInfo current(CurrentFile());
    if (!current.isFile() || current.size() == 0)
        return;
    QFile::remove(PreviousFile());
    if (QFile::rename(CurrentFile(), PreviousFile()))
        return;
    // It could not be moved aside: it stays where it is, and this run writes nothing over it.
    m_previousInCurrent = true;
}

std::optional<Text> RecoveryKeeper::PreviousText() const {
    auto bytes = FileIo::TryRead(m_previousInCurrent ? CurrentFile() : PreviousFile());
    if (!bytes || bytes->empty())
        return std::nullopt;
    return bytes;
}

void RecoveryKeeper::SaveNow() {
    m_timer.stop();
    if (m_previousInCurrent)
        return;
    if (m_model.Revision() == m_savedRevision)
        return; // nothing changed since the last write
    const int64_t length = m_model.Lines().TextLength();
    if (length > kMaxBytes)
        return; // not kept; the last text that was small enough stays in the file
    const bool empty = length == 0;
    Text snapshot = empty ? Text() : m_model.GetText();
    m_savedRevision = m_model.Revision();
    Write(std::move(snapshot), empty);
}

void RecoveryKeeper::CloseRun() {
    SaveNow();
    if (m_previousInCurrent)
        return;
    Wait();
    if (m_model.Lines().TextLength() == 0) {
        QFile::remove(CurrentFile());
        if (m_restored)
            QFile::remove(PreviousFile());
        return;
    }
    // Only a text of this run's own, written, lets the previous one go.
    const QFileInfo current(CurrentFile());
    if (current.isFile() && current.size() > 0)
        QFile::remove(PreviousFile());
}

void RecoveryKeeper::Write(Text snapshot, bool remove) {
    Wait(); // one write at a time, in order
    const QString path = CurrentFile();
    const uint64_t revision = m_savedRevision;
    m_write = std::async(
        std::launch::async, [this, path, remove, revision, snapshot = std::move(snapshot)] {
            bool ok = true;
            if (remove) {
                ok = !QFile::exists(path) || QFile::remove(path);
            } else {
                try {
                    FileIo::WriteAtomically(path, snapshot);
                } catch (const FileError&) {
                    ok = false; // silent here: no message box in the middle of typing
                }
            }
            uint64_t expected = revision;
            if (!ok) // tried again at the next change
                m_savedRevision.compare_exchange_strong(expected, 0);
        });
}

void RecoveryKeeper::Wait() {
    if (m_write.valid())
        m_write.wait();
}
