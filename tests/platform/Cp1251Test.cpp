/*
 * Checks case mapping, Unicode conversion and case-blind comparison of code page 1251 text, with
 * the letters written as raw byte escapes. A table of pairs pins down the single-byte functions.
 * The random whole-text test then takes those functions as its reference, so a mistake they share
 * with the block mapping would show in the table test and not there. The tests share no changing
 * state and can run in any order.
 */
#include "platform/Cp1251.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Every capital/small pair of the code page, as {capital, small}.
struct CasePair {
    const char* name;
    unsigned char upper;
    unsigned char lower;
};

// The Latin and Russian alphabets stand here by their first and last letters, as capital and small
// lie 0x20 apart in both. The other pairs are listed singly because their distances differ: 0x8A
// to 0x9A is 0x10, 0xA1 to 0xA2 is 1, 0xA3 to 0xBC is 0x19.
const CasePair kPairs[] = {
    {"A", 'A', 'a'},        {"Z", 'Z', 'z'},     {"A_cyr", 0xC0, 0xE0}, {"Ya", 0xDF, 0xFF},
    {"Yo", 0xA8, 0xB8},     {"Dje", 0x80, 0x90}, {"Gje", 0x81, 0x83},   {"Lje", 0x8A, 0x9A},
    {"Nje", 0x8C, 0x9C},    {"Kje", 0x8D, 0x9D}, {"Tshe", 0x8E, 0x9E},  {"Dzhe", 0x8F, 0x9F},
    {"ShortU", 0xA1, 0xA2}, {"Je", 0xA3, 0xBC},  {"Ghe", 0xA5, 0xB4},   {"Ye", 0xAA, 0xBA},
    {"Yi", 0xAF, 0xBF},     {"I", 0xB2, 0xB3},   {"Dze", 0xBD, 0xBE},
};

TEST(Cp1251Case, EveryPairMapsBothWays) {
    for (const auto& p : kPairs) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(Cp1251::UpperChar(p.lower), p.upper);
        EXPECT_EQ(Cp1251::LowerChar(p.upper), p.lower);
        EXPECT_EQ(Cp1251::UpperChar(p.upper), p.upper);
        EXPECT_EQ(Cp1251::LowerChar(p.lower), p.lower);
        EXPECT_TRUE(Cp1251::IsLetter(p.upper));
    }
}

TEST(Cp1251Case, NonLettersStayAndLengthsKeep) {
    int letters = 0;
    for (int b = 0; b < 256; ++b)
        letters += Cp1251::IsLetter(static_cast<unsigned char>(b));
    // 26 + 26 Latin, 32 + 32 Russian, 15 further pairs.
    EXPECT_EQ(letters, 52 + 64 + 30);
    // '[' comes right after 'Z', and the high bytes lie among the scattered letters, so a mapping
    // over too wide a range would move them.
    for (int b : {int('0'), int('['), 0xB5 /* micro */, 0xB9 /* No */, 0x98, 0xA0, 0xB6})
        EXPECT_EQ(Cp1251::UpperChar(static_cast<unsigned char>(b)), b) << b;
    const Text mixed = "Abc \xC0\xE1\xE2 \xA8\xB8 123 [b]";
    EXPECT_EQ(Cp1251::Upper(mixed), "ABC \xC0\xC1\xC2 \xA8\xA8 123 [B]");
    EXPECT_EQ(Cp1251::Lower(mixed), "abc \xE0\xE1\xE2 \xB8\xB8 123 [b]");
    // The length is passed because a plain literal would end at the zero byte; the mapping must go
    // on past it.
    const Text withNul("a\0b", 3);
    EXPECT_EQ(Cp1251::Upper(withNul), Text("A\0B", 3));
}

TEST(Cp1251Case, WholeTextsMapAsEveryByteDoes) {
    // Every byte at every offset of sixteen-byte blocks, with and without bytes of the further
    // pairs (0x80-0xBF) in the same block, so both ways of mapping a block are compared.
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        // Lengths run from 0 to 99, so empty texts and tails shorter than a block can occur too.
        Text text(static_cast<size_t>(random() % 100), '\0');
        const bool plainOnly = round % 2 == 0;
        for (char& c : text) {
            unsigned b = random() % 256;
            // Moves 0x80-0xBF up to 0xC0-0xFF: 0x85 becomes 0xC5. Even rounds thus hold no byte of
            // the further pairs.
            if (plainOnly && (b & 0xC0) == 0x80)
                b ^= 0x40;
            c = static_cast<char>(b);
        }
        const Text upper = Cp1251::Upper(text), lower = Cp1251::Lower(text),
                   swapped = Cp1251::SwapCase(text);
        for (size_t i = 0; i < text.size(); ++i) {
            const auto b = static_cast<unsigned char>(text[i]);
            ASSERT_EQ(static_cast<unsigned char>(upper[i]), Cp1251::UpperChar(b)) << int(b);
            ASSERT_EQ(static_cast<unsigned char>(lower[i]), Cp1251::LowerChar(b)) << int(b);
            ASSERT_EQ(static_cast<unsigned char>(swapped[i]),
                      Cp1251::IsUpper(b) ? Cp1251::LowerChar(b) : Cp1251::UpperChar(b))
                << int(b);
        }
    }
}

TEST(Cp1251Convert, EveryByteSurvivesUnicode) {
    Text all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString unicode = Cp1251::ToUnicode(all);
    // One UTF-16 unit per byte, which lets the checks below use the byte value as the index.
    ASSERT_EQ(unicode.size(), 256);
    EXPECT_EQ(Cp1251::FromUnicode(unicode), all);
    EXPECT_EQ(unicode[0xC0], QChar(0x0410));
    EXPECT_EQ(unicode[0xA8], QChar(0x0401));
    EXPECT_EQ(unicode[0xB9], QChar(0x2116));
    EXPECT_EQ(unicode[0x88], QChar(0x20AC));
}

TEST(Cp1251Convert, UnmappableBecomesQuestionMark) {
    // Greek alpha, a CJK character and an emoji (one surrogate pair = one '?').
    EXPECT_EQ(Cp1251::FromUnicode(QString::fromUtf8("a\xCE\xB1\xE4\xB8\xAD\xF0\x9F\x98\x80z")),
              "a???z");
    EXPECT_EQ(Cp1251::FromUtf8("\xD0\x9F\xD1\x80\xD0\xB8"), "\xCF\xF0\xE8"); // При
}

TEST(Cp1251Compare, EqualityIgnoresCaseOfBothAlphabets) {
    EXPECT_TRUE(Cp1251::EqualIgnoreCase("\xC2\xE0\xF1\xFF", "\xC2\xC0\xD1\xDF")); // Вася, ВАСЯ
    EXPECT_TRUE(Cp1251::EqualIgnoreCase("Nick", "nICK"));
    EXPECT_FALSE(Cp1251::EqualIgnoreCase("\xC5", "\xA8")); // Е is not Ё
    EXPECT_FALSE(Cp1251::EqualIgnoreCase("ab", "abc"));
}

// Byte values alone would give another order: '[' is 0x5B, above '9' at 0x39, and small yo is
// 0xB8, below the whole Russian run, yet it sorts between 0xC5 and 0xE6.
TEST(Cp1251Compare, OrderIsPunctuationDigitsLatinCyrillic) {
    // Each row sorts strictly before the next.
    const Text ordered[] = {
        "\t", " ",    "!",    "[b]",  "0",    "9",    "a",    "B",
        "z",  "\xC0", "\xE1", "\xC5", "\xB8", "\xE6", "\xDF",
    };
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(Cp1251::CompareIgnoreCase(ordered[i], ordered[i + 1]), 0);
        EXPECT_GT(Cp1251::CompareIgnoreCase(ordered[i + 1], ordered[i]), 0);
    }
    EXPECT_EQ(Cp1251::CompareIgnoreCase("\xC2\xE0\xF1\xFF", "\xC2\xC0\xD1\xDF"), 0);
    EXPECT_LT(Cp1251::CompareIgnoreCase("ab", "abc"), 0);
    // The first letters decide before the lengths do.
    EXPECT_LT(Cp1251::CompareIgnoreCase("\xB8\xE6", "\xE6"), 0); // ёж before ж
}

} // namespace
