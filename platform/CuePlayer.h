#pragma once
#include <string_view>

// Plays a sound cue when sound effects are on. Commands reach the cues through this, so that
// a test can record them without a window.
class CuePlayer {
public:
    virtual ~CuePlayer() = default;
    virtual void PlaySoundCue(std::string_view cue) const = 0;
};
