/*
 * Composes the line's rich text from stored parts and one temporary notice, and fits the label to
 * its room. The setters change the stored state and then call Show, which rebuilds the text, sizes
 * the label and emits Shown. The full notice stays in `m_notice` even when a shortened one is on
 * display, so PlainText and the accessible description are built from the whole text.
 */
#include "components/StatusLine.h"

#include "platform/PixelFont.h"

#include "platform/DrawEdge.h"

#include <QTextDocument>

StatusLine::StatusLine(QWidget* header, AnimationClock& clock)
    : QLabel(header), m_noticeTimer(clock, kNoticeMs) {
    connect(&m_noticeTimer, &AnimationTimer::timeout, this, [this] {
        // Stopping here makes the timer fire once for each notice.
        m_noticeTimer.stop();
        m_notice.clear();
        Show();
    });
    setFont(PixelFont("Arial", 12));
    setAttribute(Qt::WA_TransparentForMouseEvents); // the header still drags the window
    // A chip darker than any part of the picture behind it: every colour of the line reads on
    // it at 4.5 to 1 or more.
    setStyleSheet(QStringLiteral("QLabel { background: rgb(18, 14, 38); border-radius: 3px; "
                                 "padding: 0px 4px; }"));
    setTextFormat(Qt::RichText);
}

int StatusLine::AddPart() {
    m_parts.emplace_back();
    return static_cast<int>(m_parts.size()) - 1;
}

// The number must come from AddPart, since the index is not checked. Setting the same text again
// returns early and so causes no new layout and no Shown.
void StatusLine::SetPart(int part, const QString& html) {
    if (m_parts[static_cast<size_t>(part)] == html)
        return;
    m_parts[static_cast<size_t>(part)] = html;
    Show();
}

void StatusLine::ShowNotice(const QString& notice, int ms) {
    m_notice = notice;
    m_noticeTimer.setInterval(ms);
    m_noticeTimer.start();
    Show();
}

void StatusLine::AddNotice(const QString& notice, int ms) {
    // Joined notices share one timer: "a" followed by "b" reads "a; b", and both vanish together
    // after the newer `ms`.
    ShowNotice(m_notice.isEmpty() ? notice : m_notice + QStringLiteral("; ") + notice, ms);
}

void StatusLine::SetRoom(int width) {
    if (width == m_room)
        return;
    m_room = width;
    Show();
}

QString StatusLine::Html(const QString& notice) const {
    static const QString kGap = QStringLiteral("&nbsp;&nbsp;");
    QString html;
    for (const QString& part : m_parts) {
        if (part.isEmpty())
            continue;
        if (!html.isEmpty())
            html += kGap;
        html += part;
    }
    if (!notice.isEmpty()) {
        if (!html.isEmpty())
            html += kGap;
        // A notice is plain text and gets escaped, while the parts go in as markup, so whoever
        // sets a part must escape its content.
        html += QStringLiteral("<span style='color:%1'>%2</span>")
                    .arg(ToQColor(clYellow).name(), notice.toHtmlEscaped());
    }
    return html;
}

void StatusLine::Show() {
    setText(Html(m_notice));
    // Too wide for its room: the notice gives way, letter by letter (a screen reader is told
    // it whole).
    QString shown = m_notice;
    int lo = 0, hi = static_cast<int>(m_notice.size());
    while (m_room > 0 && !m_notice.isEmpty() && sizeHint().width() > m_room && lo < hi) {
        const int mid = (lo + hi) / 2;
        setText(Html(m_notice.left(mid) + QStringLiteral("…")));
        if (sizeHint().width() > m_room)
            hi = mid;
        else
            lo = mid + 1;
        shown = m_notice.left(std::max(0, lo - 1)) + QStringLiteral("…");
    }
    if (shown != m_notice)
        setText(Html(shown));
    setAccessibleDescription(m_notice);
    adjustSize();
    // The parts are not shortened, so if they alone are too wide the label is held to its room and
    // their end is clipped.
    if (m_room > 0 && width() > m_room)
        resize(m_room, height());
    emit Shown();
}

QString StatusLine::PlainText() const {
    // The document drops the markup, and simplified() turns the double gap between parts into one
    // space.
    QTextDocument document;
    document.setHtml(Html(m_notice));
    return document.toPlainText().simplified();
}
