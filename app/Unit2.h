#pragma once
#include "components/FadeWindow.h"

#include <QPixmap>

class QToolButton;

// The about window: the header picture with the product's name and title, the credits and a
// short notice.
class TForm_About : public FadeWindow {
    Q_OBJECT
public:
    TForm_About(QWidget* mainWindow, AnimationClock& clock, const QPixmap& header);

    QToolButton* SpeedButton1;
};
