#pragma once
#include "platform/Text.h"

#include <QFont>
#include <QString>
#include <array>

// How each code page 1251 byte is shown and how wide it is in one font. Control characters are
// shown as their control pictures so that they take room and can be seen; a tab reaches the
// next multiple of eight blank widths.
class CharMetrics {
public:
    explicit CharMetrics(const QFont& font);

    static QChar DisplayChar(unsigned char byte);
    qreal Width(unsigned char byte) const {
        const qreal width = m_widths[byte];
        return width >= 0 ? width : Measure(byte);
    }
    qreal SpaceWidth() const { return m_widths[' ']; }
    qreal TabWidth() const { return m_tabWidth; }
    bool FixedPitch() const { return m_fixed; }

    // The x of a column in a line; columns beyond the end continue in blank widths.
    qreal X(TextView line, int64_t col) const { return XFrom(line, 0, 0, col); }
    // The same, walking on from a column whose x is known.
    qreal XFrom(TextView line, int64_t fromCol, qreal fromX, int64_t col) const;
    // The column nearest to x (for the caret); beyond the end, virtual columns.
    int64_t Column(TextView line, qreal x, bool pastEnd) const {
        return ColumnFrom(line, 0, 0, x, pastEnd);
    }
    // The same, starting from a column whose x is known and at most x.
    int64_t ColumnFrom(TextView line, int64_t fromCol, qreal fromX, qreal x, bool pastEnd) const;
    // The x where a tab that starts at `x` ends.
    qreal TabEnd(qreal x) const;

private:
    // A byte's width measured when first asked for (control characters, and characters the
    // font's own face lacks): they are drawn from another face, and measuring them at once made
    // the toolkit find and load it at every start for characters a text seldom holds.
    qreal Measure(unsigned char byte) const;
    QFont m_font;
    mutable std::array<qreal, 256> m_widths{}; // below 0: not measured yet
    qreal m_tabWidth = 0;
    bool m_fixed = true;
};
