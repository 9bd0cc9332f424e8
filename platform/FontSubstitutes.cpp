#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <dlfcn.h>
#include <system_error>
#include <thread>

namespace {

struct Twin {
    const char* designed;
    const char* installed;
};
const Twin kTwins[] = {{"MS Sans Serif", "Liberation Sans"},
                       {"Tahoma", "Liberation Sans"},
                       {"Arial", "Liberation Sans"},
                       {"Courier New", "Liberation Mono"},
                       {"Times New Roman", "Liberation Serif"}};

// The thread of StartReadingFonts, waited for before the toolkit asks fontconfig anything, and at
// the latest when the program ends.
struct FontReading {
    std::thread thread;
    void Wait() {
        if (thread.joinable())
            thread.join();
    }
    ~FontReading() { Wait(); }
};
FontReading& Reading() {
    static FontReading reading;
    return reading;
}

bool Installed(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

} // namespace

void StartReadingFonts() {
    // The toolkit's own fontconfig, already loaded with it: nothing new is linked or loaded.
    void* fontconfig = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!fontconfig)
        return;
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(fontconfig, "FcInit"));
    if (!init)
        return;
    try {
        Reading().thread = std::thread([init] { init(); });
    } catch (const std::system_error&) {
        // No thread to be had: the toolkit starts fontconfig itself.
    }
}

void InstallFontSubstitutes() {
    Reading().Wait();
    if (!Installed(QStringLiteral("Liberation Sans")))
        return;
    for (const char* family : {"MS Sans Serif", "Tahoma"})
        QFont::insertSubstitution(QString::fromLatin1(family), QStringLiteral("Liberation Sans"));
}

QString DrawnFamily(const QString& family) {
    for (const Twin& twin : kTwins) {
        if (family.compare(QLatin1String(twin.designed), Qt::CaseInsensitive) != 0)
            continue;
        const QString installed = QString::fromLatin1(twin.installed);
        return !Installed(family) && Installed(installed) ? installed : family;
    }
    return family;
}
