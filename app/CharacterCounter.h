#pragma once
#include "editor/CharacterCount.h"
#include "platform/AnimationClock.h"

#include <QLabel>

class CommandActions;
class EditorView;
class TagMarks;

// The count of characters on the header's lower left: the text's length, the selection's when
// there is one, and the text against every checked limit (red when over it). The characters
// beyond the smallest checked limit are marked in the editor, unless "без ограничений" is
// checked. It follows every change of the text from the editor's change notice, reading
// nothing but the lengths the editor keeps.
class CharacterCounter : public QLabel {
    Q_OBJECT
public:
    // The limits are the check marks of the "количество символов" commands.
    CharacterCounter(QWidget* header, EditorView* editor, const CommandActions& limits,
                     AnimationClock& clock);
    // A short report beside the count ("заменено: 3"), for kNoticeMs unless told otherwise.
    void ShowNotice(const QString& notice, int ms = kNoticeMs);
    static constexpr int kNoticeMs = 4000;

    // The tag check's count joins the line while the check is on.
    void SetTagMarks(TagMarks* marks);

    const CountState& State() const { return m_state; }
    void Refresh();

private:
    EditorView* m_editor;
    const CommandActions& m_limits;
    TagMarks* m_tags = nullptr;
    QString m_notice;
    AnimationTimer m_noticeTimer;
    CountState m_state;
};
