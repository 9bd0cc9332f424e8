#pragma once
#include "features/Feature.h"
#include "features/count/CharacterCount.h"

// The count of characters on the header: the text's length, the selection's when there is one,
// and the text against every limit checked in "Вид → количество символов" (red when over it).
// The characters beyond the smallest checked limit are marked in the editor, unless "без
// ограничений" is checked. The checks are the design's commands; what they hold is kept here,
// in rows of our own, and comes back at the next start. The count follows every change of the
// text from the editor's change notice, reading nothing but the lengths the editor keeps.
class CountFeature : public Feature {
public:
    explicit CountFeature(FeatureHost& host);

    const CountState& State() const { return m_state; }

private:
    void Refresh();

    int m_part;
    CountState m_state;
};
