#pragma once
#include "components/FadeWindow.h"

// The delete-lines window; its fields and buttons arrive with the line-tools work.
class TForm_DelLine : public FadeWindow {
    Q_OBJECT
public:
    explicit TForm_DelLine(QWidget* mainWindow);
};
