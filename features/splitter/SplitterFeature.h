#pragma once
#include "features/Feature.h"
#include "features/splitter/LiveSplit.h"

class QAction;
class SplitterWindow;

// The message splitter: "Текст → разбить на сообщения" cuts the selection, or the whole text,
// into parts the game takes (MessageSplit), lists them in a window beside the main one and
// shows the cuts in the editor while it is open; the parts follow every edit. A part goes to
// the clipboard from its row, or the next one not yet copied by a key that works in the main
// window and in the splitter's, and the header tells which. "Правка → Копировать для игры"
// copies the text without the blanks the game would not want, or opens the splitter when the
// text is longer than the smallest checked limit. Nothing of this runs until it is used.
class SplitterFeature : public Feature {
public:
    explicit SplitterFeature(FeatureHost& host);
    ~SplitterFeature() override;

    // The splitter's window, made when first wanted.
    SplitterWindow* Window();
    bool IsOpen() const { return m_split.Running(); }
    // The parts as they are now (cut again first, if an edit is waiting).
    const MessageSplit::Result& Parts() { return m_split.Parts(); }
    bool Copied(size_t part) const { return m_split.Copied(part); }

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
    void Open(bool onSelection);
    MessageSplit::Options Options();
    void ShowParts();
    int64_t SmallestCheckedLimit() const;
    QString What() const;
    void StoreOptions();

    SplitterWindow* m_window = nullptr;
    QAction* m_next = nullptr; // the next part's command, whose key works in the window too
    LiveSplit m_split;
};
