#include "features/tagcheck/LongLineTags.h"

#include <gtest/gtest.h>
#include <random>

namespace long_line_tags_test {

std::vector<std::pair<int64_t, size_t>> TagsOf(const LongLineTags& tags) {
    std::vector<std::pair<int64_t, size_t>> out;
    tags.ForEach([&](int64_t col, size_t length) { out.emplace_back(col, length); });
    return out;
}

// Followed through random edits, the tags and what the line leaves unpaired are always those
// of the line read afresh: the chunks, their bases and their summaries never drift. The line is
// handed over as the store holds it while typing goes on: in two parts, cut where the edit
// ended (now and then elsewhere, or not at all), so tags reach over the cut.
TEST(LongLineTags, FollowingEditsAgreesWithReadingTheLineAfresh) {
    std::mt19937 rng(45);
    static const char* const kPieces[] = {
        "[b]", "[/b]", "[red]", "[/RED]", "[darkOliveGreen]", "[/darkOliveGreen]", "x", "yy ",
        "[",   "]",    "/",     "b"};
    auto piece = [&] {
        return Text(kPieces[std::uniform_int_distribution<size_t>(0, std::size(kPieces) - 1)(rng)]);
    };
    Text line;
    while (line.size() < 200000)
        line += piece();
    LongLineTags tags(line);
    for (int n = 0; n < 400; ++n) {
        const auto col =
            std::uniform_int_distribution<int64_t>(0, static_cast<int64_t>(line.size()))(rng);
        const auto removed =
            std::min<int64_t>(std::uniform_int_distribution<int64_t>(0, n % 7 == 0 ? 3000 : 6)(rng),
                              static_cast<int64_t>(line.size()) - col);
        Text inserted;
        for (int k = std::uniform_int_distribution<int>(0, 3)(rng); k > 0; --k)
            inserted += piece();
        // Now and then a piece of a tag, which may make or break one with its neighbours.
        if (n % 5 == 0)
            inserted = inserted.substr(0, inserted.size() / 2);
        line.replace(static_cast<size_t>(col), static_cast<size_t>(removed), inserted);
        TextEdit edit;
        edit.col = col;
        edit.removed = removed;
        edit.inserted = static_cast<int64_t>(inserted.size());
        const TextView all(line);
        const auto cut = static_cast<size_t>(
            n % 4 == 3
                ? std::uniform_int_distribution<int64_t>(0, static_cast<int64_t>(line.size()))(rng)
                : col + edit.inserted);
        tags.Follow(n % 9 == 0 ? LineStore::LineView{all, {}}
                               : LineStore::LineView{all.substr(0, cut), all.substr(cut)},
                    edit);
        const LongLineTags fresh(line);
        ASSERT_EQ(TagsOf(tags), TagsOf(fresh)) << "edit " << n;
        ASSERT_EQ(tags.Count(), fresh.Count());
        ASSERT_EQ(tags.Unpaired(), fresh.Unpaired()) << "edit " << n;
    }
}

TEST(LongLineTags, WhatTheLineLeavesOpenAndCloses) {
    const LongLineTags tags("[/i]a[b]x[/b][red]y[B]z[/u]");
    EXPECT_EQ(tags.Unpaired(), "[/i][/u][red][B]") << "closings first, then openings, as written";
    EXPECT_EQ(tags.Count(), 6u);
}

} // namespace long_line_tags_test
