#pragma once
#include "platform/Text.h"

// The system clipboard as plain text, converted between Unicode and code page 1251 here.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool HasText() const = 0;
    virtual Text GetText() const = 0;
    virtual void SetText(TextView text) = 0;
};
