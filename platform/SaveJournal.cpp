/*
 * Records a save as a small text journal and, at a later start, repairs what a killed process
 * left. A save calls Begin before it touches the document, Update once a copy of the old bytes
 * exists, and End when it is over. FinishInterrupted takes the journals of processes that are gone
 * and compares each document written in place with the recorded sizes and checksums, to decide
 * whether the old bytes must be put back. The process id in the file names tells one run's files
 * from another's.
 */
#include "platform/SaveJournal.h"

#include "platform/FileError.h"
#include "platform/FileIo.h"
#include "platform/NameFields.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace SaveJournal {

namespace {

constexpr char kHeader[] = "ornivo save journal 1";

// `.NAME.PID.N.tmp`: what the program's own writes leave while they run; its fields NAME, PID
// and N.
std::optional<std::vector<QStringView>> Temporary(const QString& name) {
    return NameFields(name, QLatin1StringView("."), QLatin1Char('.'), QLatin1StringView(".tmp"),
                      "*dd");
}
// `save.PID.N.journal`: its fields PID and N.
std::optional<std::vector<QStringView>> Journal(const QString& name) {
    return NameFields(name, QLatin1StringView("save."), QLatin1Char('.'),
                      QLatin1StringView(".journal"), "dd");
}

// Flushes the folder itself, since a rename can be lost in a power cut even when the file's bytes
// are stored. This is best effort: a folder that cannot be opened is passed over.
void SyncFolder(const QString& folder) {
    const int fd =
        ::open(FileIo::NativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Hex keeps spaces and line breaks in a path from splitting the line: "/a b" as target is written
// as "target 2f612062".
Text Line(const char* key, const QByteArray& value) {
    return Text(key) + " " + value.toHex().toStdString() + "\n";
}

Text Line(const char* key, const Print& print) {
    return Text(key) + " " + std::to_string(print.size) + " " + std::to_string(print.sum) + "\n";
}

struct Parsed {
    bool ok = false;
    bool inPlace = false;
    Entry entry;
};

// Text that does not pass the checks comes back with ok false, and FinishInterrupted then leaves
// the document alone.
Parsed Parse(const Text& bytes) {
    Parsed p;
    const QList<QByteArray> lines = QByteArray::fromStdString(bytes).split('\n');
    // The closing "end" shows that the text was not cut short. The final newline makes split
    // return an eighth, empty piece, so the test is for fewer than 7 and not for exactly 7.
    if (lines.size() < 7 || lines[0] != kHeader || lines[6] != "end")
        return p;
    // Gives the values after the key, or an empty list when the line starts with another key:
    // "before 12 34" yields "12" and "34".
    auto field = [&](int i, const char* key) -> QList<QByteArray> {
        QList<QByteArray> parts = lines[i].split(' ');
        if (parts.isEmpty() || parts[0] != key)
            return {};
        parts.removeFirst();
        return parts;
    };
    const auto mode = field(1, "mode");
    const auto target = field(2, "target");
    const auto backup = field(3, "backup");
    const auto before = field(4, "before");
    const auto after = field(5, "after");
    // Only the backup line may come without a value, which stands for no copy made.
    if (mode.size() != 1 || target.size() != 1 || backup.size() > 1 || before.size() != 2 ||
        after.size() != 2)
        return p;
    p.inPlace = p.entry.inPlace = mode[0] == "in-place";
    p.entry.target = QByteArray::fromHex(target[0]);
    p.entry.backup = backup.isEmpty() ? QByteArray() : QByteArray::fromHex(backup[0]);
    p.entry.before = {before[0].toULongLong(), before[1].toULongLong()};
    p.entry.after = {after[0].toULongLong(), after[1].toULongLong()};
    p.ok = !p.entry.target.isEmpty();
    return p;
}

// Removes what a save of process `pid` left beside its document: the new file it was writing
// and copies of old bytes other than `keep`.
void RemoveLeftBeside(const QString& target, const QString& pid, const QString& keep) {
    const QFileInfo info(target);
    const QDir folder(info.absolutePath());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const auto m = Temporary(name);
        if (!m || (*m)[1] != pid)
            continue;
        // For "a.txt" and process 42 this accepts ".a.txt.42.0.tmp" and ".a.txt.old.42.1.tmp";
        // temporaries of other documents in the folder stay.
        const QStringView stem = (*m)[0];
        if (stem != info.fileName() && stem != info.fileName() + QStringLiteral(".old"))
            continue;
        const QString path = folder.filePath(name);
        if (path != keep)
            ::unlink(FileIo::NativePath(path).constData());
    }
}

// A save by rename leaves the document either wholly old or wholly new, so only one written in
// place is compared with the two prints.
Outcome Finish(const Parsed& journal, const QString& pid) {
    const QString target = FileIo::PathFromNative(journal.entry.target);
    const QString backup = FileIo::PathFromNative(journal.entry.backup);
    Outcome outcome{Outcome::Untouched, target, {}};
    if (journal.inPlace) {
        const std::optional<Text> now = FileIo::TryRead(target);
        const Print print = now ? PrintOf(*now) : Print{};
        if (now && print == journal.entry.after) {
            outcome.kind = Outcome::Finished;
        } else if (now && print == journal.entry.before) {
            outcome.kind = Outcome::Untouched;
        } else {
            // The document is unreadable or matches neither print. The copy is put back only when
            // its own print is that of the old bytes, since the copy may be incomplete too.
            const std::optional<Text> old =
                backup.isEmpty() ? std::nullopt : FileIo::TryRead(backup);
            bool restored = false;
            if (now && old && PrintOf(*old) == journal.entry.before) {
                try {
                    FileIo::WriteInPlace(target, *old);
                    restored = true;
                } catch (const FileError&) {
                }
            }
            outcome.kind = restored ? Outcome::Restored : Outcome::Lost;
            if (!restored && old)
                outcome.kept = backup;
        }
    }
    // After a loss the kept copy may be the last source of the old bytes, so both removals here
    // spare it.
    RemoveLeftBeside(target, pid, outcome.kept);
    if (!backup.isEmpty() && outcome.kept.isEmpty())
        ::unlink(journal.entry.backup.constData());
    return outcome;
}

} // namespace

Print PrintOf(TextView bytes) {
    // FNV-1a over 64 bits: a file changed or cut short is told from the one recorded.
    uint64_t sum = 14695981039346656037ull;
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xE0 would be sign-extended without the cast and
        // would flip the upper bits of the sum as well.
        sum ^= static_cast<unsigned char>(c);
        sum *= 1099511628211ull;
    }
    return {bytes.size(), sum};
}

namespace {

bool Write(const QString& path, const Entry& entry) {
    const Text bytes = Text(kHeader) + "\n" +
                       (entry.inPlace ? "mode in-place\n" : "mode rename\n") +
                       Line("target", entry.target) +
                       (entry.backup.isEmpty() ? Text("backup\n") : Line("backup", entry.backup)) +
                       Line("before", entry.before) + Line("after", entry.after) + "end\n";
    try {
        FileIo::WriteAtomically(path, bytes);
    } catch (const FileError&) {
        return false;
    }
    // Begin promises a journal on the disk, so the rename is flushed before success is returned.
    SyncFolder(QFileInfo(path).absolutePath());
    return true;
}

} // namespace

QString Begin(const QString& folder, const Entry& entry) {
    // Shared by all saves of this process, so two that overlap, even on different threads, get
    // different journal names.
    static std::atomic<unsigned> counter{0};
    const QString path = QStringLiteral("%1/save.%2.%3.journal")
                             .arg(folder)
                             .arg(::getpid())
                             .arg(counter.fetch_add(1));
    return Write(path, entry) ? path : QString();
}

// An empty path means that Begin failed and the save runs without a journal. A failed rewrite is
// not reported.
void Update(const QString& journal, const Entry& entry) {
    if (!journal.isEmpty())
        Write(journal, entry);
}

void End(const QString& journal) {
    if (!journal.isEmpty())
        ::unlink(FileIo::NativePath(journal).constData());
}

std::vector<Outcome> FinishInterrupted(const QString& folder) {
    std::vector<Outcome> outcomes;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const auto m = Journal(name);
        if (!m)
            continue;
        const qint64 pid = (*m)[0].toLongLong();
        // A journal with this process's own id is taken for one left by an earlier run that had
        // the same id. FinishInterrupted must therefore run before the first Begin, or it would
        // act on a save still in progress.
        if (pid != ::getpid() && Running(pid))
            continue; // its run is still saving
        const QString path = dir.filePath(name);
        const std::optional<Text> bytes = FileIo::TryRead(path);
        const Parsed journal = bytes ? Parse(*bytes) : Parsed{};
        if (journal.ok) {
            const Outcome outcome = Finish(journal, (*m)[0].toString());
            // The other two outcomes need no word to the caller, as no old bytes had to be put
            // back.
            if (outcome.kind == Outcome::Restored || outcome.kind == Outcome::Lost)
                outcomes.push_back(outcome);
        }
        // Journals that do not parse go too, and a loss is reported only this once.
        End(path);
    }
    return outcomes;
}

int SweepTemporaries(const QString& folder) {
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const auto m = Temporary(name);
        if (!m)
            continue;
        const qint64 pid = (*m)[1].toLongLong();
        // Files with this process's own id are spared here, unlike in FinishInterrupted, since a
        // save may be using them.
        if (pid == ::getpid() || Running(pid))
            continue;
        if (::unlink(FileIo::NativePath(dir.filePath(name)).constData()) == 0)
            ++removed;
    }
    return removed;
}

bool Running(int64_t pid) {
    // kill takes zero and negative ids as process groups, so they must not reach it.
    if (pid <= 0)
        return false;
    // Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but may
    // not be signalled by this user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace SaveJournal
