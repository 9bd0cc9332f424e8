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

} // namespace

static_assert(sizeof WordSeparators - 1 == 27, "the separators form a 27-character string");

Text SwapCase(TextView text) {
    return Cp1251::SwapCase(text);
}

Text CapitalizeWords(TextView text) {
    // All lower case first, sixteen bytes at a time; then the letter after each separator (and
    // the selection's first, whatever stands before it) goes up.
    Text out = Cp1251::Lower(text);
    for (size_t i = 0; i < text.size(); ++i)
        if (i == 0 || kSeparator[static_cast<unsigned char>(text[i - 1])])
            out[i] = static_cast<char>(Cp1251::UpperChar(static_cast<unsigned char>(text[i])));
    return out;
}

void SelectionToUpper(EditorOperations& editor, const CuePlayer& cues) {
    editor.SetSelText(Cp1251::Upper(editor.SelText()));
    cues.PlaySoundCue(Cue::SELECT);
}

void SelectionToLower(EditorOperations& editor, const CuePlayer& cues) {
    editor.SetSelText(Cp1251::Lower(editor.SelText()));
    cues.PlaySoundCue(Cue::SELECT);
}

void SwapSelectionCase(EditorOperations& editor) {
    const Text selected = editor.SelText();
    if (!selected.empty())
        editor.SetSelText(SwapCase(selected));
}

void CapitalizeSelectionWords(EditorOperations& editor) {
    const Text selected = editor.SelText();
    if (!selected.empty())
        editor.SetSelText(CapitalizeWords(selected));
}
