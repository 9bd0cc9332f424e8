#pragma once
#include "editor/EditorView.h"
#include "features/spelling/Spelling.h"

#include <QObject>
#include <optional>
#include <unordered_map>
#include <unordered_set>

// The spelling marks of the editor: each visible line's unknown words, found once per line's
// text and kept until it changes; the word being typed is left unmarked until the caret leaves
// it. Switched off, the editor has no marker at all.
class SpellMarks : public QObject, public LineMarker {
    Q_OBJECT
public:
    SpellMarks(EditorView& editor, SpellChecker& checker, QObject* parent = nullptr);

    void SetEnabled(bool on);
    bool Enabled() const { return m_enabled; }
    // Known words: never marked.
    void SetNicknames(const std::vector<Text>& nicknames);
    // The marked word at a place of the text, typed or not: its first column and length.
    std::optional<SpellWord> MarkedWordAt(TextPos pos);
    // The checker's mind changed (a word added or skipped): every line is looked at again.
    void Refresh();

    void MarksOf(int64_t line, std::vector<std::pair<int64_t, int64_t>>& out) override;

private:
    struct Entry {
        size_t hash = 0;
        // Of a line too long to read whole at each keystroke, the part read (from..to); its
        // words are found only there, around what the view shows.
        int64_t from = 0, to = -1;
        std::vector<SpellWord> unknown;
    };
    const std::vector<SpellWord>& Unknown(int64_t line);
    void Changed(const ModelChange& change);

    EditorView& m_editor;
    SpellChecker& m_checker;
    bool m_enabled = false;
    std::unordered_set<Text> m_nicknames;
    std::unordered_map<int64_t, Entry> m_lines;
    // The word being typed: its line and where it starts, while the caret stays in it.
    std::optional<TextPos> m_typing;
};
