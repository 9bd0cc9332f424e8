#include "lists/Unit5.h"

TForm_Pattern::TForm_Pattern(QWidget* mainWindow)
    : FadeWindow(mainWindow, QSize(455, 427), kWindowColor, CloseFrom::FullOpacity) {
    setObjectName(QStringLiteral("Form_Pattern"));
}
