#pragma once
#include <QString>

// The folder `parameters` beside the executable, where every file of the program lives. It is
// passed in, so tests work on a temporary folder.
class ParametersFolder {
public:
    explicit ParametersFolder(QString folder) : m_folder(std::move(folder)) {}
    static ParametersFolder BesideExecutable();

    const QString& Folder() const { return m_folder; }
    QString File(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

private:
    QString m_folder;
};
