/*
 * Ties a font box and a size spinner to whichever editor the caller passes in, so no editor is
 * kept here. Show carries a stored family and size into the controls and on to the editor, while
 * Apply reads the controls back and sets the editor from them. The spinner's position is the one
 * source of the size; the read-only display merely repeats it.
 */
#include "app/FontControls.h"

#include "app/FontComboBox.h"
#include "app/UpDown.h"
#include "editor/EditorView.h"

#include <QFontDatabase>
#include <QLineEdit>

FontControls::FontControls(QWidget* toolbar)
    : QObject(toolbar), m_fontBox(new FontComboBox(toolbar)),
      m_sizeDisplay(new QLineEdit(QStringLiteral("10"), toolbar)),
      m_sizeSpinner(new UpDown(toolbar)) {
    m_fontBox->setObjectName(QStringLiteral("FontComboBox2"));
    m_fontBox->setFixedWidth(125);
    m_fontBox->setToolTip(QStringLiteral("Шрифт текста"));
    m_sizeDisplay->setObjectName(QStringLiteral("Edit2"));
    m_sizeDisplay->setReadOnly(true);
    m_sizeDisplay->setFixedWidth(26);
    m_sizeDisplay->setToolTip(QStringLiteral("Font Size|Select font size"));
    m_sizeSpinner->setObjectName(QStringLiteral("UpDown1"));
    m_sizeDisplay->setAccessibleName(QStringLiteral("Размер шрифта"));
    m_sizeSpinner->setAccessibleName(QStringLiteral("Размер шрифта"));
    connect(m_sizeSpinner, &UpDown::PositionChanged, m_sizeDisplay,
            [this](int position) { m_sizeDisplay->setText(QString::number(position)); });
}

void FontControls::Show(const QString& family, int size, EditorView& editor) {
    m_sizeSpinner->SetPosition(size);
    // Filled from what the spinner reports back, not from the argument, so the display and the
    // editor get the same number.
    m_sizeDisplay->setText(QString::number(m_sizeSpinner->Position()));
    if (m_fontBox->SelectFamily(family)) {
        Apply(editor);
        return;
    }
    // A font this machine lacks (a settings file from another one): the box shows its name,
    // the store keeps it for the next save, and the editor uses this machine's monospaced font
    // until the player chooses one.
    m_fontBox->setPlaceholderText(family);
    editor.SetEditorFont(QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
                         m_sizeSpinner->Position());
}

QString FontControls::NewPick(const QString& stored) const {
    // A stored font missing here leaves the box at index -1, so its placeholder name never counts
    // as a pick.
    if (m_fontBox->currentIndex() < 0 || m_fontBox->currentText() == stored)
        return {};
    return m_fontBox->currentText();
}

int FontControls::Size() const {
    return m_sizeSpinner->Position();
}

void FontControls::Apply(EditorView& editor) const {
    // With no entry chosen the editor keeps its family, so a size change alone still works while a
    // missing font's name is shown.
    const QString family =
        m_fontBox->currentIndex() >= 0 ? m_fontBox->currentText() : editor.FontFamily();
    editor.SetEditorFont(family, m_sizeSpinner->Position());
}
