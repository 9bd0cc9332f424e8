// Splitting into lines and both joins on any bytes.
#include "FuzzInput.h"
#include "platform/LineList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TextView text(reinterpret_cast<const char*>(data), size);
    const std::vector<Text> lines = LineList::Split(text);
    for (const Text& line : lines)
        FUZZ_CHECK(line.find_first_of("\r\n") == Text::npos);
    const Text after = LineList::JoinAfterEach(lines);
    const Text between = LineList::JoinBetween(lines);
    FUZZ_CHECK(LineList::Split(after) == lines);
    FUZZ_CHECK(after.size() == (lines.empty() ? 0 : between.size() + 2));
    // A split of the joined lines gives them back, unless the last line is empty (a final
    // break opens no line).
    if (lines.empty() || !lines.back().empty())
        FUZZ_CHECK(LineList::Split(between) == lines);
    return 0;
}
