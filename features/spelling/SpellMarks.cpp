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

namespace {

// Longer lines are read around what the view shows, so a keystroke in a line of megabytes
// costs what it costs in a short one.
constexpr int64_t kLongSpellLine = 64 * 1024;
// How far beyond the shown columns the words are read, and how far a window's edge looks for a
// blank to stand on (so that no word is cut).
constexpr int64_t kMargin = 512;

} // namespace

const std::vector<SpellWord>& SpellMarks::Unknown(int64_t line) {
    // Read where the line lies: a long line being typed in is not closed up for it.
    const LineStore::LineView parts = m_editor.Model().Lines().LineParts(line);
    Text room;
    TextView text;
    int64_t from = 0, to = -1;
    if (static_cast<int64_t>(parts.size()) > kLongSpellLine) {
        const auto [first, last] = m_editor.ShownColumns(line);
        const auto length = static_cast<int64_t>(parts.size());
        from = std::max<int64_t>(0, first - kMargin);
        to = std::min(length, last + kMargin);
        // Widened to blanks, within bounds: a word is read whole or not at all.
        for (int64_t limit = std::max<int64_t>(0, from - kMargin);
             from > limit && parts[static_cast<size_t>(from - 1)] != ' '; --from) {
        }
        for (const int64_t limit = std::min(length, to + kMargin);
             to < limit && parts[static_cast<size_t>(to)] != ' '; ++to) {
        }
        text = parts.Part(static_cast<size_t>(from), static_cast<size_t>(to), room);
    } else {
        text = parts.Part(0, parts.size(), room);
    }
    const size_t hash = std::hash<TextView>()(text);
    Entry& entry = m_lines[line];
    if (entry.hash == hash && hash != 0 && entry.from == from && entry.to == to)
        return entry.unknown;
    // A bound on what is kept: the lines of a few screens are enough.
    if (m_lines.size() > 4096) {
        m_lines.clear();
        return Unknown(line);
    }
    entry.hash = hash;
    entry.from = from;
    entry.to = to;
    entry.unknown.clear();
    for (SpellWord& word : Spelling::WordsToCheck(text, m_nicknames))
        if (!m_checker.Correct(word.text)) {
            // Columns of the line, not of the part read.
            word.col += from;
            for (auto& piece : word.pieces)
                piece.first += from;
            entry.unknown.push_back(std::move(word));
        }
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
    const LineStore::LineView text = model.Lines().LineParts(caret.line);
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
