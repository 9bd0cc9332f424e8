#include "tools/CaseConversion.h"

#include "editor/EditorOperations.h"
#include "platform/Cp1251.h"
#include "platform/CueNames.h"
#include "platform/CuePlayer.h"

#include <array>

namespace {

constexpr std::array<bool, 256> SeparatorTable() {
    std::array<bool, 256> table{};
    for (const char* c = WordSeparators; *c; ++c)
        table[static_cast<unsigned char>(*c)] = true;
    return table;
}
constexpr auto kSeparator = SeparatorTable();

// The offset into the table of both cases that a byte leaves for the next one.
constexpr std::array<unsigned short, 256> SeparatorShiftTable() {
    std::array<unsigned short, 256> table{};
    for (size_t c = 0; c < 256; ++c)
        table[c] = kSeparator[c] ? 256 : 0;
    return table;
}
constexpr auto kSeparatorShift = SeparatorShiftTable();

} // namespace

static_assert(sizeof WordSeparators - 1 == 27, "the separators form a 27-character string");

Text SwapCase(TextView text) {
    return Cp1251::SwapCase(text);
}

Text CapitalizeWords(TextView text) {
    Text out(text);
    CapitalizeWordsInPlace(out.data(), out.size(), true);
    return out;
}

void CapitalizeWordsInPlace(char* bytes, size_t size, bool startsWord) {
    // Every letter goes down except the one after a separator (and the selection's first,
    // whatever stands before it), which goes up. One table of both cases, indexed by whether the
    // previous byte was a separator, picks without a branch: in mixed text a separator every
    // few bytes would defeat the branch predictor.
    static const std::array<unsigned char, 512> cased = [] {
        std::array<unsigned char, 512> table{};
        for (int c = 0; c < 256; ++c) {
            table[static_cast<size_t>(c)] = Cp1251::LowerChar(static_cast<unsigned char>(c));
            table[static_cast<size_t>(256 + c)] = Cp1251::UpperChar(static_cast<unsigned char>(c));
        }
        return table;
    }();
    auto* at = reinterpret_cast<unsigned char*>(bytes);
    size_t afterSeparator = startsWord ? 256 : 0;
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = at[i];
        at[i] = cased[afterSeparator + c];
        afterSeparator = kSeparatorShift[c];
    }
}

void SelectionToUpper(EditorOperations& editor, const CuePlayer& cues) {
    editor.MapSelection([](char* bytes, size_t size, bool) { Cp1251::UpperInPlace(bytes, size); },
                        true);
    cues.PlaySoundCue(Cue::SELECT);
}

void SelectionToLower(EditorOperations& editor, const CuePlayer& cues) {
    editor.MapSelection([](char* bytes, size_t size, bool) { Cp1251::LowerInPlace(bytes, size); },
                        true);
    cues.PlaySoundCue(Cue::SELECT);
}

void SwapSelectionCase(EditorOperations& editor) {
    if (!editor.SelectionEmpty())
        editor.MapSelection(
            [](char* bytes, size_t size, bool) { Cp1251::SwapCaseInPlace(bytes, size); }, true);
}

void CapitalizeSelectionWords(EditorOperations& editor) {
    // Bytes after the first run follow a line break, and a break is no word separator.
    if (!editor.SelectionEmpty())
        editor.MapSelection(
            [](char* bytes, size_t size, bool first) { CapitalizeWordsInPlace(bytes, size, first); },
            true);
}
