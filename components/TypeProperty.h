#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

// The author-information object that each of the program's own components carries: three
// fixed texts and the component that owns it.
class TTypeProperty {
public:
    QString Programmer() const { return QStringLiteral("команда Ornivo"); }
    QString Address() const { return QStringLiteral("ornivo.example.org"); }
    QString E_mail() const { return QStringLiteral("team@ornivo.example.org"); }
    QString Description() const { return m_description; }
    void SetDescription(QString text) { m_description = std::move(text); }
    QObject* Owner() const { return m_owner; }
    void SetOwner(QObject* owner) { m_owner = owner; }

private:
    QPointer<QObject> m_owner;
    QString m_description;
};
