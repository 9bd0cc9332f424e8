#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

// The author-information object that each of the program's own components carries.
class TTypeProperty {
public:
    QString Author() const { return QStringLiteral("Ornivo"); }
    QString Version() const { return QStringLiteral("1.0"); }
    QString Description() const { return m_description; }
    void SetDescription(QString text) { m_description = std::move(text); }
    // The component that owns this object.
    QObject* Owner() const { return m_owner; }
    void SetOwner(QObject* owner) { m_owner = owner; }

private:
    QPointer<QObject> m_owner;
    QString m_description;
};
