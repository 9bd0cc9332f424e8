#pragma once
#include <cstdint>
#include <vector>

// The game's message limits the "количество символов" entries name, and what the text does
// against them. Characters are counted as the editor counts offsets: a line break is two.
struct CharacterLimit {
    int64_t limit;
    const char* label; // UTF-8, as the count shows it
};

inline constexpr CharacterLimit kGiftLimit{201, "подарок"};
inline constexpr CharacterLimit kForumLimit{4096, "топик"};
inline constexpr CharacterLimit kChatLimit{451, "чат"};

struct CountState {
    int64_t total = 0;
    int64_t selected = 0;
    std::vector<CharacterLimit> checked; // the checked limits, smallest first
    bool marksHidden = false;            // "без ограничений" is checked
    // Where the characters beyond the smallest checked limit start, or -1 for none to mark.
    int64_t OverflowFrom() const {
        if (marksHidden || checked.empty() || total <= checked.front().limit)
            return -1;
        return checked.front().limit;
    }
};
