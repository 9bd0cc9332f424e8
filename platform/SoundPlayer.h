#pragma once
#include <QString>

// Plays a named cue without waiting for it; a new cue cuts off the one still playing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(const QString& cueName) = 0;
};
