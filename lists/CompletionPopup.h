#pragma once
#include "platform/Text.h"

#include <QFrame>
#include <QKeySequence>
#include <functional>
#include <vector>

class EditorView;
class QListView;
class CompletionModel;

// A completion pop-up on the editor: its hot key opens it at the caret with the entries of its
// list that begin with the word before the caret; Enter, Tab or a double click chooses,
// Escape closes, the arrows, Page Up/Down, Home/End (Ctrl+Up/Down to the ends) move the
// highlight. Typing goes on into the editor and narrows the list; one of "()[]. " first
// chooses and is then typed, and a typed "." opens the list again. The chosen entry replaces
// the word as one undoable step. The editor keeps the keyboard all along.
class CompletionPopup : public QFrame {
    Q_OBJECT
public:
    static constexpr int kRows = 15;
    static constexpr int kWidth = 260;

    CompletionPopup(EditorView* editor, QKeySequence hotKey, const std::vector<Text>& entries);

    // Turns the chosen entry into the text put in (the nickname pop-up's "%" + entry + "%").
    std::function<void(Text& text)> onCodeCompletion;

    // The hot key's work: nothing while the editor is read-only, the list is empty or nothing
    // matches the word. True when the list opened.
    bool Activate();
    // What the hot key types when the list does not open (Shift+Space types its space, or a
    // player typing in capitals loses it between two words).
    void SetTypedWhenNothingOffered(const QString& text) { m_typedWhenNothingOffered = text; }
    void Choose();
    void Close();
    // The entries shown now, as indexes into the list.
    const std::vector<int>& Shown() const;
    int Highlighted() const;
    QListView* List() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Filters for the word at the caret; false (and closed) when nothing is left to offer.
    bool Refilter();
    void MoveHighlight(int to);
    bool HandleKey(QKeyEvent* e);

    EditorView* m_editor;
    QKeySequence m_hotKey;
    const std::vector<Text>& m_entries;
    CompletionModel* m_model;
    QListView* m_list;
    int64_t m_line = -1;
    int64_t m_wordStart = 0;
    QString m_typedWhenNothingOffered;
};
