#pragma once
#include "platform/Clipboard.h"

#include <optional>

class FakeClipboard : public Clipboard {
public:
    bool HasText() const override { return content.has_value(); }
    Text GetText() const override { return content.value_or(Text()); }
    void SetText(TextView text) override { content = Text(text); }
    std::optional<Text> content;
};
