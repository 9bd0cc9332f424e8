#include "platform/ParametersFolder.h"

#include <QCoreApplication>

ParametersFolder ParametersFolder::BesideExecutable() {
    return ParametersFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/parameters"));
}
