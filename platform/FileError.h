#pragma once
#include <QString>
#include <stdexcept>

// The one error that file, settings and list I/O raise. Commands let it through; the
// application's error box shows it at the event boundary, so a command stops at the failing step.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message, const QString& reason = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_reason(reason) {}
    const QString& Message() const { return m_message; }
    // The system's reason, in Russian (empty when the message is all there is).
    const QString& Reason() const { return m_reason; }
    // What the error box says: the message, and the reason when the message leaves it out.
    QString Report() const {
        if (m_reason.isEmpty() || m_message.contains(m_reason))
            return m_message;
        return m_message + QStringLiteral("\nПричина: ") + m_reason + QLatin1Char('.');
    }

private:
    QString m_message;
    QString m_reason;
};
