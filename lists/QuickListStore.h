#pragma once
#include "platform/ParametersFolder.h"
#include "platform/Text.h"

#include <QObject>
#include <array>
#include <vector>

// The one owner of the two quick-insert lists, templates and nicknames, and of their files
// (patterns.txt, nicknames.txt). The completion pop-ups read the entries, the templates window
// and the main window change them here, and every change is told by Changed; each change
// writes its file at most once.
class QuickListStore : public QObject {
    Q_OBJECT
public:
    enum class Kind { Templates, Nicknames };

    explicit QuickListStore(ParametersFolder folder, QObject* parent = nullptr);

    // Stable for the store's life: the pop-ups keep a reference.
    const std::vector<Text>& Entries(Kind kind) const { return List(kind).entries; }
    QString File(Kind kind) const;

    // LoadSettings' rule: a list whose file exists takes the file's lines; a missing file
    // leaves its list as it is. Raises FileError when a file cannot be read.
    void LoadFromFiles();
    // SaveSettings' rule: a list holding entries is written to its file (created if missing);
    // an empty list leaves its file alone, and the first start's placeholder alone creates
    // none. A list written since its last change is not written again. Raises FileError.
    void SaveToFiles();

    // The main window's "add to a list": appended to the list, written by the next save. The
    // first start's empty placeholder template gives way to the first real entry.
    void Append(Kind kind, Text entry);
    // The templates window's change: the file is written with `rows` at once (created if
    // missing), then the list becomes them. Raises FileError, and then nothing changed.
    void Replace(Kind kind, std::vector<Text> rows);
    // The file's lines, or none when it is missing (what the templates window shows).
    std::vector<Text> ReadFile(Kind kind) const;
    // Entries set directly (tests, and lists built elsewhere).
    void Set(Kind kind, std::vector<Text> entries);

signals:
    void Changed(QuickListStore::Kind kind);

private:
    struct ListState {
        std::vector<Text> entries;
        bool placeholder = false; // the first start's single empty template, untouched
        bool written = false;     // the file holds the entries as they are
    };
    ListState& List(Kind kind) { return m_lists[static_cast<size_t>(kind)]; }
    const ListState& List(Kind kind) const { return m_lists[static_cast<size_t>(kind)]; }
    void Write(Kind kind);

    ParametersFolder m_folder;
    std::array<ListState, 2> m_lists;
};
