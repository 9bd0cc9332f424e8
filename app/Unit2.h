#pragma once
#include "components/FadeWindow.h"

// The about window. Its credits and notice arrive with the secondary-windows work; the window,
// its frame and its fade exist from the start, as every window is created at start-up.
class TForm_About : public FadeWindow {
    Q_OBJECT
public:
    explicit TForm_About(QWidget* mainWindow);
};
