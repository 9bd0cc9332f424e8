#pragma once
#include <QWidget>
#include <vector>

class PaletteColors;
class PreviewView;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// The gradient's window: the 2 to 5 colours of the gradient, picked with one click from a grid
// of the palette's swatches (each with its name, readable on it, and the name and colour in its
// tooltip) and taken out again by a click on them; letters or words; whether spaces are
// skipped; the selection as the game will show it; and the price of the tags before they are
// paid. The colouring itself is the feature's.
class GradientWindow : public QWidget {
    Q_OBJECT
public:
    GradientWindow(QWidget* mainWindow, const PaletteColors& palette);

    static constexpr int kMaxStops = 5;

    const std::vector<int>& Stops() const { return m_stops; }
    void SetStops(std::vector<int> stops);
    bool ByWords() const;
    void SetByWords(bool on);
    bool SkipSpaces() const;
    void SetSkipSpaces(bool on);

    PreviewView* Preview() const { return m_preview; }
    QLabel* Price() const { return m_price; }
    QListWidget* Swatches() const { return m_swatches; }
    QPushButton* CompactButton() const { return m_compact; }
    QPushButton* ApplyButton() const { return m_apply; }
    // The price as the window shows it, and whether it is over the limit.
    void ShowPrice(const QString& price, bool over);

    // Centred on the main window.
    void Follow();

signals:
    // The stops, the letters-or-words choice or the spaces' changed.
    void OptionsChanged();
    void Compact();
    void Apply();
    void Closed();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void AddStop(int colour);
    void ShowStops();

    QWidget* m_main;
    const PaletteColors& m_palette;
    std::vector<int> m_stops;
    QHBoxLayout* m_stopRow;
    std::vector<QWidget*> m_stopButtons;
    QListWidget* m_swatches;
    QRadioButton* m_letters;
    QRadioButton* m_words;
    QCheckBox* m_skipSpaces;
    PreviewView* m_preview;
    QLabel* m_price;
    QPushButton* m_compact;
    QPushButton* m_apply;
};
