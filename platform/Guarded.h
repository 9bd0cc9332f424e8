#pragma once
#include <QString>
#include <functional>

class Dialogs;

// The message when a command runs out of memory: the command is abandoned, the text and the
// program carry on.
inline const QString kOutOfMemoryMessage = QStringLiteral("Недостаточно памяти: действие не выполнено.");

// Runs one step of a handler at an event boundary: a file error (FileError) or a lack of
// memory is shown in the standard error box and ends the step there, and what it had done
// stays done. False when the step did not run to its end.
bool RunGuarded(Dialogs& dialogs, const std::function<void()>& step);
