/*
 * Composes one line of rich text for the header out of the text's length, the selection's, the
 * checked limits, the tag check's result and a passing notice. All triggers, be it a text change,
 * a toggled limit, a new tag count or a notice, lead to Refresh, which rebuilds m_state and the
 * label from scratch instead of patching them. Refresh ends by telling the editor where the
 * overflow begins, so the line and the marks in the text come from the same m_state.
 */
#include "app/CharacterCounter.h"

#include "app/CommandActions.h"

#include "editor/EditorView.h"
#include "markup/TagMarks.h"
#include "platform/DrawEdge.h"

#include <QAction>
#include <algorithm>

CharacterCounter::CharacterCounter(QWidget* header, EditorView* editor,
                                   const CommandActions& limits, AnimationClock& clock)
    : QLabel(header), m_editor(editor), m_limits(limits), m_noticeTimer(clock, kNoticeMs) {
    // The handler stops the timer itself, so a notice is cleared once and the line is not rebuilt
    // again at each interval.
    connect(&m_noticeTimer, &AnimationTimer::timeout, this, [this] {
        m_noticeTimer.stop();
        m_notice.clear();
        Refresh();
    });
    setObjectName(QStringLiteral("CharacterCount"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents); // the header still drags the window
    setTextFormat(Qt::RichText);
    connect(&editor->Model(), &TextModel::Changed, this, &CharacterCounter::Refresh);
    for (Command c : {Command::Action25, Command::Action23, Command::Action26, Command::Action29})
        connect(limits.Get(c), &QAction::toggled, this, &CharacterCounter::Refresh);
    Refresh();
}

void CharacterCounter::Refresh() {
    const TextModel& model = m_editor->Model();
    m_state.total = model.Lines().TextLength();
    // A column block counts its rows' parts and the breaks between them, as it would be copied.
    m_state.selected = !model.HasSelection()     ? 0
                       : model.ColumnSelection() ? static_cast<int64_t>(model.SelText().size())
                                                 : model.SelLength();
    m_state.checked.clear();
    if (m_limits.Get(Command::Action23)->isChecked())
        m_state.checked.push_back(kGiftLimit);
    if (m_limits.Get(Command::Action29)->isChecked())
        m_state.checked.push_back(kChatLimit);
    if (m_limits.Get(Command::Action26)->isChecked())
        m_state.checked.push_back(kForumLimit);
    // Puts the smallest limit first in the line, whatever order the checks above added them in.
    std::sort(m_state.checked.begin(), m_state.checked.end(),
              [](const CharacterLimit& a, const CharacterLimit& b) { return a.limit < b.limit; });
    m_state.marksHidden = m_limits.Get(Command::Action25)->isChecked();

    const QString light = ToQColor(cl3DLight).name();
    QString html =
        QStringLiteral("<span style='color:%1'>символов: %2").arg(light).arg(m_state.total);
    if (m_state.selected > 0)
        html += QStringLiteral(", выделено: %1").arg(m_state.selected);
    html += QStringLiteral("</span>");
    for (const CharacterLimit& limit : m_state.checked) {
        // Strictly greater: a text of exactly the limit's length still fits and keeps the light
        // colour.
        const bool over = m_state.total > limit.limit;
        html += QStringLiteral("&nbsp;&nbsp;<span style='color:%1'>%2: %3 / %4</span>")
                    .arg(over ? QStringLiteral("#ff4040") : light, QString::fromUtf8(limit.label))
                    .arg(m_state.total)
                    .arg(limit.limit);
    }
    // m_tags is null until SetTagMarks, and the constructor has already called Refresh by then.
    if (m_tags && m_tags->Enabled()) {
        // No value means the count is not known yet: it shows as an ellipsis, in the light colour,
        // since value_or(0) is not above zero.
        const std::optional<int64_t> problems = m_tags->ProblemCount();
        html += QStringLiteral("&nbsp;&nbsp;<span style='color:%1'>%2</span>")
                    .arg(problems.value_or(0) > 0 ? QStringLiteral("#ff4040") : light,
                         problems ? TagProblemCountText(*problems) : QStringLiteral("теги: …"));
    }
    // The label renders rich text, so the notice is escaped to keep characters such as < from
    // being read as markup.
    if (!m_notice.isEmpty())
        html += QStringLiteral("&nbsp;&nbsp;<span style='color:%1'>%2</span>")
                    .arg(ToQColor(clYellow).name(), m_notice.toHtmlEscaped());
    setText(html);
    adjustSize();
    m_editor->SetOverflowFrom(m_state.OverflowFrom());
}

void CharacterCounter::SetTagMarks(TagMarks* marks) {
    m_tags = marks;
    connect(marks, &TagMarks::CountChanged, this, &CharacterCounter::Refresh);
    Refresh();
}

void CharacterCounter::ShowNotice(const QString& notice, int ms) {
    m_notice = notice;
    m_noticeTimer.setInterval(ms);
    m_noticeTimer.start();
    Refresh();
}
