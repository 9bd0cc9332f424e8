#include "app/HintController.h"

#include "editor/EditorView.h"
#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QPalette>
#include <QToolButton>

#include <QToolTip>
#include <QWidget>

namespace {
constexpr int kHideAfterMs = 1000000000; // hints stay until the pointer leaves
}

HintController::HintController(QObject* parent) : QObject(parent) {
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, Qt::red);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
}

QString HintController::ShortHint(const QString& hint) {
    return hint.section(QLatin1Char('|'), 0, 0);
}

bool HintController::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->isWindow())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::ToolTip: {
        // A command's button shows its command's hint, and nothing when it has none (not the
        // caption the toolkit would make up, such as "FormatBold").
        auto* button = qobject_cast<QToolButton*>(widget);
        const QAction* action = button ? button->defaultAction() : nullptr;
        const QString hint =
            ShortHint(action ? action->property("hint").toString() : widget->toolTip());
        // A widget that tells what lies under the mouse itself (the editor's marks) answers
        // its own tooltip events.
        if (hint.isEmpty())
            return event->type() == QEvent::ToolTip &&
                   !widget->property(EditorView::kOwnsToolTips).toBool();
        QToolTip::showText(QCursor::pos(), hint, widget, {}, kHideAfterMs);
        return event->type() == QEvent::ToolTip;
    }
    case QEvent::Leave:
        if (!widget->toolTip().isEmpty())
            QToolTip::hideText();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
