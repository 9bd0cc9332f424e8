#pragma once
#include <QString>
#include <stdexcept>

// The one error that file, settings and list I/O raise. Commands let it through; the
// application's error box shows it at the event boundary, so a command stops at the failing step.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};
