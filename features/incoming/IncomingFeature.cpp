/*
 * Turns each report of incoming text into a notice on the status line. The constructor subscribes
 * to the text model and hands every report to Said, which keeps no state and joins the parts that
 * apply; when none does, the empty string is passed on too.
 */
#include "features/incoming/IncomingFeature.h"

#include "components/StatusLine.h"
#include "editor/TextModel.h"

namespace {
constexpr int kNoticeMs = 8000;
// Named one by one up to this many; the rest as an ellipsis.
constexpr qsizetype kMostNamed = 12;
} // namespace

IncomingFeature::IncomingFeature(FeatureHost& host) : Feature(host) {
    connect(&host.text, &TextModel::TextCameIn, this, [this](const IncomingText& report) {
        this->host.status.ShowNotice(Said(report), kNoticeMs);
    });
}

QString IncomingFeature::Said(const IncomingText& report) {
    QStringList said;
    if (report.converted == IncomingText::Encoding::Utf8)
        said << QStringLiteral("файл в UTF-8 перекодирован");
    if (report.converted == IncomingText::Encoding::Utf16)
        said << QStringLiteral("файл в UTF-16 перекодирован");
    if (report.binary)
        said << QStringLiteral("файл похож на двоичный: при сохранении переводы строк станут CR LF");
    if (!report.unmapped.isEmpty()) {
        QStringList named;
        for (qsizetype i = 0; i < report.unmapped.size(); ++i) {
            // Checked before adding, so exactly twelve characters are named without an ellipsis
            // and a thirteenth brings it.
            if (named.size() == kMostNamed) {
                named << QStringLiteral("…");
                break;
            }
            // A character beyond U+FFFF takes two UTF-16 units: both go into one name, and i then
            // skips the second.
            const bool pair = report.unmapped[i].isHighSurrogate() && i + 1 < report.unmapped.size();
            named << report.unmapped.mid(i, pair ? 2 : 1);
            i += pair ? 1 : 0;
        }
        said << QStringLiteral("нет в кодировке игры: %1 — заменены на ?")
                    .arg(named.join(QLatin1Char(' ')));
    }
    return said.join(QStringLiteral("; "));
}
