/*
 * Turns byte columns of a line into x positions and back for one font. The constructor fills a
 * table of widths in one request to the font face; entries left at -1 are filled by Measure the
 * first time Width asks for them. XFrom and ColumnFrom walk a line in opposite senses over that
 * table, and both take a known column and its x, because a tab's width depends on where it starts.
 */
#include "editor/CharMetrics.h"

#include "platform/Cp1251.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <cmath>
#include <cstring>

namespace {
bool MeasuredLate(int b) {
    return (b < 0x20 && b != '\t') || b == 0x7F || b == 0x98;
}
} // namespace

CharMetrics::CharMetrics(const QFont& font) : m_font(font) {
    // The widths of all the characters the face has, asked of it at once: asked one by one,
    // the toolkit looks the face up and measures each anew, which cost every start more than a
    // millisecond. The characters it lacks are drawn from another face, which the toolkit
    // would have to find first: they are measured when first asked for, as control
    // characters are.
    QString chars;
    // The blank stands in for a byte measured late, so that the glyph at index b still belongs to
    // byte b.
    for (int b = 0; b < 256; ++b)
        chars += MeasuredLate(b) ? QChar(u' ') : DisplayChar(static_cast<unsigned char>(b));
    const QRawFont face = QRawFont::fromFont(font);
    const QList<quint32> glyphs = face.glyphIndexesForString(chars);
    const QList<QPointF> advances =
        glyphs.size() == 256 ? face.advancesForGlyphIndexes(glyphs) : QList<QPointF>();
    for (int b = 0; b < 256; ++b) {
        // Glyph index 0 means the face lacks the character.
        const bool known = !MeasuredLate(b) && advances.size() == 256 && glyphs[b] != 0;
        m_widths[b] = known ? advances[b].x() : -1;
    }
    const QFontMetricsF fm(font);
    // Width, not the table, is read here: it measures the blank if need be, so the direct reads of
    // its entry below never see -1. The blank is also a divisor later and must not be zero.
    if (Width(' ') <= 0)
        m_widths[' '] = fm.averageCharWidth();
    m_tabWidth = 8 * m_widths[' '];
    for (int b = 0x20; b < 0x7F && m_fixed; ++b)
        m_fixed = std::abs(Width(static_cast<unsigned char>(b)) - m_widths[' ']) < 0.01;
    m_widths['\t'] = m_tabWidth;
}

qreal CharMetrics::Measure(unsigned char byte) const {
    m_widths[byte] = QFontMetricsF(m_font).horizontalAdvance(DisplayChar(byte));
    return m_widths[byte];
}

QChar CharMetrics::DisplayChar(unsigned char byte) {
    if (byte < 0x20)
        return QChar(0x2400 + byte);
    if (byte == 0x7F)
        return QChar(0x2421);
    if (byte == 0x98)
        return QChar(0xFFFD);
    return QChar(Cp1251::ToUnicodeChar(byte));
}

qreal CharMetrics::TabEnd(qreal x) const {
    // The small term counts an x that rounding left just under a stop as on it. With a tab width
    // of 64, 63 gives 64 and 64 gives 128.
    return (std::floor(x / m_tabWidth + 1e-6) + 1) * m_tabWidth;
}

qreal CharMetrics::XFrom(TextView line, int64_t fromCol, qreal fromX, int64_t col) const {
    const auto len = static_cast<int64_t>(line.size());
    const int64_t n = std::min(col, len);
    qreal x = fromX;
    if (n > fromCol) {
        const char* from = line.data() + fromCol;
        const auto count = static_cast<size_t>(n - fromCol);
        if (m_fixed && std::memchr(from, '\t', count) == nullptr) {
            x += static_cast<qreal>(count) * m_widths[' '];
        } else {
            for (size_t i = 0; i < count; ++i) {
                const auto b = static_cast<unsigned char>(from[i]);
                x = b == '\t' ? TabEnd(x) : x + Width(b);
            }
        }
    }
    // With 5 bytes, fromCol 8 and col 10, only 2 blanks are added, since fromX already covers the
    // first 3 past the end.
    if (col > len)
        x += static_cast<qreal>(col - std::max(len, fromCol)) * m_widths[' '];
    return x;
}

int64_t CharMetrics::ColumnFrom(TextView line, int64_t fromCol, qreal fromX, qreal x,
                                bool pastEnd) const {
    if (x <= 0)
        return 0;
    const auto len = static_cast<int64_t>(line.size());
    qreal pos = fromX;
    int64_t i = std::min(fromCol, len);
    if (m_fixed && std::memchr(line.data() + i, '\t', static_cast<size_t>(len - i)) == nullptr) {
        const auto col = i + static_cast<int64_t>(std::floor((x - pos) / m_widths[' '] + 0.5));
        return pastEnd ? col : std::min(col, len);
    }
    for (; i < len; ++i) {
        const auto b = static_cast<unsigned char>(line[static_cast<size_t>(i)]);
        const qreal next = b == '\t' ? TabEnd(pos) : pos + Width(b);
        // The middle of the character decides: for a tab from 8 to 64 that is 36, so x = 30 gives
        // the column before it.
        if (x < (pos + next) / 2)
            return i;
        pos = next;
    }
    if (!pastEnd)
        return len;
    return len + static_cast<int64_t>(std::floor((x - pos) / m_widths[' '] + 0.5));
}
