#pragma once
#include "platform/Text.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// A note that a document save is under way, kept in the parameters folder from before the
// document is touched until the save is over. A run killed in the middle of a save leaves it, and
// the next start finishes what the save left: a file written in place gets its old bytes back
// from the copy the save kept (or keeps the new ones when they were all written), and the new
// file a save was writing beside the document is removed. A journal is written whole or not at
// all (a new file renamed into place), and names the process that wrote it, so that a run never
// touches the saves of another one still running.
namespace SaveJournal {

// What is known of a file's bytes without keeping them.
struct Print {
    uint64_t size = 0;
    uint64_t sum = 0;
    bool operator==(const Print&) const = default;
};
Print PrintOf(TextView bytes);

struct Entry {
    QByteArray target; // the document, as the file system names it
    // Written in place (a new file renamed over it would lose what the file is besides its
    // bytes); otherwise a new file (`.NAME.PID.N.tmp` beside it) is renamed over the document.
    bool inPlace = false;
    // Written in place: where the old bytes are kept (empty when no copy could be made).
    QByteArray backup;
    Print before;
    Print after;
};

// A save begun: the journal is on the disk when this returns. Empty when it could not be
// written (the save goes on, as saves did before journals).
QString Begin(const QString& folder, const Entry& entry);
// What the save knows now (the copy of the old bytes made): written whole, like Begin's.
void Update(const QString& journal, const Entry& entry);
// The save is over, whatever its outcome.
void End(const QString& journal);

struct Outcome {
    enum Kind : uint8_t {
        Untouched, // the save had not yet written the document
        Finished,  // its new bytes were all written
        Restored,  // cut short: the old bytes are back
        Lost,      // cut short, and the old bytes could not be put back (the copy is kept)
    };
    Kind kind;
    QString target; // as a path the program holds
    QString kept;   // Lost: the copy of the old bytes
};

// Finishes the saves of runs that no longer run, whose journals are in `folder`, and removes
// the temporary files of their naming that they left beside their documents.
std::vector<Outcome> FinishInterrupted(const QString& folder);

// Removes the temporary files of the program's own naming in `folder` (`.NAME.PID.N.tmp`)
// whose process no longer runs; nothing else. The number of files removed.
int SweepTemporaries(const QString& folder);

// Whether the process of that id still runs.
bool Running(int64_t pid);

} // namespace SaveJournal
