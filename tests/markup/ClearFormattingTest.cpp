#include "markup/ClearFormatting.h"
#include "FakeCuePlayer.h"
#include "editor/TextModel.h"
#include "markup/Palette.h"
#include "platform/Cp1251.h"

#include <gtest/gtest.h>
#include <random>
#include <tuple>

namespace {

struct ReplaceCase {
    Text text, pattern, replacement, result;
};

TEST(ReplaceAllIgnoreCase, TheExamples) {
    const ReplaceCase cases[] = {
        // «Кот и КОТ, котёнок», «кот» → «пёс»
        {"\xCA\xEE\xF2 \xE8 \xCA\xCE\xD2, \xEA\xEE\xF2\xB8\xED\xEE\xEA", "\xEA\xEE\xF2",
         "\xEF\xB8\xF1", "\xEF\xB8\xF1 \xE8 \xEF\xB8\xF1, \xEF\xB8\xF1\xB8\xED\xEE\xEA"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"aaa", "aa", "b", "ba"},
        {"x[b]y[B]", "[b]", "", "xy"},
        {"abc", "", "zz", "abc"},
        {"", "a", "b", ""},
        {"\xB8\xA8", "\xA8", "e", "ee"}, // ё and Ё are one letter in two cases
    };
    for (const ReplaceCase& c : cases)
        EXPECT_EQ(ReplaceAllIgnoreCase(c.text, c.pattern, c.replacement), c.result) << c.text;
}

TEST(ReplaceAllIgnoreCase, ALongReplacementOfARareMatchAsksForNoMoreThanItNeeds) {
    // Room for a match at every byte would be 30 GB here; one match needs 1 MB more.
    Text text(1 << 20, '.');
    text[500] = 'A';
    const Text result = ReplaceAllIgnoreCase(text, "a", Text(30000, 'r'));
    EXPECT_EQ(result.size(), text.size() - 1 + 30000);
    EXPECT_EQ(result.substr(499, 3), ".rr");
}

// Against the plain way (both sides in capitals, each match searched for from the end of the
// last): patterns of every length met at every place, overlapping runs (aa in aaaa), matches
// across the sixteen-byte windows and in the last bytes, letters with a case outside A–Z.
TEST(ReplaceAllIgnoreCase, AgreesWithThePlainSearchOnRandomTexts) {
    const auto naive = [](TextView text, TextView pattern, TextView replacement, int64_t& n) {
        const Text upperText = Cp1251::Upper(text), upperPattern = Cp1251::Upper(pattern);
        Text out;
        n = 0;
        size_t at = 0;
        for (size_t found; (found = upperText.find(upperPattern, at)) != Text::npos;) {
            out += text.substr(at, found - at);
            out += replacement;
            at = found + pattern.size();
            ++n;
        }
        return out + Text(text.substr(at));
    };
    std::mt19937 rng(251);
    const char alphabet[] = {'a', 'A', 'b', '\xE1', '\xC1', '\xB8', '\xA8', '\r', '\n', ' '};
    std::uniform_int_distribution<int> pick(0, 9), length(0, 120), patternLength(1, 5);
    for (int round = 0; round < 4000; ++round) {
        Text text(static_cast<size_t>(length(rng)), ' ');
        for (char& c : text)
            c = alphabet[pick(rng) % (round % 3 == 0 ? 3 : 10)];
        Text pattern(static_cast<size_t>(patternLength(rng)), ' ');
        for (char& c : pattern)
            c = alphabet[pick(rng) % (round % 3 == 0 ? 3 : 10)];
        int64_t count = 0, expectedCount = 0;
        const Text expected = naive(text, pattern, "<>", expectedCount);
        ASSERT_EQ(ReplaceAllIgnoreCase(text, pattern, "<>", &count), expected) << round;
        ASSERT_EQ(count, expectedCount) << round;
    }
}

TEST(ClearFormatting, TheExamples) {
    const std::pair<Text, Text> cases[] = {
        {"[b]one[/b]\r\n\r\n[red]two[/red]", "one\r\n\r\ntwo"},
        {"[RED]x[/Red] [B]y[/B]", "x y"},
        {"[purple]x[/purple][pink]x[/pink][s][url][color=red]",
         "[purple]x[/purple][pink]x[/pink][s][url][color=red]"},
        {"[ b ][red ]", "[ b ][red ]"},
        {"[b]x", "x"},
        {"[[red]b]x", "x"},
        {"[[b]b]x", "[b]x"},
        {"[[b]red]x", "[red]x"}, // red's pass ran before b's made it
        {"[lightGoldenrodYellow][/LIGHTGOLDENRODYELLOW]", ""},
        {"[[[b]", "[["},
        {"a]b[", "a]b["},
    };
    for (const auto& [text, clean] : cases) {
        EXPECT_EQ(ClearFormatting(text), clean) << text;
        EXPECT_EQ(ClearFormattingByPasses(text), clean) << text;
    }
}

// Random texts of tags, stray brackets, names near ours and line breaks: the fast cleaning
// must give exactly what the 264 passes give.
TEST(ClearFormatting, AgreesWithThePassesOnRandomTaggedTexts) {
    std::mt19937 rng(1251);
    const std::vector<Text> pieces = {
        "[", "]", "[/", "b", "B", "i", "u", "red", "RED", "blue", "white", "purple", "x", " ",
        "\r\n", "\n", "\r", "[b]", "[/b]", "[red]", "[/red]", "[i]", "[/u]", "[whiteSmoke]",
        "[/gold]", "\xCF\xF0\xE8", "[[", "]]",
        // names at and past the longest, in either case, and
        // names with a byte no name has
        "[lightGoldenrodYellow]", "[/LIGHTgoldenrodyellow]", "[lightGoldenrodYellowX]",
        "[/abcdefghijklmnopqrstuv]", "[r\xC5d]", "[@]", "[/Z]", "[/]", "[]", "whiteSmoke"};
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 3000; ++round) {
        Text text;
        for (int n = length(rng); n > 0; --n)
            text += pieces[pick(rng)];
        ASSERT_EQ(ClearFormatting(text), ClearFormattingByPasses(text)) << text;
    }
}

// Every tag of ours in a line: where, which, and how long.
std::vector<std::tuple<size_t, int, bool, size_t>> TagsOf(TextView line) {
    std::vector<std::tuple<size_t, int, bool, size_t>> out;
    for (size_t at = line.find('['); at != TextView::npos; at = line.find('[', at + 1))
        if (const RecognizedTag tag = RecognizeTag(line, at); tag.name >= 0)
            out.emplace_back(at, tag.name, tag.closing, tag.length);
    return out;
}

// An edit said to keep a line's tags keeps them, those after it moved by what it added; the
// edits that make or break a tag are never said to. Edits land everywhere: inside tag names,
// next to brackets, after the longest names.
TEST(ClearFormatting, AnEditSaidToKeepTheTagsKeepsThem) {
    struct Case {
        Text before;
        size_t col, removed;
        Text inserted;
        bool keeps;
    };
    const Case cases[] = {
        {"[b]word[/b]", 4, 0, "x", true},
        {"[b]word[/b]", 3, 0, "x", true}, // right after a tag
        {"[b]word[/b]", 7, 0, "x", true}, // right before one, which moves
        {"[b]word[/b]", 4, 2, "", true},
        {"[re]", 3, 0, "d", false}, // makes [red]
        {"[red]", 2, 1, "", false}, // breaks it
        {"[b x", 3, 0, "]", false},
        {"x[/b]", 0, 1, "[", false},
        {"[" + Text(22, 'y') + "z", 23, 0, "q", false}, // a bracket still within a tag's reach
        {"[" + Text(23, 'y') + "z", 24, 0, "q", true},  // no longer
    };
    for (const Case& c : cases) {
        Text after = c.before;
        after.replace(c.col, c.removed, c.inserted);
        EXPECT_EQ(EditKeepsTags(after, c.col, c.inserted.size(),
                                TextView(c.before).substr(c.col, c.removed)),
                  c.keeps)
            << c.before << " at " << c.col;
    }
    std::mt19937 rng(24);
    const std::vector<Text> pieces = {"[",
                                      "]",
                                      "[/",
                                      "b",
                                      "red",
                                      "x",
                                      " ",
                                      "[b]",
                                      "[/b]",
                                      "[red]",
                                      "[/red]",
                                      "[i]",
                                      "[lightGoldenrodYellow]",
                                      "[/lightGoldenrodYellow]",
                                      "lightGoldenrodYellow",
                                      "[/whiteSmoke"};
    const std::vector<Text> typed = {"", "x", "d", "]", "[", "b]", "yy", "[b]", " "};
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1), type(0, typed.size() - 1);
    int kept = 0, changed = 0;
    for (int round = 0; round < 20000; ++round) {
        Text before;
        for (int n = static_cast<int>(rng() % 12); n > 0; --n)
            before += pieces[pick(rng)];
        const size_t col = rng() % (before.size() + 1);
        const size_t removed = std::min<size_t>(rng() % 3, before.size() - col);
        const Text& inserted = typed[type(rng)];
        Text after = before;
        after.replace(col, removed, inserted);
        if (!EditKeepsTags(after, col, inserted.size(), TextView(before).substr(col, removed))) {
            changed += TagsOf(after).size() != TagsOf(before).size();
            continue;
        }
        ++kept;
        auto expected = TagsOf(before);
        for (auto& tag : expected)
            if (std::get<0>(tag) >= col)
                std::get<0>(tag) += inserted.size() - removed;
        ASSERT_EQ(TagsOf(after), expected) << before << " at " << col << " +" << inserted;
    }
    // Both answers were given often: the property was tried, not passed by saying no.
    EXPECT_GT(kept, 2000);
    EXPECT_GT(changed, 4000);
}

TEST(ClearFormatting, TheCommandLeavesTheFinalBreakAndSelectsNothing) {
    TextModel m;
    FakeCuePlayer cues;
    m.SetText("[b]one[/b]\r\n[red]two[/red]\r\nnext");
    ClearSelectionFormatting(m, cues);
    EXPECT_TRUE(cues.played.isEmpty()) << "nothing selected: nothing happens";
    m.SetSelStart(0);
    m.SetSelEnd(m.OffsetOf({2, 0}));
    ClearSelectionFormatting(m, cues);
    EXPECT_EQ(m.GetText(), "one\r\ntwo\r\nnext");
    EXPECT_FALSE(m.HasSelection());
    EXPECT_EQ(cues.played, QStringList{"SELECT"});
    m.Undo();
    EXPECT_EQ(m.GetText(), "[b]one[/b]\r\n[red]two[/red]\r\nnext");
}

} // namespace
