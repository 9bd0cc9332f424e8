#include "platform/AlsaSoundPlayer.h"
#include "platform/ParametersFolder.h"
#include "app/Unit_Settings.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);
    AlsaSoundPlayer player;
    Settings settings(ParametersFolder::BesideExecutable(), player);
    settings.PlaySoundCue(QStringLiteral("RUN"));
    QLabel label(QStringLiteral("Ornivo"));
    label.resize(753, 536);
    label.show();
    return app.exec();
}
