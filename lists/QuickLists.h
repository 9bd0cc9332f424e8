#pragma once
#include "platform/Text.h"

#include <cstdint>
#include <optional>
#include <vector>

// The template and nickname lists: what their pop-ups offer, how entries compare, and the
// removal of repeated entries.
namespace QuickLists {

// The characters that end the word being completed, besides blanks and control characters.
inline constexpr TextView kWordEnds = "()[]. ";

bool EndsWord(char c);
// Where the word being completed starts: back from the caret to just after the nearest blank,
// control character or one of "()[]. " on the caret's line.
int64_t WordStart(TextView line, int64_t caretColumn);
// An entry offered for a word begins with it: Latin letters of either case, every other
// character exactly as typed (so "Ва" offers "Вася" but not "ВАСЯ").
bool Offers(TextView entry, TextView word);
// The indexes of the entries offered for a word, in list order.
std::vector<int> Filter(const std::vector<Text>& entries, TextView word);

// Two entries are equal when they compare equal letter case aside (Latin and Cyrillic).
bool Equal(TextView a, TextView b);
// The index of an entry equal to `text`, if any.
std::optional<size_t> FindEqual(const std::vector<Text>& entries, TextView text);
// The entries sorted letter case aside, the first of each group of equal ones kept as it is.
std::vector<Text> WithoutRepeats(const std::vector<Text>& entries);

} // namespace QuickLists
