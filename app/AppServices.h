#pragma once
#include "platform/ParametersFolder.h"

#include <QString>
#include <functional>
#include <memory>

class AnimationClock;
class SpellChecker;
class Clipboard;
class Dialogs;
class SoundPlayer;

// What the windows need from outside: the parameters folder and the side effects. The program
// passes the real ones; tests pass fakes and a temporary folder.
struct AppServices {
    ParametersFolder folder;
    SoundPlayer& sound;
    Dialogs& dialogs;
    Clipboard& clipboard;
    AnimationClock& clock; // every fade, slide and the split close step by it
    QString
        instanceFolder; // where the single-instance guard lives; empty: the user's runtime folder
    // Makes the spelling checker (it reads the dictionaries: run off the window's thread);
    // none: no spelling check.
    std::function<std::unique_ptr<SpellChecker>()> spellChecker = {};
};
