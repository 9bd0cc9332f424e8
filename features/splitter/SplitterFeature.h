#pragma once
#include "editor/EditorView.h"
#include "features/Feature.h"
#include "features/splitter/MessageSplit.h"

#include <QTimer>
#include <vector>

class SplitterWindow;

// The message splitter: "Текст → разбить на сообщения" cuts the selection, or the whole text,
// into parts the game takes (MessageSplit), lists them in a window beside the main one and
// shows the cuts in the editor while it is open; the parts follow every edit. A part goes to
// the clipboard from its row, or the next one not yet copied by a key that works in the main
// window and in the splitter's, and the header tells which. "Правка → Копировать для игры"
// copies the text without the blanks the game would not want, or opens the splitter when the
// text is longer than the smallest checked limit. Nothing of this runs until it is used.
class SplitterFeature : public Feature, private LineMarker {
public:
    explicit SplitterFeature(FeatureHost& host);
    ~SplitterFeature() override;

    SplitterWindow* Window() const { return m_window; }
    bool IsOpen() const { return m_open; }
    // The parts as they are now (cut again first, if an edit is waiting).
    const MessageSplit::Result& Parts();
    bool Copied(size_t part) const { return part < m_copied.size() && m_copied[part]; }

    // The menu command: opens the splitter on the selection or the whole text; closes it when
    // it is open and nothing is selected.
    void Toggle();
    // Copies the next part not yet copied (the first again once all are), opening the splitter
    // if it is closed.
    void CopyNext();
    void CopyPart(size_t part);
    void CopyForGame();

    void WindowShown() override;
    void Closing() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // LineMarker: the cuts, nothing underlined.
    void MarksOf(int64_t, std::vector<std::pair<int64_t, int64_t>>&) override {}
    void CutsOf(int64_t line, std::vector<LineMarker::Cut>& out) override;

    void Open(bool onSelection);
    void Close();
    void FollowEdits(const ModelChange& change);
    void CutAgain();
    void ShowParts();
    int64_t SmallestCheckedLimit() const;
    QString What() const;
    void StoreOptions();

    SplitterWindow* m_window;
    bool m_open = false;
    // What is cut: the whole text, or a range of it that follows the edits.
    bool m_onSelection = false;
    int64_t m_from = 0, m_to = 0;
    MessageSplit::Result m_result;
    std::vector<bool> m_copied;
    // Where parts 2, 3, ... begin in the text, moved along by edits until the next cut.
    std::vector<int64_t> m_cuts;
    QTimer m_cutLater;
};
