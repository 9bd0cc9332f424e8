#include "platform/QtClipboard.h"

#include "platform/Cp1251.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool QtClipboard::HasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

Text QtClipboard::GetText(QString* unmapped) const {
    const QString text = QGuiApplication::clipboard()->text();
    QString lacking;
    Text bytes = Cp1251::FromUnicode(text, lacking);
    if (unmapped)
        *unmapped = lacking;
    return bytes;
}

void QtClipboard::SetText(TextView text) {
    // Other programs here expect LF between lines; CR LF would leave a CR on every line.
    QString unicode = Cp1251::ToUnicode(text);
    unicode.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(unicode);
}
