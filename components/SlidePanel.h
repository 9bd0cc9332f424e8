#pragma once
#include "platform/AnimationClock.h"

#include <QPoint>
#include <QWidget>
#include <functional>

class CuePlayer;
class QLabel;
class QToolButton;
class TzkBevel;

// A tool panel that unrolls downwards over the editor from a fixed top edge and rolls up again,
// 10 pixels every millisecond: 10, 20, ..., 210, 220, then it settles at 217; closing from 217
// goes 207, 197, ..., 7, 0. It is framed by its bevel, carries a title that drags the main
// window and a "Закрыть" button. A closed panel stays shown with height 0, so it takes no
// clicks. The panels know nothing of each other; ToolPanels keeps at most one open.
class SlidePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 257;
    static constexpr int kHeight = 217;
    static constexpr int kTop = 176;

    struct Design {
        const char* name;      // the panel
        const char* title;     // UTF-8
        QRect titleGeometry;   // the title label
        const char* titleName; // the title label's name
        const char* bevelName;
        const char* closeName; // the "Закрыть" button
        QPoint closePos;
        int openLeft; // the left edge when opened, in the parent's coordinates
    };

    SlidePanel(QWidget* parent, const Design& design, const CuePlayer& cues, AnimationClock& clock);

    // 1 while opening or open, 0 while closing or closed.
    int DirectionFlag() const { return m_flag; }
    int PanelHeight() const { return height(); }
    // The open command's own steps (the panel is closed): from height 0 at its place, down.
    void StartOpening();
    // The "Закрыть" button: rolls up from wherever it is.
    void Close();

    AnimationTimer Timer;
    QLabel* Title;
    QToolButton* CloseButton;
    TzkBevel* Bevel;

signals:
    void DragPressed(QWidget* pressed, QPoint globalPos);
    // A button's work ran out of memory: it was abandoned, the text is as it was.
    void OutOfMemory();

protected:
    // The panel's own preparation each time it starts to open.
    virtual void Opening() {}
    // Runs a button's work on the text; a lack of memory ends it and is told by OutOfMemory.
    void Guarded(const std::function<void()>& work);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape, with the keyboard in the panel, closes it as its close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Tick();

    const CuePlayer& m_cues;
    int m_flag = 0;
    int m_openLeft;
};
