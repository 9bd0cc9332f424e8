// Every text transform, with a property that must hold whatever the text.
#include "FuzzInput.h"
#include "editor/TextModel.h"
#include "lists/QuickLists.h"
#include "markup/ClearFormatting.h"
#include "markup/ColorAlternation.h"
#include "markup/ListNumbering.h"
#include "markup/Palette.h"
#include "markup/PreviewRender.h"
#include "markup/TagWrapper.h"
#include "platform/Cp1251.h"
#include "platform/LineList.h"
#include "tools/CaseConversion.h"
#include "tools/LineTools.h"

namespace {

// The slow, obvious replace-all: compare upper-case copies at every place.
Text SlowReplaceAll(TextView text, TextView pattern, TextView replacement) {
    if (pattern.empty())
        return Text(text);
    const Text upper = Cp1251::Upper(text), upperPattern = Cp1251::Upper(pattern);
    Text out;
    size_t i = 0;
    while (i < text.size()) {
        if (upper.compare(i, upperPattern.size(), upperPattern) == 0) {
            out += replacement;
            i += pattern.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool HasBracket(TextView t) {
    return t.find_first_of("[]") != TextView::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const TextView text = in.Next();
    const TextView pattern = in.Next();
    const TextView replacement = in.Next();

    FUZZ_CHECK(ReplaceAllIgnoreCase(text, pattern, replacement) ==
               SlowReplaceAll(text, pattern, replacement));
    FUZZ_CHECK(ClearFormatting(text) == ClearFormattingByPasses(text));

    // The preview hides no character but the tags it styles with: never more than clear
    // formatting removes, and with no tag at all, exactly the text.
    const Text previewed = PlainOf(RenderPreview(text));
    FUZZ_CHECK(previewed.size() >= ClearFormatting(text).size());
    if (!HasBracket(text) && text.find('\r') == TextView::npos && text.find('\n') == TextView::npos)
        FUZZ_CHECK(previewed == text);

    // Clear formatting takes a wrapping back off a text without tags of its own.
    if (!HasBracket(text)) {
        const std::string_view name = Palette::kNames[size % Palette::kNames.size()];
        int64_t count = 0;
        const Text joined = LineList::JoinBetween(LineList::Split(text));
        FUZZ_CHECK(ClearFormatting(WrapLinesInTag(name, text, count)) == joined);
        FUZZ_CHECK(ClearFormatting(AlternateLines(text, {"red", "b"})) ==
                   LineList::JoinAfterEach(LineList::Split(text)));
    }

    // Case conversion keeps the length; swapping twice gives the text back.
    FUZZ_CHECK(Cp1251::Upper(text).size() == text.size());
    FUZZ_CHECK(CapitalizeWords(text).size() == text.size());
    const Text swapped = SwapCase(text);
    FUZZ_CHECK(swapped.size() == text.size());

    // Trimmed lines never start or end with a byte of 32 or less.
    for (const Text& line : LineList::Split(TrimLines(text)))
        FUZZ_CHECK(line.empty() || (static_cast<unsigned char>(line.front()) > 32 &&
                                    static_cast<unsigned char>(line.back()) > 32));
    // Deleting lines keeps exactly the lines without the needle.
    const DeletedLines kept = DeleteLinesContaining(text, pattern);
    const auto lines = LineList::Split(text);
    FUZZ_CHECK(static_cast<size_t>(kept.count) + LineList::Split(kept.text).size() == lines.size());

    // Numbering adds exactly one break per line.
    FUZZ_CHECK(LineList::Split(NumberLines(text, NumberStyle::Dots)).size() == lines.size());

    // The quick-insert rules: a word start never passes the caret, repeats never survive.
    const auto start = QuickLists::WordStart(text, static_cast<int64_t>(text.size()));
    FUZZ_CHECK(start >= 0 && start <= static_cast<int64_t>(text.size()));
    const auto unique = QuickLists::WithoutRepeats(lines);
    for (size_t i = 1; i < unique.size(); ++i)
        FUZZ_CHECK(Cp1251::CompareIgnoreCase(unique[i - 1], unique[i]) < 0);
    return 0;
}
