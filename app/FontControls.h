#pragma once
#include <QObject>
#include <QString>

class EditorView;
class FontComboBox;
class QLineEdit;
class UpDown;

// The toolbar's font controls of the editor: the font box `FontComboBox2`, the size display
// `Edit2` and its spinner `UpDown1`. They show the stored choice, tell a choice of the player's
// from a value shown, and apply the font to an editor. Storing, the cue and the save are the
// main window's handlers.
class FontControls : public QObject {
    Q_OBJECT
public:
    explicit FontControls(QWidget* toolbar);

    FontComboBox* FontBox() const { return m_fontBox; }
    QLineEdit* SizeDisplay() const { return m_sizeDisplay; }
    UpDown* SizeSpinner() const { return m_sizeSpinner; }

    // The stored font and size shown and applied to the editor (no cue, nothing saved).
    void Show(const QString& family, int size, EditorView& editor);
    // The family the player picked in the box, or nothing when the box shows `stored` (the
    // stored font being shown, or no installed font for it) and so no new choice.
    QString NewPick(const QString& stored) const;
    int Size() const;
    // The box's family (or the editor's own, with none chosen) at the spinner's size.
    void Apply(EditorView& editor) const;

private:
    FontComboBox* m_fontBox;
    QLineEdit* m_sizeDisplay;
    UpDown* m_sizeSpinner;
};
