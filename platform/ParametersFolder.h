#pragma once
#include <QString>

// The folder where every file of the program lives. It is passed in, so tests work on a
// temporary folder.
class ParametersFolder {
public:
    explicit ParametersFolder(QString folder) : m_folder(std::move(folder)) {}
    static ParametersFolder BesideExecutable();
    // The folder this run uses: `parameters` beside the executable when it can be written there
    // (a build folder, a per-user install, a copy on a stick); otherwise the user's own
    // `<data home>/ornivo/parameters` ($XDG_DATA_HOME, ~/.local/share by default), made at the
    // first start and given what the program's folder holds that it lacks (the shipped
    // `preview colors.txt`, and settings that a once writable folder kept). `shipped` is where
    // a system-wide install keeps its files when there is no folder beside the executable.
    static ParametersFolder Choose(const QString& beside, const QString& shipped,
                                   const QString& dataHome);
    // Choose for this program, from its executable's place and the environment.
    static ParametersFolder ForThisRun();

    const QString& Folder() const { return m_folder; }
    QString File(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

private:
    QString m_folder;
};
