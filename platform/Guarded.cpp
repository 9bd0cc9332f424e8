#include "platform/Guarded.h"

#include "platform/Dialogs.h"
#include "platform/FileError.h"

#include <new>

bool RunGuarded(Dialogs& dialogs, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const FileError& e) {
        dialogs.ShowError(e.Report());
    } catch (const std::bad_alloc&) {
        dialogs.ShowError(kOutOfMemoryMessage);
    }
    return false;
}
