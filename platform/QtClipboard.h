/*
 * Puts the system clipboard behind Clipboard, converting between Unicode and code page 1251.
 */
#pragma once
#include "platform/Clipboard.h"

class QtClipboard : public Clipboard {
public:
    bool HasText() const override;
    Text GetText(QString* unmapped = nullptr) const override;
    void SetText(TextView text) override;
};
