#include "markup/TagIndex.h"
#include "TagTexts.h"
#include "editor/TextModel.h"
#include "markup/PreviewRender.h"
#include "platform/CuePlayer.h"
#include "tools/CaseConversion.h"

#include <gtest/gtest.h>
#include <random>

namespace {

Text RandomPiece(std::mt19937& rng, int tokens) {
    static const char* const kTokens[] = {"[b]",    "[/b]",    "[i]",  "[/I]", "[red]", "[/red]",
                                          "[Blue]", "[/blue]", "[u]",  "[/u]", "x",     "y ",
                                          "[zz]",   "\r\n",    "\r\n", "\n"};
    return TagTexts::Random(rng, tokens, kTokens);
}

// Any part of a text, rendered with what the index says surrounds it, looks exactly as it does
// within the whole text rendered at once; and so it stays through edits of every kind, which
// the index follows without reading the whole text again.
TEST(TagIndex, APartRendersAsItDoesWithinTheWholeTextThroughEdits) {
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        TextModel model;
        model.SetText(RandomPiece(rng, 300));
        TagIndex index(model, nullptr, 3);
        for (int step = 0; step < 30; ++step) {
            const std::vector<PreviewLine> whole = RenderPreview(model.GetText());
            ASSERT_EQ(static_cast<int64_t>(whole.size()), model.LineCount());
            std::uniform_int_distribution<int64_t> line(0, model.LineCount() - 1);
            for (int probe = 0; probe < 5; ++probe) {
                int64_t first = line(rng), last = line(rng);
                if (first > last)
                    std::swap(first, last);
                const auto part =
                    RenderPreview(TagTexts::Lines(model, first, last), index.Around(first, last));
                const std::vector<PreviewLine> expected(whole.begin() + first,
                                                        whole.begin() + last + 1);
                ASSERT_EQ(part, expected)
                    << "round " << round << " step " << step << " lines " << first << ".." << last;
            }
            // The same part asked about again, as typing inside it does: the kept answer must
            // be dropped by any edit before or after it that changes what surrounds it.
            int64_t first = line(rng), last = line(rng);
            if (first > last)
                std::swap(first, last);
            index.Around(first, last);
            TagTexts::RandomEdit(model, rng, [&](int n) { return RandomPiece(rng, n); });
            if (last < model.LineCount()) {
                const std::vector<PreviewLine> now = RenderPreview(model.GetText());
                ASSERT_EQ(
                    RenderPreview(TagTexts::Lines(model, first, last), index.Around(first, last)),
                    std::vector<PreviewLine>(now.begin() + first, now.begin() + last + 1))
                    << "asked again after an edit: round " << round << " step " << step;
            }
        }
    }
}

// A keystroke reads the lines of one run, not the text: a huge text stays fluid.
TEST(TagIndex, AnEditReadsOnlyTheRunItTouched) {
    Text text;
    for (int i = 0; i < 50000; ++i)
        text += "[red]line[/red] [b]\r\n";
    TextModel model;
    model.SetText(text);
    TagIndex index(model);
    const TagContext before = index.Around(40000, 40010);
    EXPECT_EQ(before.openBefore, std::vector<int>(40000, kTagNames - 3)) << "40000 open [b]";
    const int64_t read = index.LinesRead();
    model.MoveCaret({30000, 2}, false);
    model.TypeText("[/b]");
    const TagContext after = index.Around(40000, 40010);
    EXPECT_EQ(after.openBefore.size(), 39999u);
    EXPECT_LE(index.LinesRead() - read, 3 * TagIndex::kRunLines);
}

class SilentCues : public CuePlayer {
public:
    void PlaySoundCue(std::string_view) const override {}
};

// A case command on the whole text moves no tag: the index keeps what it knows, reads nothing
// again, and still answers as a fresh index of the new text does.
TEST(TagIndex, ACaseChangeOfTheWholeTextReadsNothingAgain) {
    Text text;
    for (int i = 0; i < 20000; ++i)
        text += i % 3 ? "[red]line[/red] [b]\r\n" : "[/B] text \xE0\xE1\r\n";
    TextModel model;
    model.SetText(text);
    TagIndex index(model);
    while (!index.ReadSome(1000)) {
    }
    ASSERT_TRUE(index.ProblemCount().has_value());
    const int64_t problems = *index.ProblemCount();
    int64_t read = index.LinesRead();
    for (auto command : {SelectionToUpper, SelectionToLower}) {
        model.SelectAll();
        command(model, SilentCues());
        EXPECT_EQ(index.ProblemCount(), problems);
        EXPECT_EQ(index.LinesRead(), read);
        TagIndex fresh(model);
        while (!fresh.ReadSome(1000)) {
        }
        EXPECT_EQ(fresh.ProblemCount(), problems);
        EXPECT_EQ(index.Around(15000, 15010).openBefore, fresh.Around(15000, 15010).openBefore);
        read = index.LinesRead(); // the part asked about, read as any question reads it
    }
    model.SelectAll();
    SwapSelectionCase(model);
    CapitalizeSelectionWords(model);
    EXPECT_EQ(index.LinesRead(), read);
    // Undone, the same: only the case went back.
    model.Undo();
    model.Undo();
    EXPECT_EQ(index.LinesRead(), read);
    EXPECT_EQ(index.ProblemCount(), problems);
    // Any other whole-text change is read again.
    model.SelectAll();
    model.SetSelText("[b]x");
    while (!index.ReadSome(1000)) {
    }
    EXPECT_EQ(index.ProblemCount(), 1);
}

} // namespace
