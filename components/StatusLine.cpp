#include "components/StatusLine.h"

#include "platform/DrawEdge.h"

StatusLine::StatusLine(QWidget* header, AnimationClock& clock)
    : QLabel(header), m_noticeTimer(clock, kNoticeMs) {
    connect(&m_noticeTimer, &AnimationTimer::timeout, this, [this] {
        m_noticeTimer.stop();
        m_notice.clear();
        Show();
    });
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents); // the header still drags the window
    setTextFormat(Qt::RichText);
}

int StatusLine::AddPart() {
    m_parts.emplace_back();
    return static_cast<int>(m_parts.size()) - 1;
}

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
    ShowNotice(m_notice.isEmpty() ? notice : m_notice + QStringLiteral("; ") + notice, ms);
}

void StatusLine::Show() {
    static const QString kGap = QStringLiteral("&nbsp;&nbsp;");
    QString html;
    for (const QString& part : m_parts) {
        if (part.isEmpty())
            continue;
        if (!html.isEmpty())
            html += kGap;
        html += part;
    }
    if (!m_notice.isEmpty()) {
        if (!html.isEmpty())
            html += kGap;
        html += QStringLiteral("<span style='color:%1'>%2</span>")
                    .arg(ToQColor(clYellow).name(), m_notice.toHtmlEscaped());
    }
    setText(html);
    adjustSize();
}
