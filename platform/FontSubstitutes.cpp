#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <dlfcn.h>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Twin {
    const char* designed;
    const char* installed;
    // Chosen by width over fontconfig's own choice: substituted for every font of the name.
    bool byWidth;
};
const Twin kTwins[] = {{"MS Sans Serif", "Liberation Sans", true},
                       {"Tahoma", "Liberation Sans", true},
                       {"Arial", "Liberation Sans", false},
                       {"Courier New", "Liberation Mono", false},
                       {"Times New Roman", "Liberation Serif", false}};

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

// The designed names to draw with their twin here: the families installed do not change while
// the program runs, and the toolkit makes their list anew each time it is asked for it.
const std::vector<std::pair<QString, QString>>& DrawnTwins() {
    static const std::vector<std::pair<QString, QString>> drawn = [] {
        const QStringList families = QFontDatabase::families();
        auto installed = [&](const QString& family) {
            return families.contains(family, Qt::CaseInsensitive);
        };
        std::vector<std::pair<QString, QString>> out;
        for (const Twin& twin : kTwins) {
            const QString designed = QString::fromLatin1(twin.designed);
            const QString face = QString::fromLatin1(twin.installed);
            if (!installed(designed) && installed(face))
                out.emplace_back(designed, face);
        }
        return out;
    }();
    return drawn;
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
    const QStringList families = QFontDatabase::families();
    for (const Twin& twin : kTwins)
        if (twin.byWidth && families.contains(QLatin1String(twin.installed), Qt::CaseInsensitive))
            QFont::insertSubstitution(QString::fromLatin1(twin.designed),
                                      QString::fromLatin1(twin.installed));
}

QString DrawnFamily(const QString& family) {
    for (const auto& [designed, installed] : DrawnTwins())
        if (family.compare(designed, Qt::CaseInsensitive) == 0)
            return installed;
    return family;
}
