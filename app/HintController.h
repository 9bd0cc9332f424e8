#pragma once
#include <QObject>

// The program's hints: shown at once when the pointer enters a control, in red, and kept until
// the pointer leaves. A hint "short|long" shows its short part.
class HintController : public QObject {
public:
    explicit HintController(QObject* parent = nullptr);
    static QString ShortHint(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
