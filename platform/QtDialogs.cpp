#include "platform/QtDialogs.h"

#include "platform/OneLineValidator.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>

DialogResult QtDialogs::Message(const QString& text, const QString& caption, DialogIcon icon,
                                DialogButtons buttons) {
    QMessageBox box(m_parent);
    // For an empty title the window system is given the program's name instead; a blank one
    // keeps the designed empty caption.
    box.setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
    box.setText(text);
    switch (icon) {
    case DialogIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case DialogIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case DialogIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case DialogIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case DialogIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    if (buttons == DialogButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return DialogResult::Yes;
    case QMessageBox::No:
        return DialogResult::No;
    case QMessageBox::Ok:
        return DialogResult::Ok;
    default:
        return buttons == DialogButtons::YesNo ? DialogResult::No : DialogResult::Cancel;
    }
}

void QtDialogs::ShowError(const QString& text) {
    QMessageBox box(m_parent);
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(QStringLiteral("Ornivo"));
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool QtDialogs::InputQuery(const QString& caption, const QString& prompt, QString& value) {
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    // One line, as the field it edits: a paste keeps its first line. Wide enough for a long
    // entry, and for the whole title beside the window buttons.
    if (auto* field = dialog.findChild<QLineEdit*>()) {
        auto* oneLine = new OneLineValidator(field);
        field->setValidator(oneLine);
        field->setMinimumWidth(420);
        // The lines a paste loses are not lost without a word.
        QObject::connect(oneLine, &OneLineValidator::LinesLeftOut, &dialog, [&dialog, prompt] {
            dialog.setLabelText(prompt.isEmpty() ? QStringLiteral("вставлена первая строка")
                                                 : prompt + QStringLiteral(" (вставлена первая строка)"));
        });
    }
    dialog.setMinimumWidth(std::max(460, dialog.fontMetrics().horizontalAdvance(caption) + 160));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}
