#include "app/AppServices.h"
#include "app/FirstFrameReport.h"
#include "app/ImageList.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit8.h"
#include "editor/EditorView.h"
#include "features/spelling/Spelling.h"
#include "lists/Unit5.h"
#include "platform/AlsaSoundPlayer.h"
#include "platform/AnimationClock.h"
#include "platform/FontSubstitutes.h"
#include "platform/MemoryTuning.h"
#include "platform/QtClipboard.h"
#include "platform/QtDialogs.h"
#include "tools/Unit6.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QSessionManager>
#include <QSettings>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    // Answered before any window system is asked for: it works on a console and in scripts.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("ornivo %s\n", ORNIVO_VERSION);
        return 0;
    }
    KeepFreedMemoryForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ornivo"));
    InstallFontSubstitutes();
    QIcon icon;
    // The sizes a window manager shows; the large ones come from the installed launcher icon,
    // and would only slow every start (they all travel to the X server with the window).
    for (int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/pictures/ornivo-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    // The program speaks Russian whatever the machine's locale: the toolkit's own dialogs and
    // the numbers and dates they show follow.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    // Outside a desktop session no icon theme is set; the pictures fall back to our own.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    AlsaSoundPlayer player;
    QtDialogs dialogs;
    QtClipboard clipboard;
    AnimationClock clock;
    const ParametersFolder folder = ParametersFolder::ForThisRun();
    // What the toolkit keeps of its own (the file dialog's history) lives with the program's
    // files, not in the user's configuration folder.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder.Folder());
    TForm1 Form1(AppServices{folder, player, dialogs, clipboard, clock, {}, [] {
                                 return std::make_unique<SpellChecker>();
                             }});
    if (Form1.TerminationRequested())
        return 0;
    dialogs.SetParent(&Form1);
    // The secondary windows are nothing the first frame shows: they are made right after it,
    // long before a click could open one.
    std::unique_ptr<TForm_About> Form_About;
    std::unique_ptr<TForm_Pattern> Form_Pattern;
    std::unique_ptr<TForm_DelLine> Form_DelLine;
    std::unique_ptr<TForm_Settings> Form_Settings;
    AfterFirstFrame(&Form1, [&] {
        Form_About = std::make_unique<TForm_About>(&Form1, clock, ImageList::Header());
        Form_Pattern = std::make_unique<TForm_Pattern>(
            &Form1, clock,
            PatternWindowServices{
                Form1.Lists(), dialogs, clipboard, [&Form1] { return Form1.RunSaveSettings(); },
                [&Form1] { Form1.RunLoadSettings(); },
                [](int index) { return ImageList::Picture(index); }, ImageList::Header()});
        Form_DelLine = std::make_unique<TForm_DelLine>(
            &Form1, clock, [&Form1] { return Form1.HeaderPicture(); }, Form1.Memo1->Model(),
            dialogs);
        Form_Settings =
            std::make_unique<TForm_Settings>(&Form1, clock, Form1.Settings(), Form1.Lists(),
                                             dialogs, [&Form1] { return Form1.HeaderPicture(); });
        Form1.SetWindows(Form_About.get(), Form_Pattern.get(), Form_DelLine.get(),
                         Form_Settings.get());
    });

    // A log-off asks the window to close like any other request: the split animation runs and
    // the program ends a second later.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &Form1,
                     [&Form1](QSessionManager&) { Form1.close(); });
    ReportFirstFrame(&Form1);
    Form1.show();
    return QApplication::exec();
}
