/*
 * Pins down how typed text meets a list of entries: where the word before the caret starts, which
 * entries match it, when two entries count as one, and how repeats go. Matching folds the case of
 * Latin letters only, while equality folds Cyrillic letters too.
 */
#include "lists/QuickLists.h"

#include <gtest/gtest.h>

namespace {

using namespace QuickLists;

TEST(QuickLists, TheWordRunsBackToABlankAControlCharacterOrOneOfTheEnds) {
    const std::pair<Text, int64_t> cases[] = {
        {"hello wor", 6}, {"[b]", 3}, {"a(b", 2}, {"x.y", 2}, {"a\tb", 2},
        {"(", 1},         {"", 0},    {"abc", 0}, {"a]", 2},  {"\x01z", 1},
    };
    for (const auto& [line, start] : cases)
        EXPECT_EQ(WordStart(line, static_cast<int64_t>(line.size())), start) << line;
    EXPECT_EQ(WordStart("one two", 2), 0) << "back from the caret, not from the line's end";
    EXPECT_EQ(WordStart("ab", 9), 0) << "a caret past the end counts from the end";
}

TEST(QuickLists, LatinLettersMatchInEitherCaseEverythingElseExactly) {
    // «Вася», «ВАСЯ», «Vasya», «vasya», "x"
    const std::vector<Text> entries = {"\xC2\xE0\xF1\xFF", "\xC2\xC0\xD1\xDF", "Vasya", "vasya",
                                       "x"};
    // Entry 1 starts with C2 C0, the same two letters with the second a capital, so it stays out.
    EXPECT_EQ(Filter(entries, "\xC2\xE0"), std::vector<int>{0}); // «Ва»
    EXPECT_EQ(Filter(entries, "VA"), (std::vector<int>{2, 3}));
    EXPECT_EQ(Filter(entries, ""), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Filter(entries, "vasyaa"), std::vector<int>{});
    // The two brackets differ by 0x20, just as a Latin letter's cases do, so folding by that bit
    // alone would match them.
    EXPECT_FALSE(Offers("[x", "{x")) << "only letters ignore case";
}

TEST(QuickLists, EqualityIgnoresTheCaseOfBothAlphabets) {
    EXPECT_TRUE(Equal("\xC2\xE0\xF1\xFF", "\xC2\xC0\xD1\xDF"));
    EXPECT_TRUE(Equal("Abc", "aBC"));
    EXPECT_FALSE(Equal("abc", "abd"));
    EXPECT_EQ(FindEqual({"x", "\xC2\xC0\xD1\xDF"}, "\xC2\xE0\xF1\xFF"), 1u);
}

TEST(QuickLists, RepeatsGoAndTheListIsSorted) {
    // The spelling met first survives: b stands before B, and A before a.
    EXPECT_EQ(WithoutRepeats({"b", "A", "a", "B", "c"}), (std::vector<Text>{"A", "b", "c"}));
    EXPECT_EQ(WithoutRepeats({"c", "b", "a"}), (std::vector<Text>{"a", "b", "c"}));
    EXPECT_EQ(WithoutRepeats({}), std::vector<Text>{});
    // A hundred thousand entries are sorted in one go, not inserted one by one.
    std::vector<Text> many;
    // Each text comes twice, 50000 places apart.
    for (int i = 0; i < 100000; ++i)
        many.push_back("entry " + std::to_string(i % 50000));
    EXPECT_EQ(WithoutRepeats(many).size(), 50000u);
}

} // namespace
