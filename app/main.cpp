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
#include "platform/FileIo.h"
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
#include <unistd.h>

namespace {

const char kUsage[] =
    "Использование: ornivo [ФАЙЛ]\n"
    "Редактор сообщений для онлайн-игры: теги [b], [i], [u] и цветов, чередование цветов,\n"
    "нумерация строк, смайлы, шаблоны и ники.\n"
    "\n"
    "  ФАЙЛ        открыть этот файл при запуске; если программа уже запущена,\n"
    "              файл откроется в ней\n"
    "  --help      показать эту справку и выйти\n"
    "  --version   показать версию и выйти\n"
    "\n"
    "Настройки, списки и история текстов хранятся в папке parameters рядом с программой\n"
    "или в ~/.local/share/ornivo/parameters.\n";

// The file named on the command line, as the file system names it (a name from Windows in
// code page 1251 keeps its bytes), made absolute; empty for none.
QString FileArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        QByteArray arg(argv[i]);
        if (arg == "--" && i + 1 < argc)
            arg = argv[i + 1];
        else if (arg.startsWith('-'))
            continue;
        if (!arg.startsWith('/')) {
            char here[4096];
            if (::getcwd(here, sizeof here))
                arg = QByteArray(here) + '/' + arg;
        }
        return FileIo::PathFromNative(arg);
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    // Answered before any window system is asked for: it works on a console and in scripts.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("ornivo %s\n", ORNIVO_VERSION);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    KeepFreedMemoryForReuse();
    StartReadingFonts();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ornivo"));
    ImageList::StartReadingHeader();
    // Whatever way main ends, the reading is over before the application is.
    struct HeaderRead {
        ~HeaderRead() { ImageList::FinishReadingHeader(); }
    } headerRead;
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
    // Where the first font is asked for: as late as may be, for fontconfig's start to finish
    // on the other core meanwhile.
    InstallFontSubstitutes();
    TForm1 Form1(AppServices{folder, player, dialogs, clipboard, clock, {}, [] {
                                 return std::make_unique<SpellChecker>();
                             }});
    const QString file = FileArgument(argc, argv);
    if (Form1.TerminationRequested()) {
        // Another instance runs: a file goes to it, and this one ends as designed.
        if (!file.isEmpty() && !Form1.OpenFromCommandLine(file))
            std::fputs("ornivo: запущенная программа не отвечает, файл не передан\n", stderr);
        return 0;
    }
    dialogs.SetParent(&Form1);
    // Set once the window is made, before it shows: the icon has been read on the other core
    // meanwhile.
    QApplication::setWindowIcon(ImageList::WindowIcon());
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
    if (!file.isEmpty())
        Form1.OpenFromCommandLine(file);
    return QApplication::exec();
}
