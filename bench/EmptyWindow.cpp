// An empty window of the main window's size: the start-up baseline. With
// ORNIVO_FIRST_FRAME_REPORT set it writes when its first frame was painted and ends.
#include "app/FirstFrameReport.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(753, 536);
    ReportFirstFrame(&window);
    window.show();
    return QApplication::exec();
}
