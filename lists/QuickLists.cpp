/*
 * Finds the word being completed, picks the entries that begin with it, and compares entries for
 * repeats. Offering ignores case for Latin letters only, while equality leaves the comparison to
 * Cp1251, so the two can disagree on the same pair.
 */
#include "lists/QuickLists.h"

#include "platform/Cp1251.h"

#include <algorithm>

namespace QuickLists {

// Without the unsigned cast, bytes from 128 up could turn negative and count as control
// characters.
bool EndsWord(char c) {
    return static_cast<unsigned char>(c) <= 32 || kWordEnds.find(c) != TextView::npos;
}

// In "say (hel" with the caret at 8 it steps back to 5, just after the bracket.
int64_t WordStart(TextView line, int64_t caretColumn) {
    int64_t start = std::clamp<int64_t>(caretColumn, 0, static_cast<int64_t>(line.size()));
    while (start > 0 && !EndsWord(line[static_cast<size_t>(start - 1)]))
        --start;
    return start;
}

bool Offers(TextView entry, TextView word) {
    if (entry.size() < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        const auto a = static_cast<unsigned char>(entry[i]);
        const auto b = static_cast<unsigned char>(word[i]);
        if (a == b)
            continue;
        // Setting bit 0x20 folds 'H' (0x48) to 'h' (0x68). The letter test is needed because the
        // same bit would also make '[' equal '{'.
        const bool latin = (a | 0x20) >= 'a' && (a | 0x20) <= 'z';
        if (!latin || (a | 0x20) != (b | 0x20))
            return false;
    }
    return true;
}

std::vector<int> Filter(const std::vector<Text>& entries, TextView word) {
    std::vector<int> offered;
    for (size_t i = 0; i < entries.size(); ++i)
        if (Offers(entries[i], word))
            offered.push_back(static_cast<int>(i));
    return offered;
}

bool Equal(TextView a, TextView b) {
    return Cp1251::CompareIgnoreCase(a, b) == 0;
}

std::optional<size_t> FindEqual(const std::vector<Text>& entries, TextView text) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (Equal(entries[i], text))
            return i;
    return std::nullopt;
}

// Equal entries end up adjacent, so comparing with the last one kept is enough: {"b", "A", "a"}
// gives {"A", "b"}.
std::vector<Text> WithoutRepeats(const std::vector<Text>& entries) {
    // A stable sort keeps each group of equal entries in list order: its first is kept.
    std::vector<const Text*> order;
    order.reserve(entries.size());
    for (const Text& e : entries)
        order.push_back(&e);
    std::stable_sort(order.begin(), order.end(), [](const Text* a, const Text* b) {
        return Cp1251::CompareIgnoreCase(*a, *b) < 0;
    });
    std::vector<Text> kept;
    kept.reserve(order.size());
    for (const Text* e : order)
        if (kept.empty() || !Equal(kept.back(), *e))
            kept.push_back(*e);
    return kept;
}

} // namespace QuickLists
