#include "app/Unit2.h"

TForm_About::TForm_About(QWidget* mainWindow)
    : FadeWindow(mainWindow, QSize(551, 367), clBtnFace, CloseFrom::CurrentOpacity) {
    setObjectName(QStringLiteral("Form_About"));
}
