#pragma once
#include "platform/CuePlayer.h"

#include <QStringList>

// Records the cues a command asked for, in order, whatever the sound switch says.
class FakeCuePlayer : public CuePlayer {
public:
    void PlaySoundCue(std::string_view cue) const override {
        played.append(QString::fromLatin1(cue.data(), static_cast<qsizetype>(cue.size())));
    }
    mutable QStringList played;
};
