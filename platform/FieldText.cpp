/*
 * Scans text one UTF-16 unit at a time and converts it to code page 1251 only when the scan finds
 * nothing to refuse; otherwise the user is told which character to replace.
 */
#include "platform/FieldText.h"

#include "platform/Cp1251.h"
#include "platform/Dialogs.h"

std::optional<QString> FirstUnencodable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size())
            return text.mid(i, 2); // beyond the basic plane: no code page holds it
        // A converted "?" means the code page lacks the character, unless the character was a
        // question mark itself. Half a surrogate pair on its own is refused too.
        if (c.isSurrogate() || (c != u'?' && Cp1251::FromUnicodeChar(c.unicode()) == '?'))
            return QString(c);
    }
    return std::nullopt;
}

std::optional<Text> FieldText(const QString& text, Dialogs& dialogs) {
    if (const auto bad = FirstUnencodable(text)) {
        dialogs.Message(QStringLiteral("Символ «%1» нельзя использовать: его нет в кодировке "
                                       "текста (Windows-1251). Замените его.")
                            .arg(*bad),
                        QString(), DialogIcon::Error, DialogButtons::Ok);
        return std::nullopt;
    }
    return Cp1251::FromUnicode(text);
}
