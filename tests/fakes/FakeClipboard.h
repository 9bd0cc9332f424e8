/*
 * An in-memory clipboard for tests, holding bytes, Unicode text or both, and converting the
 * Unicode only when it is read.
 */
#pragma once
#include "platform/Clipboard.h"
#include "platform/Cp1251.h"

#include <optional>

class FakeClipboard : public Clipboard {
public:
    bool HasText() const override { return content.has_value() || unicode.has_value(); }
    Text GetText(QString* unmapped = nullptr) const override {
        // Unicode wins when both are set; without it, unmapped keeps whatever the caller had in
        // it.
        if (!unicode)
            return content.value_or(Text());
        QString lacking;
        Text bytes = Cp1251::FromUnicode(*unicode, lacking);
        if (unmapped)
            *unmapped = lacking;
        return bytes;
    }
    void SetText(TextView text) override {
        content = Text(text);
        // Otherwise GetText would go on returning the older Unicode instead of these bytes.
        unicode.reset();
    }
    std::optional<Text> content;
    // What another program put there, as it put it.
    std::optional<QString> unicode;
};
