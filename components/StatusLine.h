#pragma once
#include "platform/AnimationClock.h"

#include <QLabel>
#include <vector>

// The line of short texts on the header's lower left: parts that the features keep up to date
// (the count, the tag check's verdict), in the order they were added, then a notice that shows
// for a while. Each part is rich text of its own; empty parts take no room. It stands on a dark
// chip of its own, so that no line of the picture behind crosses the letters, and keeps within
// the room it is given: a notice too long for it is cut short with an ellipsis.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    static constexpr int kNoticeMs = 4000;

    StatusLine(QWidget* header, AnimationClock& clock);

    // The widest it may grow (the header's width left of the window buttons).
    void SetRoom(int width);
    // A new part, empty until set: its number for SetPart.
    int AddPart();
    void SetPart(int part, const QString& html);
    // A short report after the parts ("заменено: 3"), for kNoticeMs unless told otherwise.
    void ShowNotice(const QString& notice, int ms = kNoticeMs);
    // A report beside the one shown, if any (what the start has to say, each its own).
    void AddNotice(const QString& notice, int ms);
    const QString& Notice() const { return m_notice; }
    // What it says, without its looks (the notice whole).
    QString PlainText() const;

signals:
    // What it says changed.
    void Shown();

private:
    void Show();

    QString Html(const QString& notice) const;

    std::vector<QString> m_parts;
    QString m_notice;
    int m_room = 0; // none set: no limit
    AnimationTimer m_noticeTimer;
};
