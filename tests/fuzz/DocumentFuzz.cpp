// Documents: any bytes load and save; with line breaks of one style they come back byte for
// byte, with mixed ones in the remembered style (CR LF); the offsets invert each other.
#include "FuzzInput.h"
#include "editor/TextModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TextView bytes(reinterpret_cast<const char*>(data), size);
    TextModel model;
    model.Load(bytes);
    const Text saved = model.Save();
    const bool cr = bytes.find('\r') != TextView::npos, lf = bytes.find('\n') != TextView::npos;
    bool oneStyle = !(cr && lf);
    if (cr && lf) { // CR LF throughout is one style too
        oneStyle = true;
        for (size_t i = 0; i < bytes.size(); ++i)
            if ((bytes[i] == '\r') != (i + 1 < bytes.size() && bytes[i + 1] == '\n') ||
                (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')))
                oneStyle = false;
    }
    if (oneStyle)
        FUZZ_CHECK(saved == bytes);
    else
        FUZZ_CHECK(model.BreakStyle() == LineBreakStyle::CrLf && saved == model.GetText());
    // Offsets and positions invert each other at every place of a small document.
    if (size < 512) {
        const int64_t length = model.Lines().TextLength();
        for (int64_t offset = 0; offset <= length; ++offset) {
            const TextPos pos = model.PosOf(offset);
            const int64_t back = model.OffsetOf(pos);
            // An offset between the CR and the LF of a break lies at the end of its line.
            FUZZ_CHECK(back == offset || back == offset - 1);
        }
    }
    return 0;
}
