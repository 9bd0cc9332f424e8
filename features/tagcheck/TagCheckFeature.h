#pragma once
#include "features/Feature.h"

class QAction;
class TagMarks;

// The tags checked as the player types: drawn apart in the editor, the pair at the caret boxed,
// broken tags marked with the reason in a tooltip, the problems of the whole text counted on the
// header, F9 to the next one. "Вид → подсветка тегов" switches it all, and the choice is kept;
// switched off, the editor draws exactly as without it.
class TagCheckFeature : public Feature {
public:
    explicit TagCheckFeature(FeatureHost& host);

    TagMarks& Marks() const { return *m_marks; }

private:
    void Apply();
    void ShowCount();
    // The caret to the next broken tag, round from the start.
    void NextProblem();

    TagMarks* m_marks;
    int m_part;
    QAction* m_next; // F9
};
