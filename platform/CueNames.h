#pragma once
#include <array>
#include <string_view>

// The sound cues, named as the resources that hold them ("SHHOWW" is a cue of its own beside
// "SHOW"). Commands, windows and the cue generator all use these names.
namespace Cue {

inline constexpr std::string_view RUN = "RUN";
inline constexpr std::string_view SELECT = "SELECT";
inline constexpr std::string_view SELECT1 = "SELECT1";
inline constexpr std::string_view SHOW = "SHOW";
inline constexpr std::string_view SHHOWW = "SHHOWW";
inline constexpr std::string_view BACK = "BACK";
inline constexpr std::string_view MESSAGE = "MESSAGE";
inline constexpr std::string_view OPEN = "OPEN";

inline constexpr std::array kAll = {RUN, SELECT, SELECT1, SHOW, SHHOWW, BACK, MESSAGE, OPEN};

} // namespace Cue
