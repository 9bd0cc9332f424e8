#include "markup/TagCheck.h"
#include "TagTexts.h"
#include "editor/TextModel.h"
#include "markup/Palette.h"
#include "markup/TagIndex.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <random>

// Problems shown by their fields when a case fails.
void PrintTo(const TagProblem& p, std::ostream* out) {
    *out << "{at " << p.at << ", length " << p.length << ", kind " << static_cast<int>(p.kind)
         << ", name " << p.name << ", inner " << p.inner << "}";
}

namespace {

using K = TagProblemKind;
constexpr int kB = kTagNames - 3, kI = kTagNames - 2, kU = kTagNames - 1;
int Colour(std::string_view name) {
    return static_cast<int>(std::find(Palette::kNames.begin(), Palette::kNames.end(), name) -
                            Palette::kNames.begin());
}

struct Case {
    const char* text;
    std::vector<TagProblem> problems;
};

TEST(TagCheck, FindsWhatIsBrokenAndNothingElse) {
    const int red = Colour("red"), blue = Colour("blue");
    const Case cases[] = {
        {"[b]x[/b] [red]y[/red]", {}},
        {"[b][i]x[/i][/b]", {}},       // nested
        {"[B]x[/b] [Red]y[/RED]", {}}, // letter case aside
        {"[b]x", {{0, 3, K::NotClosed, kB}}},
        {"x[/red]", {{1, 6, K::NotOpened, red}}},
        {"[b][i]x[/b][/i]", {{7, 4, K::Crossed, kB, kI}}},
        {"[red][b]x[/red][/b]", {{9, 6, K::Crossed, red, kB}}},
        // The latest tag still open is named.
        {"[b][i][u]x[/b][/u][/i]", {{10, 4, K::Crossed, kB, kU}}},
        // An opening with no closing is its own problem, not a crossing of the pair around it.
        {"[b][i]x[/b]", {{3, 3, K::NotClosed, kI}}},
        // Closed twice: the second closing has nothing to close.
        {"[b]x[/b][/b]", {{8, 4, K::NotOpened, kB}}},
        // Same names nest: the inner opening takes the first closing.
        {"[b][b]x[/b]", {{0, 3, K::NotClosed, kB}}},
        // Not tags: unknown words, broken brackets, spaces.
        {"[zz] [ b] [/ b] [b [blue", {}},
        {"[[blue]b]", {{1, 6, K::NotClosed, blue}}},
        {"[/u][u]", {{0, 4, K::NotOpened, kU}, {4, 3, K::NotClosed, kU}}},
        // Across lines as anywhere else.
        {"[b]x\r\n[i]y[/b]\r\n[/i]", {{10, 4, K::Crossed, kB, kI}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindTagProblems(c.text), c.problems) << c.text;
}

TEST(TagCheck, ExplainsInRussianAndCountsWithPluralForms) {
    EXPECT_EQ(DescribeTagProblem({0, 3, K::NotClosed, kB}), "[b] не закрыт");
    EXPECT_EQ(DescribeTagProblem({0, 6, K::NotOpened, Colour("red")}), "[/red] без открывающего");
    EXPECT_EQ(DescribeTagProblem({0, 4, K::Crossed, kB, kI}),
              "[/b] закрывает [b], но внутри открыт [i]");
    EXPECT_EQ(DescribeTagProblem({0, 4, K::NotClosed, Colour("greenYellow")}),
              "[greenYellow] не закрыт");
    const std::pair<int64_t, const char*> counts[] = {
        {0, "теги: ошибок нет"},   {1, "теги: 1 ошибка"},      {2, "теги: 2 ошибки"},
        {4, "теги: 4 ошибки"},     {5, "теги: 5 ошибок"},      {11, "теги: 11 ошибок"},
        {14, "теги: 14 ошибок"},   {21, "теги: 21 ошибка"},    {22, "теги: 22 ошибки"},
        {111, "теги: 111 ошибок"}, {1001, "теги: 1001 ошибка"}};
    for (const auto& [n, text] : counts)
        EXPECT_EQ(TagProblemCountText(n), QString::fromUtf8(text)) << n;
}

// ---- an independent reference: by the definitions, slowly --------------------------------

struct RefTag {
    size_t at, length;
    int name;
    bool closing;
};

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every tag spelled out, compared at every place: slow and plain.
std::vector<RefTag> RefTags(const Text& text) {
    struct Spelled {
        std::string tag;
        int name;
        bool closing;
    };
    static const std::vector<Spelled> kAll = [] {
        std::vector<Spelled> all;
        for (int name = 0; name < kTagNames; ++name)
            for (bool closing : {false, true})
                all.push_back({(closing ? "[/" : "[") + Lower(std::string(TagNameOf(name))) + "]",
                               name, closing});
        return all;
    }();
    const std::string folded = Lower(text);
    std::vector<RefTag> out;
    for (size_t at = 0; at < text.size(); ++at)
        for (const Spelled& t : kAll)
            if (folded.compare(at, t.tag.size(), t.tag) == 0)
                out.push_back({at, t.tag.size(), t.name, t.closing});
    return out;
}

// A closing pairs with the nearest opening of its name before it that no closing between them
// took; a pair is crossed when a pair begins inside it and ends after it.
std::vector<TagProblem> RefProblems(const Text& text) {
    const std::vector<RefTag> tags = RefTags(text);
    std::vector<int64_t> partner(tags.size(), -1);
    for (size_t c = 0; c < tags.size(); ++c) {
        if (!tags[c].closing)
            continue;
        for (size_t o = c; o-- > 0;)
            if (!tags[o].closing && tags[o].name == tags[c].name && partner[o] < 0) {
                partner[o] = static_cast<int64_t>(c);
                partner[c] = static_cast<int64_t>(o);
                break;
            }
    }
    std::vector<TagProblem> out;
    for (size_t i = 0; i < tags.size(); ++i) {
        const RefTag& t = tags[i];
        if (partner[i] < 0) {
            out.push_back({t.at, t.length, t.closing ? K::NotOpened : K::NotClosed, t.name});
            continue;
        }
        if (!t.closing)
            continue;
        int64_t inner = -1;
        for (size_t o2 = static_cast<size_t>(partner[i]) + 1; o2 < i; ++o2)
            if (!tags[o2].closing && partner[o2] > static_cast<int64_t>(i))
                inner = static_cast<int64_t>(o2);
        if (inner >= 0)
            out.push_back({t.at, t.length, K::Crossed, t.name, tags[inner].name});
    }
    return out;
}

const char* const kPieces[] = {"[b]",    "[/b]",    "[i]", "[/I]", "[red]", "[/red]",
                               "[Blue]", "[/blue]", "[u]", "[/u]", "x",     "y ",
                               "[zz]",   "[",       "b]",  "\r\n", "\r\n",  "\n"};

Text RandomTagText(std::mt19937& rng, int tokens) {
    return TagTexts::Random(rng, tokens, kPieces);
}

// The whole text checked at once agrees with the reference; so does the count kept from the
// index's runs, and any part checked with the index's context, through random edits.
TEST(TagCheck, AgreesWithTheReferenceWholeByRunsAndByPartsThroughEdits) {
    std::mt19937 rng(23);
    for (int round = 0; round < 40; ++round) {
        TextModel model;
        model.SetText(RandomTagText(rng, 200));
        TagIndex index(model, nullptr, 1 + round % 4);
        for (int step = 0; step < 25; ++step) {
            // CR and LF alone break lines in the model; the reference reads the model's text.
            const Text text = model.GetText();
            const std::vector<TagProblem> expected = RefProblems(text);
            ASSERT_EQ(FindTagProblems(text), expected) << "round " << round << " step " << step;
            while (!index.ReadSome(1000)) {
            }
            ASSERT_EQ(index.ProblemCount(), static_cast<int64_t>(expected.size()))
                << "round " << round << " step " << step;
            std::uniform_int_distribution<int64_t> line(0, model.LineCount() - 1);
            int64_t first = line(rng), last = line(rng);
            if (first > last)
                std::swap(first, last);
            std::vector<size_t> starts;
            const Text part = TagTexts::Lines(model, first, last, &starts);
            // Where the part starts in the whole text: the model keeps CR LF breaks.
            std::vector<size_t> lineStarts{0};
            for (size_t at = 0; at < text.size(); ++at)
                if (text[at] == '\n' ||
                    (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')))
                    lineStarts.push_back(at + 1);
            ASSERT_EQ(static_cast<int64_t>(lineStarts.size()), model.LineCount());
            std::vector<TagProblem> inPart;
            for (TagProblem p : expected) {
                const auto l = static_cast<int64_t>(
                    std::upper_bound(lineStarts.begin(), lineStarts.end(), p.at) -
                    lineStarts.begin() - 1);
                if (l < first || l > last)
                    continue;
                p.at = starts[static_cast<size_t>(l - first)] +
                       (p.at - lineStarts[static_cast<size_t>(l)]);
                inPart.push_back(p);
            }
            ASSERT_EQ(FindTagProblems(part, index.Around(first, last)), inPart)
                << "round " << round << " step " << step << " lines " << first << ".." << last;
            TagTexts::RandomEdit(model, rng, [&](int n) { return RandomTagText(rng, n); });
        }
    }
}

// A keystroke in the middle of a long text is counted right from one run read again.
TEST(TagCheck, ACountAfterAKeystrokeReadsOneRun) {
    Text text;
    for (int i = 0; i < 40000; ++i)
        text += i % 1000 == 0 ? "[red]a[b]b[/red]c[/b]\r\n" : "[red]line[/red] [i]x[/i]\r\n";
    TextModel model;
    model.SetText(text);
    TagIndex index(model);
    while (!index.ReadSome(1000)) {
    }
    EXPECT_EQ(index.ProblemCount(), 40);
    const int64_t read = index.LinesRead();
    model.MoveCaret({20000, 0}, false);
    model.TypeText("[b]");
    EXPECT_FALSE(index.ProblemCount()) << "the edited run is not known yet";
    while (!index.ReadSome(1000)) {
    }
    EXPECT_EQ(index.ProblemCount(), 41);
    model.MoveCaret({39999, 0}, false);
    model.TypeText("[/b]");
    while (!index.ReadSome(1000)) {
    }
    // Closed 20000 lines further: the pairs between nest inside it.
    EXPECT_EQ(index.ProblemCount(), 40);
    EXPECT_LE(index.LinesRead() - read, 4 * TagIndex::kRunLines);
}

} // namespace
