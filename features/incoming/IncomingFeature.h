#pragma once
#include "features/Feature.h"

struct IncomingText;

// Texts that come in are never changed silently: a file converted from UTF-8 or UTF-16 to the
// game's code page, a file that looks binary, and characters the code page lacks in a file or a
// paste (written as '?', as always) are each said on the header.
class IncomingFeature : public Feature {
public:
    explicit IncomingFeature(FeatureHost& host);

    // What the header says of a text that came in (empty for nothing).
    static QString Said(const IncomingText& report);
};
