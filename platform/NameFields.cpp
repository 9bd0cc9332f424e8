/*
 * Takes a file name apart: the fixed prefix and suffix are cut off, and the middle is split from
 * the right into one field for each letter of `kinds`. The fields are views into the characters of
 * `name`, which must outlive them.
 */
#include "platform/NameFields.h"

namespace {

bool IsField(QStringView field, char kind) {
    switch (kind) {
    case 'd':
        if (field.isEmpty())
            return false;
        for (const QChar c : field)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    case 'x':
        if (field.size() != 16)
            return false;
        for (const QChar c : field)
            if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                  (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
                return false;
        return true;
    case '*':
        return !field.isEmpty() && !field.contains(QLatin1Char('\n'));
    }
    return false;
}

} // namespace

std::optional<std::vector<QStringView>> NameFields(QStringView name, QLatin1StringView prefix,
                                                   QChar separator, QLatin1StringView suffix,
                                                   std::string_view kinds) {
    // A name may end in one line break, as the patterns that read these names once allowed.
    if (name.endsWith(QLatin1Char('\n')))
        name.chop(1);
    // The length test keeps prefix and suffix from overlapping: "abc" starts with "ab" and ends
    // with "bc", but would leave a middle of length -1.
    if (kinds.empty() || name.size() < prefix.size() + suffix.size() ||
        !name.startsWith(prefix) || !name.endsWith(suffix))
        return std::nullopt;
    QStringView rest = name.sliced(prefix.size(), name.size() - prefix.size() - suffix.size());
    std::vector<QStringView> fields(kinds.size());
    // With '-' and the kinds "*d", "a-b-12" gives "12" first, and the first field then takes all
    // that is left, "a-b".
    for (size_t i = kinds.size(); i-- > 0;) {
        QStringView field = rest;
        if (i > 0) {
            const qsizetype cut = rest.lastIndexOf(separator);
            if (cut < 0)
                return std::nullopt;
            field = rest.sliced(cut + 1);
            rest = rest.first(cut);
        }
        if (!IsField(field, kinds[i]))
            return std::nullopt;
        fields[i] = field;
    }
    return fields;
}
