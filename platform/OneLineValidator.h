#pragma once
#include <QValidator>

// For the one-line fields: they hold no line break. A paste of several lines inserts its first
// line only and leaves the rest of the field as it was, as a single-line edit box does.
class OneLineValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;

signals:
    // A paste held further lines, and they were left out.
    void LinesLeftOut() const;
};
