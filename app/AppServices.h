#pragma once
#include "platform/ParametersFolder.h"

#include <QString>

class AnimationClock;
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
};
