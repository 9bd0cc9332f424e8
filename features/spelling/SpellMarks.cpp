#include "features/spelling/SpellMarks.h"

#include "platform/Cp1251.h"

#include <functional>

SpellMarks::SpellMarks(EditorView& editor, SpellChecker& checker, QObject* parent)
    : QObject(parent), m_editor(editor), m_checker(checker) {
    connect(&m_editor.Model(), &TextModel::Changed, this, &SpellMarks::Changed);
    // Only the keyboard types: an undo, a paste or a command puts no word "being typed".
    connect(&m_editor, &EditorView::CharTyped, this, [this](char c) {
        if (Cp1251::IsLetter(static_cast<unsigned char>(c)))
            m_typing = m_editor.Model().Caret();
        else
            m_typing.reset();
    });
}

void SpellMarks::SetEnabled(bool on) {
    m_enabled = on && m_checker.Available();
    if (m_enabled)
        m_editor.AddLineMarker(this);
    else
        m_editor.RemoveLineMarker(this);
}

void SpellMarks::SetNicknames(const std::vector<Text>& nicknames) {
    m_nicknames.clear();
    for (const Text& nick : nicknames)
        if (!nick.empty())
            m_nicknames.insert(Spelling::Lower(nick)); // a nickname in any letter case
    Refresh();
}

void SpellMarks::Refresh() {
    m_lines.clear();
    m_editor.viewport()->update();
}

const std::vector<SpellWord>& SpellMarks::Unknown(int64_t line) {
    const TextView text = m_editor.Model().Lines().Line(line);
    const size_t hash = std::hash<TextView>()(text);
    Entry& entry = m_lines[line];
    if (entry.hash == hash && hash != 0)
        return entry.unknown;
    // A bound on what is kept: the lines of a few screens are enough.
    if (m_lines.size() > 4096) {
        m_lines.clear();
        return Unknown(line);
    }
    entry.hash = hash;
    entry.unknown.clear();
    for (SpellWord& word : Spelling::WordsToCheck(text, m_nicknames))
        if (!m_checker.Correct(word.text))
            entry.unknown.push_back(std::move(word));
    return entry.unknown;
}

void SpellMarks::MarksOf(int64_t line, std::vector<std::pair<int64_t, int64_t>>& out) {
    for (const SpellWord& word : Unknown(line)) {
        // The word being typed is not marked until the caret leaves it.
        if (m_typing && m_typing->line == line && word.col <= m_typing->col &&
            m_typing->col <= word.col + word.length)
            continue;
        // Under its letters only: the tags inside it stay unmarked.
        out.insert(out.end(), word.pieces.begin(), word.pieces.end());
    }
}

std::optional<SpellWord> SpellMarks::MarkedWordAt(TextPos pos) {
    if (!m_enabled || pos.line < 0 || pos.line >= m_editor.Model().LineCount())
        return std::nullopt;
    for (const SpellWord& word : Unknown(pos.line))
        if (word.col <= pos.col && pos.col <= word.col + word.length)
            return word;
    return std::nullopt;
}

void SpellMarks::Changed(const ModelChange& change) {
    const TextModel& model = m_editor.Model();
    const TextPos caret = model.Caret();
    if (!m_typing)
        return;
    // Still in the word being typed: no other character between the two places.
    const TextView text = model.Lines().Line(caret.line);
    bool same = caret.line == m_typing->line;
    for (int64_t col = std::min(caret.col, m_typing->col);
         same && col < std::max(caret.col, m_typing->col); ++col)
        same = col < static_cast<int64_t>(text.size()) &&
               Cp1251::IsLetter(static_cast<unsigned char>(text[static_cast<size_t>(col)]));
    if (same) {
        m_typing = caret;
        return;
    }
    m_typing.reset();
    if (m_enabled)
        m_editor.viewport()->update();
}
