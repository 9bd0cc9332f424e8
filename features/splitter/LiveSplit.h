#pragma once
#include "editor/EditorView.h"
#include "features/splitter/MessageSplit.h"

#include <QObject>
#include <QTimer>
#include <vector>

// The editor's text, or a range of it, kept cut into messages while the splitter is open: the
// cuts are drawn in the editor as dashed lines, move with every edit at once and are made
// again in the pause after typing. It also keeps which parts went to the clipboard, as long
// as an edit leaves them as they were.
class LiveSplit : public QObject, private LineMarker {
    Q_OBJECT
public:
    explicit LiveSplit(EditorView& editor);
    ~LiveSplit() override;

    // Starts cutting the selection (a stream selection) or the whole text.
    void Start(bool onSelection, const MessageSplit::Options& options);
    void SetOptions(const MessageSplit::Options& options);
    void Stop();
    bool Running() const { return m_running; }
    bool OnSelection() const { return m_onSelection; }
    // The range cut, in offsets of the text.
    int64_t From() const { return m_onSelection ? m_from : 0; }
    int64_t To() const;

    // The parts as they are now (cut again first, if an edit is waiting).
    const MessageSplit::Result& Parts();
    bool Copied(size_t part) const { return part < m_copied.size() && m_copied[part]; }
    void MarkCopied(size_t part);
    // The first part not yet copied, or none.
    std::optional<size_t> NextToCopy() const;
    void ForgetCopies();

    // How long a pause in typing is before the text is cut again.
    static constexpr int kPauseMs = 150;

signals:
    // The parts were made again.
    void Cut();

private:
    void MarksOf(int64_t, std::vector<std::pair<int64_t, int64_t>>&) override {}
    void CutsOf(int64_t line, std::vector<LineMarker::Cut>& out) override;
    void FollowEdits(const ModelChange& change);
    void CutNow();

    EditorView& m_editor;
    TextModel& m_text;
    bool m_running = false;
    bool m_onSelection = false;
    int64_t m_from = 0, m_to = 0;
    MessageSplit::Options m_options;
    MessageSplit::Result m_result;
    std::vector<bool> m_copied;
    // Where parts 2, 3, ... begin in the text, moved along by edits until the next cut.
    std::vector<int64_t> m_cuts;
    QTimer m_pause;
};
