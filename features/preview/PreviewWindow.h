#pragma once
#include "markup/PreviewRender.h"
#include "platform/TColor.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class EditorView;
class PaletteColors;
class QLabel;
class QToolButton;
class TagIndex;

// Draws rendered preview lines: bold, italic, underlined and coloured runs, smiley pictures and
// links, on a dark or a light background. A line longer than the width wraps at its spaces (a
// word longer than the width, at its characters), as the game's chat wraps it.
class PreviewView : public QWidget {
    Q_OBJECT
public:
    PreviewView(const PaletteColors& palette, QWidget* parent);

    void SetLines(std::vector<PreviewLine> lines, int focusLine);
    void SetDark(bool dark);
    bool Dark() const { return m_dark; }
    const std::vector<PreviewLine>& Lines() const { return m_lines; }
    int FocusLine() const { return m_focusLine; }
    // The rows a line takes at the present width.
    int RowsOf(int line) const;

    // The run drawn at a place of the view, if any.
    const PreviewRun* RunAt(QPoint pos) const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // A piece of a run placed on a row: run index, its characters from..to, where it starts.
    struct Piece {
        size_t run;
        size_t from, to;
        int x;
        int row;
    };
    struct Laid {
        std::vector<Piece> pieces;
        int rows = 1;
        bool known = false;
    };
    // The top of the view: a line, and how many of its rows are scrolled above the view.
    struct Top {
        size_t line = 0;
        int row = 0;
        bool operator==(const Top&) const = default;
    };
    Laid Lay(const PreviewLine& line) const;
    // A line's layout, made when first needed: only the lines in view are ever laid out.
    const Laid& LaidAt(size_t line) const;
    int LineHeight() const;
    int VisibleRows() const;
    Top FirstShown() const;

    const PaletteColors& m_palette;
    std::vector<PreviewLine> m_lines;
    mutable std::vector<Laid> m_laid;
    int m_focusLine = 0;
    bool m_dark = true;
};

// The preview window: a tool window that follows the main window, beside it on the side with
// room on the screen, and shows the message as the game would — the selection when there is
// one, the text around the caret otherwise, with the tags opened and closed anywhere in the whole
// text taken into account. It renders from the editor's change notices, and never more than a
// window of lines around the caret, so a huge text stays as fluid as without it.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLinesAround = 60; // rendered above and below the caret's line
    static constexpr size_t kMaxSelection = 64 * 1024;
    static constexpr size_t kLineBytes = 4096; // of any one line

    // `tags`: the index of the whole text that the preview shares with the tag marks.
    PreviewWindow(QWidget* mainWindow, EditorView* editor, const PaletteColors& palette,
                  TagIndex& tags);
    ~PreviewWindow() override;

    PreviewView* View() const { return m_view; }
    QToolButton* DarkButton() const { return m_darkButton; }
    QToolButton* LightButton() const { return m_lightButton; }
    // The count of broken tags among what is shown, worded as the header words it.
    QLabel* Problems() const { return m_problems; }
    void SetDark(bool dark);
    static constexpr int kGap = 6; // between the main window's frame and the preview's

    // Where the preview's frame goes: beside the main window's frame on the right when the
    // screen has room there, else on the left, else on the screen over the roomier side's edge;
    // level with the main window's top, kept on the screen.
    static QPoint Place(const QRect& main, const QSize& size, const QRect& room);
    // Beside the main window, on the side with room for it.
    void Follow();
    // Renders now (the change notices do it on the next turn of the event loop).
    void Refresh();
    // How many characters the last refresh rendered: bounded whatever the text's size.
    size_t RenderedBytes() const { return m_renderedBytes; }

signals:
    void BackgroundChanged(bool dark);
    void Closed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Show(std::vector<PreviewLine> lines, int focus);

    QPointer<QWidget> m_main;
    EditorView* m_editor;
    PreviewView* m_view;
    QToolButton* m_darkButton;
    QToolButton* m_lightButton;
    QLabel* m_problems;
    QTimer m_refresh;
    size_t m_renderedBytes = 0;
    // What the whole text means for the tags around the lines shown.
    TagIndex& m_tags;
};
