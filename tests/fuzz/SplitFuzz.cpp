// The message splitter on any bytes and any limit: every split keeps the properties the unit
// test checks on random decorated texts.
#include "../features/SplitProperties.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    MessageSplit::Options options;
    // The first byte: the limit, from 1 to 512 (small ones find the edges), and the numbering.
    options.limit = 1 + ((data[0] & 0x7F) << 2 | (data[1] & 3));
    options.numbered = data[0] & 0x80;
    FuzzInput input(data + 2, size - 2);
    const Text text(input.Next());
    options.prefix = Text(input.Next().substr(0, 8));
    FUZZ_CHECK(SplitProperties::Violation(text, options).empty());
    return 0;
}
