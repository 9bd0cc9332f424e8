#include "features/history/TextHistory.h"

#include "platform/FileError.h"
#include "platform/FileIo.h"
#include "platform/NameFields.h"
#include "platform/SaveJournal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <unistd.h>

namespace {

// kept-<time>-<size>-<sum>.txt and running-<pid>-<time>-<size>-<sum>.txt: what a listing needs
// is in the name.
std::optional<std::vector<QStringView>> KeptName(const QString& name) {
    return NameFields(name, QLatin1StringView("kept-"), QLatin1Char('-'),
                      QLatin1StringView(".txt"), "ddx");
}
std::optional<std::vector<QStringView>> RunningName(const QString& name) {
    return NameFields(name, QLatin1StringView("running-"), QLatin1Char('-'),
                      QLatin1StringView(".txt"), "dddx");
}
// live-<pid>: a run that is running now.
std::optional<int64_t> LivePid(const QString& name) {
    const auto m = NameFields(name, QLatin1StringView("live-"), QLatin1Char('-'),
                              QLatin1StringView(""), "d");
    return m ? std::optional<int64_t>((*m)[0].toLongLong()) : std::nullopt;
}

QString Hex(uint64_t sum) {
    return QStringLiteral("%1").arg(sum, 16, 16, QLatin1Char('0'));
}

struct Running {
    QString file;
    int64_t pid, time, size;
    uint64_t sum;
};

std::vector<Running> RunningTexts(const QString& folder) {
    std::vector<Running> out;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        if (const auto m = RunningName(name))
            out.push_back({folder + QLatin1Char('/') + name, (*m)[0].toLongLong(),
                           (*m)[1].toLongLong(), (*m)[2].toLongLong(),
                           (*m)[3].toULongLong(nullptr, 16)});
    }
    // Newest first.
    std::sort(out.begin(), out.end(),
              [](const Running& a, const Running& b) { return a.time > b.time; });
    return out;
}

void Remove(const QString& file) {
    QFile::remove(file);
}

} // namespace

TextHistory::TextHistory(QString folder) : m_folder(std::move(folder)) {}

std::vector<TextHistory::Kept> TextHistory::Texts() const {
    std::vector<Kept> out;
    for (const QString& name : QDir(m_folder).entryList(QDir::Files)) {
        if (const auto m = KeptName(name))
            out.push_back({m_folder + QLatin1Char('/') + name, (*m)[0].toLongLong(),
                           (*m)[1].toLongLong(), (*m)[2].toULongLong(nullptr, 16)});
    }
    std::sort(out.begin(), out.end(), [](const Kept& a, const Kept& b) { return a.time > b.time; });
    return out;
}

Text TextHistory::FirstWords(const Kept& kept, size_t most) const {
    QFile file(kept.file);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A few bytes more than shown: the last word is cut at a space where one is near.
    const Text read = file.read(static_cast<qint64>(most * 2)).toStdString();
    // Line breaks and runs of blanks read as one space.
    Text start;
    for (char c : read) {
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
        if (c != ' ' || (!start.empty() && start.back() != ' '))
            start += c;
    }
    if (start.size() <= most)
        return start;
    size_t cut = start.rfind(' ', most);
    if (cut == Text::npos || cut < most / 2)
        cut = most;
    return start.substr(0, cut) + "\x85"; // an ellipsis in code page 1251
}

std::optional<Text> TextHistory::Read(const Kept& kept) const {
    return FileIo::TryRead(kept.file);
}

QString TextHistory::Name(int64_t time, TextView bytes) const {
    return QStringLiteral("%1/kept-%2-%3-%4.txt")
        .arg(m_folder)
        .arg(time)
        .arg(bytes.size())
        .arg(Hex(SaveJournal::PrintOf(bytes).sum));
}

bool TextHistory::Write(const QString& file, TextView bytes) const {
    MakeFolder();
    try {
        FileIo::WriteAtomically(file, bytes);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

TextHistory::Result TextHistory::Keep(TextView text, int64_t time) {
    if (text.empty())
        return Result::Empty;
    if (static_cast<int64_t>(text.size()) > kMostBytes)
        return Result::TooLarge;
    const uint64_t sum = SaveJournal::PrintOf(text).sum;
    for (const Kept& kept : Texts())
        if (kept.size == static_cast<int64_t>(text.size()) && kept.sum == sum) {
            // The same text again: it moves to the front.
            Adopt(kept.file, time, kept.size, kept.sum);
            return Result::Kept;
        }
    if (!Write(Name(time, text), text))
        return Result::Failed;
    Trim();
    return Result::Kept;
}

TextHistory::Result TextHistory::WriteRunning(TextView text, int64_t time) {
    const QString pid = QString::number(::getpid());
    std::vector<Running> before = RunningTexts(m_folder);
    std::erase_if(before, [&](const Running& r) { return r.pid != ::getpid(); });
    if (static_cast<int64_t>(text.size()) > kMostBytes)
        return Result::TooLarge; // the last text that was small enough stays
    Result result = Result::Empty;
    if (!text.empty()) {
        const QString file = QStringLiteral("%1/running-%2-%3-%4-%5.txt")
                                 .arg(m_folder, pid)
                                 .arg(time)
                                 .arg(text.size())
                                 .arg(Hex(SaveJournal::PrintOf(text).sum));
        if (!Write(file, text))
            return Result::Failed; // the older one stays
        std::erase_if(before, [&](const Running& r) { return r.file == file; });
        result = Result::Kept;
    }
    for (const Running& r : before)
        Remove(r.file);
    return result;
}

void TextHistory::Adopt(const QString& file, int64_t time, int64_t size, uint64_t sum) {
    for (const Kept& kept : Texts())
        if (kept.file != file && kept.size == size && kept.sum == sum)
            Remove(kept.file); // once, as the newer
    const QString name =
        QStringLiteral("%1/kept-%2-%3-%4.txt").arg(m_folder).arg(time).arg(size).arg(Hex(sum));
    if (name != file)
        ::rename(FileIo::NativePath(file).constData(), FileIo::NativePath(name).constData());
}

int TextHistory::AdoptEnded(const QString& legacyFolder) {
    int adopted = 0;
    // The runs that ended, by a close or not: the newest text of each is theirs. Before this
    // run writes anything, a text under its own process id is an ended run's too.
    std::map<int64_t, bool> seen;
    for (const Running& r : RunningTexts(m_folder)) {
        if (r.pid != ::getpid() && SaveJournal::Running(r.pid))
            continue;
        if (seen[r.pid]) {
            Remove(r.file);
            continue;
        }
        seen[r.pid] = true;
        Adopt(r.file, r.time, r.size, r.sum);
        ++adopted;
    }
    for (const QString& name : QDir(m_folder).entryList(QDir::Files)) {
        const std::optional<int64_t> pid = LivePid(name);
        if (pid && !SaveJournal::Running(*pid))
            Remove(m_folder + QLatin1Char('/') + name);
    }
    // What an older version kept: the older text first, so that the newer stays the newer.
    if (!legacyFolder.isEmpty())
        for (const char* name : {"recovery-previous.txt", "recovery.txt"}) {
            const QString file = legacyFolder + QLatin1Char('/') + QLatin1String(name);
            const QFileInfo info(file);
            if (!info.isFile())
                continue;
            const std::optional<Text> text = FileIo::TryRead(file);
            if (text && !text->empty() &&
                Keep(*text, info.lastModified().toMSecsSinceEpoch()) == Result::Kept)
                ++adopted;
            if (text)
                Remove(file);
        }
    Trim();
    return adopted;
}

void TextHistory::MakeFolder() const {
    // Only the history's own: a parameters folder that is missing stays missing.
    QDir().mkdir(m_folder);
}

void TextHistory::Clear() {
    for (const Kept& kept : Texts())
        Remove(kept.file);
}

void TextHistory::Join() {
    MakeFolder();
    QFile live(QStringLiteral("%1/live-%2").arg(m_folder).arg(::getpid()));
    live.open(QIODevice::WriteOnly);
}

void TextHistory::Leave() {
    Remove(QStringLiteral("%1/live-%2").arg(m_folder).arg(::getpid()));
}

bool TextHistory::OthersRunning() const {
    for (const QString& name : QDir(m_folder).entryList(QDir::Files)) {
        const int64_t pid = LivePid(name).value_or(0);
        if (pid && pid != ::getpid() && SaveJournal::Running(pid))
            return true;
    }
    return false;
}

void TextHistory::Trim() {
    // Another run may offer any of them in its menu: they wait for a start with no other run.
    if (OthersRunning())
        return;
    int64_t bytes = 0;
    int count = 0;
    for (const Kept& kept : Texts()) {
        bytes += kept.size;
        if (++count > kMostTexts || bytes > kMostBytes)
            Remove(kept.file);
    }
}
