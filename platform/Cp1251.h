#pragma once
#include "platform/Text.h"

#include <QString>
#include <cstdint>

// Code page 1251: the conversion to and from Unicode, the case mapping of the system's ANSI
// functions and a case-blind comparison. All tables are fixed, so every machine agrees.
namespace Cp1251 {

char16_t ToUnicodeChar(unsigned char byte);
// A character outside the code page becomes '?'.
unsigned char FromUnicodeChar(char16_t ch);
QString ToUnicode(TextView bytes);
Text FromUnicode(QStringView text);
// The same, and each character the code page lacks (written as '?') named once in `unmapped`,
// in the order met.
Text FromUnicode(QStringView text, QString& unmapped);
// Whether bytes are UTF-8 that is not plain ASCII: each byte at or above 0x80 in a well-formed
// sequence, and at least one of them. Fed piece by piece (a sequence may span two pieces).
class Utf8Check {
public:
    void Feed(TextView bytes);
    bool NonAsciiUtf8() const { return m_valid && m_pending == 0 && m_nonAscii; }
    bool PlainAscii() const { return m_valid && !m_nonAscii; }

private:
    bool m_valid = true;
    bool m_nonAscii = false;
    int m_pending = 0;     // continuation bytes still due
    unsigned m_lead = 0;   // the lead byte of the sequence under way
    bool m_second = false; // the next byte is the sequence's second
};
// UTF-8 source text to 1251 bytes; for the program's own Russian constants.
Text FromUtf8(std::string_view utf8);

unsigned char UpperChar(unsigned char byte);
unsigned char LowerChar(unsigned char byte);
bool IsUpper(unsigned char byte);
bool IsLower(unsigned char byte);
bool IsLetter(unsigned char byte);
Text Upper(TextView text);
Text Lower(TextView text);
// Each letter to its other case; everything else as it is.
Text SwapCase(TextView text);
// The same where the bytes lie.
void UpperInPlace(char* bytes, size_t size);
void LowerInPlace(char* bytes, size_t size);
void SwapCaseInPlace(char* bytes, size_t size);

bool EqualIgnoreCase(TextView a, TextView b);
// Case-blind order for sorting: control characters, then blanks and punctuation (by byte), then
// digits, then Latin letters, then Cyrillic letters in alphabetical order with Ё right after Е
// and each letter of the other Cyrillic alphabets right after the Russian letter nearest to it
// (Ђ after Д, Ѓ and Ґ after Г, Є after Ё, Ѕ after З, І and Ї after И, Ј after Й, Ќ after К,
// Љ after Л, Њ after Н, Ћ after Т, Ў after У, Џ after Ч). A proper prefix sorts first.
// Returns <0, 0 or >0.
int CompareIgnoreCase(TextView a, TextView b);

} // namespace Cp1251
