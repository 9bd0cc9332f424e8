#pragma once
#include "platform/Text.h"

#include <QString>

// The system clipboard as plain text, converted between Unicode and code page 1251 here.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool HasText() const = 0;
    // `unmapped`, when given: each character the code page lacks (written as '?'), once.
    virtual Text GetText(QString* unmapped = nullptr) const = 0;
    virtual void SetText(TextView text) = 0;
};
