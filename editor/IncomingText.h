#pragma once
#include <QString>
#include <cstdint>

// What became of a text on its way into the editor, where it is not simply itself: a file
// converted from another encoding to code page 1251, a file that looks binary, characters the
// code page lacks (written as '?').
struct IncomingText {
    enum class Encoding : uint8_t { Cp1251, Utf8, Utf16 };
    Encoding converted = Encoding::Cp1251; // a file's encoding, when it was converted
    bool binary = false;                   // a file holding NUL bytes, opened as it is
    QString unmapped;                      // each character the code page lacks, once
    bool Worth() const {
        return converted != Encoding::Cp1251 || binary || !unmapped.isEmpty();
    }
};
