#pragma once
#include "components/FadeWindow.h"

// The templates window; its lists and buttons arrive with the templates-window work.
class TForm_Pattern : public FadeWindow {
    Q_OBJECT
public:
    explicit TForm_Pattern(QWidget* mainWindow);
};
