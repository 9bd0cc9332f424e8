#pragma once
#include "features/Feature.h"

// A screen reader hears the editor: the editor offers its text, caret and selection to the
// desktop's accessibility bus (AT-SPI) and tells of every change, and the header's line is a
// status bar that a reader reads on request. Nothing shows of it; with no reader listening,
// nothing is sent.
class AccessibilityFeature : public Feature {
public:
    explicit AccessibilityFeature(FeatureHost& host);
};
