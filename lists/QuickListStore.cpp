/*
 * Keeps the two quick-insert lists in step with their files by two flags on each list. Loading and
 * Replace leave a list marked as written, while Append and Set clear that mark so that the next
 * SaveToFiles writes it. Changed is emitted after the entries and flags are set, so a listener
 * reads the new state.
 */
#include "lists/QuickListStore.h"

#include "platform/LineList.h"

#include <QFileInfo>

QuickListStore::QuickListStore(ParametersFolder folder, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)) {
    // At the first start the template list holds a single empty entry, the nickname list none.
    List(Kind::Templates).entries = {Text()};
    // The mark lets Append drop the empty entry and SaveToFiles pass over it.
    List(Kind::Templates).placeholder = true;
}

QString QuickListStore::File(Kind kind) const {
    return m_folder.File(kind == Kind::Templates ? QStringLiteral("patterns.txt")
                                                 : QStringLiteral("nicknames.txt"));
}

void QuickListStore::LoadFromFiles() {
    for (Kind kind : {Kind::Templates, Kind::Nicknames}) {
        const QString path = File(kind);
        if (!QFileInfo::exists(path))
            continue;
        ListState& list = List(kind);
        list.entries = LineList::LoadFile(path);
        list.placeholder = false;
        list.written = true;
        emit Changed(kind);
    }
}

// An empty list is skipped, so one emptied through Set leaves its old file in place; Replace does
// write an empty list.
void QuickListStore::SaveToFiles() {
    for (Kind kind : {Kind::Templates, Kind::Nicknames}) {
        const ListState& list = List(kind);
        if (list.written || list.entries.empty())
            continue;
        if (list.placeholder && !QFileInfo::exists(File(kind)))
            continue;
        Write(kind);
    }
}

// The mark is set only after SaveFile returns, so a write that throws is tried again by the next
// save.
void QuickListStore::Write(Kind kind) {
    ListState& list = List(kind);
    LineList::SaveFile(File(kind), list.entries);
    list.written = true;
}

void QuickListStore::Append(Kind kind, Text entry) {
    ListState& list = List(kind);
    // The first template "x" turns {""} into {"x"}; a second, "y", gives {"x", "y"}.
    if (list.placeholder)
        list.entries.clear();
    list.placeholder = false;
    list.entries.push_back(std::move(entry));
    list.written = false;
    emit Changed(kind);
}

void QuickListStore::Replace(Kind kind, std::vector<Text> rows) {
    LineList::SaveFile(File(kind), rows); // a failed write changes nothing
    ListState& list = List(kind);
    list.entries = std::move(rows);
    list.placeholder = false;
    list.written = true;
    emit Changed(kind);
}

// Reads the disk and leaves the list alone, so entries appended but not yet saved are absent.
std::vector<Text> QuickListStore::ReadFile(Kind kind) const {
    const QString path = File(kind);
    return QFileInfo::exists(path) ? LineList::LoadFile(path) : std::vector<Text>();
}

void QuickListStore::Set(Kind kind, std::vector<Text> entries) {
    ListState& list = List(kind);
    list.entries = std::move(entries);
    list.placeholder = false;
    list.written = false;
    emit Changed(kind);
}
