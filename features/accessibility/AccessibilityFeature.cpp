#include "features/accessibility/AccessibilityFeature.h"

#include "components/StatusLine.h"
#include "editor/EditorView.h"
#include "features/accessibility/EditorAccessible.h"

#include <QAccessibleWidget>

namespace {

// The header's line: a status bar, named by what it says.
class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(StatusLine* line) : QAccessibleWidget(line, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override {
        const auto* line = static_cast<const StatusLine*>(widget());
        if (t == QAccessible::Name)
            return line->PlainText();
        if (t == QAccessible::Description)
            return line->accessibleDescription();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Interfaces(const QString& className, QObject* object) {
    if (className == QLatin1String("EditorView") && object && object->isWidgetType())
        return new EditorAccessible(static_cast<EditorView*>(object));
    if (className == QLatin1String("StatusLine") && object && object->isWidgetType())
        return new StatusAccessible(static_cast<StatusLine*>(object));
    return nullptr;
}

} // namespace

AccessibilityFeature::AccessibilityFeature(FeatureHost& host) : Feature(host) {
    static const bool installed = [] {
        QAccessible::installFactory(Interfaces);
        return true;
    }();
    (void)installed;
    // A reader may have asked of them before (the window was built first): what it was told
    // then is forgotten, and its next question meets the interfaces above.
    for (QObject* object : {static_cast<QObject*>(&host.editor), static_cast<QObject*>(&host.status)})
        if (QAccessibleInterface* told = QAccessible::queryAccessibleInterface(object);
            told && !dynamic_cast<EditorAccessible*>(told) && !dynamic_cast<StatusAccessible*>(told))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(told));
    host.editor.setAccessibleName(QStringLiteral("Текст сообщения"));
    new EditorAnnouncer(host.editor);
    // What the line says, a reader hears when it asks for the status bar.
    connect(&host.status, &StatusLine::Shown, this, [this] {
        QAccessibleEvent changed(&this->host.status, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    });
}
