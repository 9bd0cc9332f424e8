#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class Dialogs;

// The message when a command runs out of memory: the command is abandoned, the text and the
// program carry on.
inline const QString kOutOfMemoryMessage =
    QStringLiteral("Недостаточно памяти: действие не выполнено.");

// Runs steps of handlers at an event boundary: a file error (FileError) or a lack of memory is
// shown in the standard error box and ends the step there, and what it had done stays done.
// While held (the main window's start, before it is on screen) each different message is kept
// instead, and shown once, together, on release.
class ErrorGuard {
public:
    explicit ErrorGuard(Dialogs& dialogs) : m_dialogs(dialogs) {}

    // False when the step did not run to its end.
    bool Run(const std::function<void()>& step);
    void Show(const QString& message);
    void Hold() { m_holding = true; }
    void Release();

private:
    Dialogs& m_dialogs;
    bool m_holding = false;
    QStringList m_held;
};

// One step with its errors shown at once.
bool RunGuarded(Dialogs& dialogs, const std::function<void()>& step);
