// The plainest Qt text window of the main window's size: a main window with a menu bar of seven
// menus, a toolbar and a plain text editor holding a line of text. The fair floor of start-up
// for a window that shows text (an empty window never loads a font). With
// ORNIVO_FIRST_FRAME_REPORT set it writes when its first frame was painted and ends.
#include "app/FirstFrameReport.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(753, 536);
    for (const char* title : {"Файл", "Правка", "Вид", "Текст", "Шаблоны", "Настройки", "Справка"})
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("..."));
    QToolBar* bar = window.addToolBar(QStringLiteral("bar"));
    for (const char* name : {"B", "I", "U", "C", "V"})
        bar->addAction(QString::fromLatin1(name));
    auto* editor = new QPlainTextEdit(&window);
    editor->setPlainText(QStringLiteral("[b]Привет[/b] [red]всем[/red]"));
    window.setCentralWidget(editor);
    ReportFirstFrame(&window);
    window.show();
    return QApplication::exec();
}
