#pragma once
#include "platform/SoundPlayer.h"

#include <QStringList>

// Records the cues in the order they were asked for.
class FakeSoundPlayer : public SoundPlayer {
public:
    void Play(const QString& cueName) override { played.append(cueName); }
    QStringList played;
};
