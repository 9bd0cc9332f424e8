/*
 * Shows messages, errors and one-line inputs, where each call builds its own box and waits for the
 * answer.
 */
#pragma once
#include "platform/Dialogs.h"

#include <QPointer>
#include <QWidget>

// Dialogs through QMessageBox and QInputDialog, over the given window.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }

    DialogResult Message(const QString& text, const QString& caption, DialogIcon icon,
                         DialogButtons buttons) override;
    void ShowError(const QString& text) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;

private:
    // Turns null when the window is destroyed, so a later dialog opens without a parent.
    QPointer<QWidget> m_parent;
};
