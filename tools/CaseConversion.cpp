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
    Text out(text);
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        c = static_cast<char>(Cp1251::IsUpper(b) ? Cp1251::LowerChar(b) : Cp1251::UpperChar(b));
    }
    return out;
}

Text CapitalizeWords(TextView text) {
    Text out(text);
    bool capital = true; // the selection's first character, whatever stands before it
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        c = static_cast<char>(capital ? Cp1251::UpperChar(b) : Cp1251::LowerChar(b));
        capital = kSeparator[b];
    }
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
