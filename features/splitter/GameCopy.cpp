/*
 * Makes a trimmed copy of a text and words a short report of what was dropped. Prepare walks the
 * text once, line by line, trimming as it copies, and cuts off the empty tail at the end; Said
 * turns the two counts left in Copy into one sentence.
 */
#include "features/splitter/GameCopy.h"

#include "platform/RussianPlural.h"

#include <QStringList>

namespace GameCopy {

Copy Prepare(TextView text) {
    Copy copy;
    copy.text.reserve(text.size());
    size_t at = 0;
    // Where the copy's last line with something on it ends, and how many lines came after it.
    size_t lastFull = 0;
    int64_t linesAfter = 0;
    while (true) {
        size_t end = text.find_first_of("\r\n", at);
        const bool last = end == TextView::npos;
        if (last)
            end = text.size();
        size_t kept = end;
        // Stops at the line's start, so a line of blanks alone becomes empty: its blanks are
        // counted here and the line itself below.
        while (kept > at && (text[kept - 1] == ' ' || text[kept - 1] == '\t'))
            --kept;
        copy.blanks += static_cast<int64_t>(end - kept);
        copy.text.append(text.substr(at, kept - at));
        if (kept > at) {
            lastFull = copy.text.size();
            linesAfter = 0;
        } else {
            ++linesAfter;
        }
        if (last)
            break;
        // CR LF is one break; taken as two it would add an empty line to the count.
        const size_t breakLength = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
        copy.text.append(text.substr(end, breakLength));
        at = end + breakLength;
    }
    // Empty lines at the end, with the break before each: none of the copy's lines is empty.
    if (linesAfter > 0 && copy.text.size() > 0) {
        copy.text.resize(lastFull);
        // "a\r\n\r\n" has two empty lines after "a" and gives 2. Where no line holds anything, one
        // remains as the empty text itself: "\n" is two lines and gives 1.
        copy.emptyLines = lastFull == 0 ? linesAfter - 1 : linesAfter;
    }
    return copy;
}

QString Said(const Copy& copy) {
    QStringList dropped;
    if (copy.blanks > 0)
        dropped << QStringLiteral("%1 %2 в конце строк")
                       .arg(copy.blanks)
                       .arg(QString::fromUtf8(RussianPlural(copy.blanks, "пробел", "пробела", "пробелов")));
    if (copy.emptyLines > 0)
        dropped << QStringLiteral("%1 %2 в конце")
                       .arg(copy.emptyLines)
                       .arg(QString::fromUtf8(RussianPlural(copy.emptyLines, "пустая строка",
                                                            "пустые строки", "пустых строк")));
    QString said = QStringLiteral("скопировано для игры");
    if (!dropped.isEmpty())
        said += QStringLiteral(" (убрано: %1)").arg(dropped.join(QStringLiteral(", ")));
    return said;
}

} // namespace GameCopy
