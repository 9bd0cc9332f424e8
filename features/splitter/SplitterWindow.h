#pragma once
#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// The splitter's window beside the main one: the limit to cut at (a number, or one of the
// game's three at a click), the numbering and the prefix, and the parts, each with its number,
// its count against the limit and a "копировать" button that turns to "скопировано" once used.
// It shows what it is given and tells what the player asks for; the cutting is the feature's.
class SplitterWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplitterWindow(QWidget* mainWindow);

    struct Row {
        int64_t length = 0;
        QString start; // the part's first characters, as shown
        bool copied = false;
    };
    // The parts of the text (or of the selection, `what` says which), against `limit`.
    void ShowParts(const QString& what, int64_t limit, const std::vector<Row>& rows);
    // Why no parts could be made.
    void ShowError(const QString& what, const QString& error);

    int Limit() const;
    void SetLimit(int limit);
    bool Numbered() const;
    void SetNumbered(bool on);
    QString Prefix() const;
    void SetPrefix(const QString& prefix);

    QSpinBox* LimitBox() const { return m_limit; }
    QListWidget* PartsList() const { return m_parts; }
    QLabel* Summary() const { return m_summary; }
    QPushButton* CopyNextButton() const { return m_copyNext; }

    static constexpr int kGap = 6; // between the main window's frame and this one's
    // Beside the main window, preferably on its left (the preview takes the right).
    void Follow();

signals:
    // The limit, the numbering or the prefix changed.
    void OptionsChanged();
    void CopyPart(int part);
    void CopyNext();
    void Closed();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_main;
    QSpinBox* m_limit;
    QCheckBox* m_numbered;
    QLineEdit* m_prefix;
    QLabel* m_summary;
    QListWidget* m_parts;
    QPushButton* m_copyNext;
};
