#include "platform/QtClipboard.h"

#include "platform/Cp1251.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool QtClipboard::HasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

Text QtClipboard::GetText() const {
    return Cp1251::FromUnicode(QGuiApplication::clipboard()->text());
}

void QtClipboard::SetText(TextView text) {
    // Other programs here expect LF between lines; CR LF would leave a CR on every line.
    QString unicode = Cp1251::ToUnicode(text);
    unicode.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(unicode);
}
