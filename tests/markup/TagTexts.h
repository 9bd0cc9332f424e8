#pragma once
#include "editor/TextModel.h"

#include <random>
#include <vector>

// What the tests of the tag index and of the tag check share: random texts of tags, the lines of
// a part joined as the editor's callers cut them out, and a random edit as a player makes one.
namespace TagTexts {

template <size_t N> Text Random(std::mt19937& rng, int tokens, const char* const (&pieces)[N]) {
    std::uniform_int_distribution<size_t> pick(0, N - 1);
    Text out;
    for (int i = 0; i < tokens; ++i)
        out += pieces[pick(rng)];
    return out;
}

// The lines from `first` to `last` joined by CR LF; where each starts, when asked.
inline Text Lines(const TextModel& model, int64_t first, int64_t last,
                  std::vector<size_t>* starts = nullptr) {
    Text out;
    for (int64_t l = first; l <= last; ++l) {
        out += l > first ? "\r\n" : "";
        if (starts)
            starts->push_back(out.size());
        out += model.Lines().Line(l);
    }
    return out;
}

// A caret somewhere, perhaps a selection, then a piece typed over it (or a deletion).
template <class Piece> void RandomEdit(TextModel& model, std::mt19937& rng, Piece&& piece) {
    std::uniform_int_distribution<int64_t> line(0, model.LineCount() - 1);
    model.MoveCaret({line(rng), static_cast<int64_t>(rng() % 8)}, false);
    if (rng() % 2)
        model.MoveCaret({line(rng), static_cast<int64_t>(rng() % 8)}, true);
    if (rng() % 5 == 0)
        model.DeleteSelection() || model.Backspace();
    else
        model.Paste(piece(static_cast<int>(rng() % 6)));
}

} // namespace TagTexts
