#pragma once
#include "components/SlidePanel.h"

#include <vector>

class EditorOperations;
class QLabel;
class QScrollArea;

// The smiley panel: 36 pictures over a background in a scroll box; a click on one puts its code
// into the text. The panel stays open and the keyboard stays where it was.
class SmilePanel : public SlidePanel {
    Q_OBJECT
public:
    SmilePanel(QWidget* parent, EditorOperations& editor, const CuePlayer& cues,
               AnimationClock& clock);

    QScrollArea* ScrollBox1;
    QLabel* Image16; // the background
    // Read and framed when the panel first shows: the window's start does not wait for three
    // dozen pictures.
    std::vector<QLabel*> Pictures;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowPictures();
    QWidget* m_content;
    bool m_picturesShown = false;
    EditorOperations& m_editor;
    const CuePlayer& m_cues;
};
