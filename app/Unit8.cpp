#include "app/Unit8.h"

#include <QCheckBox>

TForm_Settings::TForm_Settings(QWidget* mainWindow)
    : FadeWindow(mainWindow, QSize(627, 453), kWindowColor, CloseFrom::FullOpacity) {
    setObjectName(QStringLiteral("Form_Settings"));
    zkCheckBox_SoundEffect = new QCheckBox(QStringLiteral("Звуковые эффекты"), this);
    zkCheckBox_SoundEffect->setGeometry(16, 144, 137, 17);
    zkCheckBox_SoundEffect->setChecked(true);
    zkCheckBox_OnCloseDialog =
        new QCheckBox(QStringLiteral("Подтверждать закрытие программы"), this);
    zkCheckBox_OnCloseDialog->setGeometry(16, 168, 227, 17);
}

bool TForm_Settings::SoundEffects() const {
    return zkCheckBox_SoundEffect->isChecked();
}
void TForm_Settings::SetSoundEffects(bool on) {
    zkCheckBox_SoundEffect->setChecked(on);
}
bool TForm_Settings::CloseConfirmation() const {
    return zkCheckBox_OnCloseDialog->isChecked();
}
void TForm_Settings::SetCloseConfirmation(bool on) {
    zkCheckBox_OnCloseDialog->setChecked(on);
}
