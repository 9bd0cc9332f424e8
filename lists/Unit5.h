#pragma once
#include "components/FadeWindow.h"
#include "lists/QuickListStore.h"
#include "platform/Text.h"

#include <QIcon>
#include <functional>
#include <vector>

class Clipboard;
class Dialogs;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;

// What the templates window works on: the two lists and their files, and the main window's
// settings routines.
struct PatternWindowServices {
    QuickListStore& lists;
    Dialogs& dialogs;
    Clipboard& clipboard;
    std::function<bool()> saveSettings;
    std::function<void()> loadSettings;
    std::function<QIcon(int)> picture;
    QPixmap header;
};

// The templates window: shows the templates or the nicknames as their file holds them, and
// adds, edits, copies, deletes and de-duplicates them. Every change goes to the list's owner,
// which writes the file at once (creating it); when the window closes, the main window reads
// its settings and both lists back from their files.
class TForm_Pattern : public FadeWindow {
    Q_OBJECT
public:
    TForm_Pattern(QWidget* mainWindow, AnimationClock& clock, PatternWindowServices services);

    // The opening command's steps before the window shows: the templates, freshly read.
    void ChooseTemplates();
    std::vector<Text> Rows() const;

    QComboBox* ComboBox1;
    QLabel* Label_CountRecord;
    QListWidget* ListBox1;
    QLineEdit* Edit1;
    QToolButton* SpeedButton1; // "добавить"
    QToolButton* SpeedButton2; // "удалить"
    QToolButton* SpeedButton3; // "закрыть окно"
    QMenu* PopupMenu1;

    void ComboBox1Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void ListBox1DblClick();
    void N5Click();
    void N4Click();

protected:
    void PrepareOnShow() override;

private:
    QuickListStore::Kind Chosen() const;
    // The rows become the chosen list and its file; false (after the error box) when the file
    // cannot be written.
    bool Store(std::vector<Text> rows);
    void ShowRows(const std::vector<Text>& rows);
    void UpdateCount();

    PatternWindowServices m_services;
};
