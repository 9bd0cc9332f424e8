#pragma once
#include "platform/Text.h"

#include <QString>
#include <cstdint>
#include <vector>

// A decorated text cut into messages the game takes: each part at most `limit` characters as
// the game counts them (a line break is two), the tags open at a cut closed at the end of the
// part (latest first) and opened again at the start of the next (in their order), so that every
// part is balanced and every letter keeps its look.
namespace MessageSplit {

struct Options {
    int64_t limit = 451;
    // "(1/3)" after each part, counted in.
    bool numbered = false;
    // Written before each part (a header the player types), counted in.
    Text prefix;
};

struct Part {
    Text text;          // what is sent: prefix, tags reopened, the piece, tags closed, number
    int64_t from = 0;   // the piece of the source, from..to (the cut's blanks left out)
    int64_t to = 0;
    int64_t Length() const { return static_cast<int64_t>(text.size()); }
};

struct Result {
    std::vector<Part> parts;
    // Why no cut could be made (a limit smaller than the tags to reopen); empty when done.
    QString error;
};

// Cuts are made, by preference, at an empty line, at a line break, after the end of a sentence
// (. ! ? …), at a space, and inside a word only when a word alone is longer than a part may be;
// never inside a tag, a smiley code or a %…% placeholder.
Result Split(TextView text, const Options& options);

} // namespace MessageSplit
