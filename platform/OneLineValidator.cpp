#include "platform/OneLineValidator.h"

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
    for (qsizetype at = input.indexOf(QLatin1Char('\n')), cr = input.indexOf(QLatin1Char('\r'));
         at >= 0 || cr >= 0;
         at = input.indexOf(QLatin1Char('\n')), cr = input.indexOf(QLatin1Char('\r'))) {
        const qsizetype cut = at < 0 ? cr : cr < 0 ? at : std::min(at, cr);
        if (cut < pos) {
            // Inside what was just inserted (it ends at the cursor): the rest of it goes.
            const bool more = input.mid(cut, pos - cut).trimmed().size() > 0;
            input.remove(cut, pos - cut);
            pos = static_cast<int>(cut);
            if (more)
                emit LinesLeftOut();
        } else {
            input.remove(cut, 1);
        }
    }
    return Acceptable;
}
