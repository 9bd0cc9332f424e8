#pragma once
#include "components/FadeWindow.h"
#include "platform/ParametersFolder.h"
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

// What the templates window works on: the main window's two lists, the list files and the
// main window's settings routines.
struct PatternWindowServices {
    std::vector<Text>* templates;
    std::vector<Text>* nicknames;
    ParametersFolder folder;
    Dialogs& dialogs;
    Clipboard& clipboard;
    std::function<bool()> saveSettings;
    std::function<void()> loadSettings;
    std::function<QIcon(int)> picture;
    QPixmap header;
};

// The templates window: shows the templates or the nicknames, and adds, edits, copies, deletes
// and de-duplicates them. Every change is written to the chosen list's file at once (creating
// it) and mirrored in the main window's list; when the window closes, the main window reads
// both lists back from their files.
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
    std::vector<Text>& ChosenList();
    QString ChosenFile() const;
    // Writes the rows to the chosen file and makes the main window's list the same; false (after
    // the error box) when the file cannot be written.
    bool Store();
    void ShowRows(const std::vector<Text>& rows);
    void UpdateCount();

    PatternWindowServices m_services;
};
