#include "platform/Guarded.h"

#include "platform/Dialogs.h"
#include "platform/FileError.h"

#include <new>

bool ErrorGuard::Run(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const FileError& e) {
        Show(e.Report());
    } catch (const std::bad_alloc&) {
        Show(kOutOfMemoryMessage);
    }
    return false;
}

void ErrorGuard::Show(const QString& message) {
    // At start-up the settings are loaded three times, each placing the window: a broken
    // settings file would show the same box three times, before the window is even there.
    if (!m_holding)
        m_dialogs.ShowError(message);
    else if (!m_held.contains(message))
        m_held.append(message);
}

void ErrorGuard::Release() {
    m_holding = false;
    if (!m_held.isEmpty())
        m_dialogs.ShowError(m_held.join(QStringLiteral("\n\n")));
    m_held.clear();
}

bool RunGuarded(Dialogs& dialogs, const std::function<void()>& step) {
    return ErrorGuard(dialogs).Run(step);
}
