// The shipped data files read from any bytes: preview colours and the list files.
#include "FuzzInput.h"
#include "markup/Palette.h"
#include "markup/PreviewColors.h"
#include "platform/LineList.h"
#include "platform/TColor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TextView bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<Text> lines = LineList::Split(bytes);
    const std::vector<TColor> colors = ResolvePreviewColors(lines);
    FUZZ_CHECK(colors.size() == Palette::kNames.size());
    for (const TColor c : colors)
        FUZZ_CHECK((c & ~0xFFFFFF) == 0); // plain RGB, whatever the line said
    for (const Text& line : lines)
        (void)ColorFromString(line);
    return 0;
}
