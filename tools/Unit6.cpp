#include "tools/Unit6.h"

TForm_DelLine::TForm_DelLine(QWidget* mainWindow)
    : FadeWindow(mainWindow, QSize(453, 425), kWindowColor, CloseFrom::FullOpacity) {
    setObjectName(QStringLiteral("Form_DelLine"));
}
