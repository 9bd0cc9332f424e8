#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One replacement in the text, as it was applied: at `offset` (line breaks counting two),
// `removed` characters gave way to `inserted` ones. `line` and `col` give where it starts;
// the break counts say how many line breaks went and came, so that a listener can tell an
// edit inside one line from one that moves the lines below.
struct TextEdit {
    int64_t offset = 0;
    int64_t removed = 0;
    int64_t inserted = 0;
    int64_t line = 0;
    int64_t col = 0;
    int64_t removedBreaks = 0;
    int64_t insertedBreaks = 0;
    // What was removed, when it was a few kilobytes at most (a keystroke's deletion), for whoever
    // tells of it; empty otherwise.
    std::string removedText;
    // Only the letters' case changed: every byte kept its place, no line break came or went,
    // and no game tag was made, lost or moved (tag names are read without regard to case).
    bool lettersOnly = false;
    // Every line the edit touched is still a line of its own, in the same order, holding the same
    // game tags in the same order; only their columns may have moved (blanks trimmed at the
    // lines' ends). Lines it added (or, undone, took away) are empty and follow the last line it
    // touched.
    bool tagsKept = false;
};

// What one operation of the model changed, told once to every listener when it is done.
// Edits are listed in the order they were applied, each against the text as it stood then.
struct ModelChange {
    std::vector<TextEdit> edits;
    // The whole text was replaced (a load or a new text): the edits say nothing finer.
    bool reset = false;
    bool options = false;
    bool TextChanged() const { return reset || !edits.empty(); }
};
