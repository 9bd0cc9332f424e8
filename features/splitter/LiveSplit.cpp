/*
 * Keeps a text, or a selected range of it, divided into parts while it is being edited. An edit
 * first shifts the stored offsets in FollowEdits, so the drawn cuts stay with their text, and
 * restarts a pause; when that runs out, or Parts is called sooner, CutNow divides the text anew,
 * carries over the copied marks and emits Cut. Until then m_result still describes the text before
 * the edit. Outside Start and Stop, edits and new options cut nothing.
 */
#include "features/splitter/LiveSplit.h"

#include <algorithm>

namespace {

// An offset after an edit: moved with what follows the edit, or to the edit's start when the
// edit took away what it pointed into.
int64_t Moved(int64_t offset, const TextEdit& edit) {
    // With 4 characters at 10 replaced by 1, offset 20 becomes 17, 12 becomes 10, and 10 stays.
    // The order of offsets is kept, which the binary search in CutsOf relies on.
    if (offset <= edit.offset)
        return offset;
    if (offset >= edit.offset + edit.removed)
        return offset + edit.inserted - edit.removed;
    return edit.offset;
}

} // namespace

LiveSplit::LiveSplit(EditorView& editor) : m_editor(editor), m_text(editor.Model()) {
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &LiveSplit::CutNow);
    connect(&m_text, &TextModel::Changed, this, &LiveSplit::FollowEdits);
    m_editor.AddLineMarker(this);
}

LiveSplit::~LiveSplit() {
    m_editor.RemoveLineMarker(this);
}

void LiveSplit::Start(bool onSelection, const MessageSplit::Options& options) {
    m_onSelection = onSelection;
    if (onSelection) {
        m_from = m_text.SelStart();
        m_to = m_text.SelEnd();
    }
    m_options = options;
    m_running = true;
    m_copied.clear();
    CutNow();
}

void LiveSplit::SetOptions(const MessageSplit::Options& options) {
    m_options = options;
    if (m_running)
        CutNow();
}

void LiveSplit::Stop() {
    m_running = false;
    m_pause.stop();
    m_result = {};
    m_cuts.clear();
    m_copied.clear();
    m_editor.viewport()->update();
}

int64_t LiveSplit::To() const {
    return m_onSelection ? m_to : m_text.Lines().TextLength();
}

const MessageSplit::Result& LiveSplit::Parts() {
    if (m_pause.isActive())
        CutNow();
    return m_result;
}

void LiveSplit::MarkCopied(size_t part) {
    if (part < m_copied.size())
        m_copied[part] = true;
}

std::optional<size_t> LiveSplit::NextToCopy() const {
    const auto next = std::find(m_copied.begin(), m_copied.end(), false);
    if (next == m_copied.end())
        return std::nullopt;
    return static_cast<size_t>(next - m_copied.begin());
}

void LiveSplit::ForgetCopies() {
    std::fill(m_copied.begin(), m_copied.end(), false);
}

void LiveSplit::FollowEdits(const ModelChange& change) {
    if (!m_running || !change.TextChanged())
        return;
    if (change.reset) {
        // Offsets are not carried across a reset, so a range gives way to the whole text.
        m_onSelection = false;
        m_cuts.clear();
    }
    for (const TextEdit& edit : change.edits) {
        for (int64_t& cut : m_cuts)
            cut = Moved(cut, edit);
        if (m_onSelection) {
            // An edit at the range's start or inside it belongs to it, one at its end does not.
            if (edit.offset < m_from)
                m_from = Moved(m_from, edit);
            // With the range 10 to 20, replacing 10 characters at 15 by 3 reaches past the end, so
            // the end becomes 18, just after the inserted text.
            if (edit.offset < m_to)
                m_to = edit.offset + edit.removed <= m_to ? m_to + edit.inserted - edit.removed
                                                          : edit.offset + edit.inserted;
        }
    }
    if (m_onSelection && m_to <= m_from)
        m_onSelection = false; // the selection's text is gone: the whole text, then
    m_editor.viewport()->update();
    m_pause.start();
}

void LiveSplit::CutNow() {
    // Stopped first, so that a slot of Cut calling Parts finds no pause pending and does not cut
    // again.
    m_pause.stop();
    if (!m_running)
        return;
    const Text text = m_onSelection ? m_text.Lines().Range(m_from, m_to) : m_text.GetText();
    MessageSplit::Result result = MessageSplit::Split(text, m_options);
    // A part copied before keeps its mark while the edit left it as it was.
    std::vector<bool> copied(result.parts.size(), false);
    // Parts are matched by index, and a numbered part's text ends in its number and the total, so
    // a changed total drops the marks.
    for (size_t i = 0; i < copied.size() && i < m_result.parts.size(); ++i)
        copied[i] = Copied(i) && m_result.parts[i].text == result.parts[i].text;
    m_result = std::move(result);
    m_copied = std::move(copied);
    m_cuts.clear();
    // Part offsets count from the start of the text that was cut, hence From(); part 1 has no cut
    // before it.
    for (size_t i = 1; i < m_result.parts.size(); ++i)
        m_cuts.push_back(From() + m_result.parts[i].from);
    m_editor.viewport()->update();
    emit Cut();
}

void LiveSplit::CutsOf(int64_t line, std::vector<LineMarker::Cut>& out) {
    if (m_cuts.empty())
        return;
    const int64_t start = m_text.OffsetOf({line, 0});
    const int64_t end = start + m_text.Lines().LineLength(line);
    auto it = std::lower_bound(m_cuts.begin(), m_cuts.end(), start);
    // The first entry of m_cuts begins part 2, hence the 2 added to the index.
    for (; it != m_cuts.end() && *it <= end; ++it)
        out.push_back({*it - start, QStringLiteral("часть %1").arg(it - m_cuts.begin() + 2)});
}
