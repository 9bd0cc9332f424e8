#pragma once
#include "platform/Clipboard.h"

class QtClipboard : public Clipboard {
public:
    bool HasText() const override;
    Text GetText() const override;
    void SetText(TextView text) override;
};
