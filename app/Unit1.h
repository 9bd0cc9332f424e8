#pragma once
#include "app/AppServices.h"
#include "app/CommandRegistry.h"
#include "app/SingleInstance.h"
#include "app/Unit_Settings.h"
#include "components/Fader.h"
#include "markup/TagWrapper.h"
#include "markup/ToolPanels.h"
#include "platform/TColor.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class CharacterCounter;
class CompletionPopup;
class PreviewWindow;
class RecoveryKeeper;
class EditorContextMenu;
class EditorView;
class EveryWordPanel;
class NumberListPanel;
class ReplacePanel;
class SmilePanel;
class TForm_About;
class TForm_DelLine;
class TForm_Pattern;
class FontComboBox;
class HintController;
class MainHeader;
class QAction;
class ColorBox;
class QLineEdit;
class QMenuBar;
class QToolBar;
class TForm_Settings;
class TzkBevel;
class TzkOpenDialog;
class UpDown;
class WindowChrome;

// The main window. It builds the design, binds the commands of the tables to its handlers and
// runs start-up and the split-animation close. Handlers are named after what raises them and
// hand the work to the feature folders; the window holds no text logic.
class TForm1 : public QWidget {
    Q_OBJECT
    Fader m_fader; // before the timers that refer into it

public:
    explicit TForm1(AppServices services);
    ~TForm1() override;

    // True when another instance runs: this one shows nothing and ends.
    bool TerminationRequested() const { return m_terminated; }
    void SetSettingsWindow(TForm_Settings* window) { m_settingsWindow = window; }
    // The secondary windows, made after this one (its creation cannot reach them).
    void SetWindows(TForm_About* about, TForm_Pattern* pattern, TForm_DelLine* delLine,
                    TForm_Settings* settings);

    Settings& AppSettings() { return m_settings; }
    const CuePlayer& Cues() const { return m_settings; }
    QAction* Action(std::string_view name) const { return m_commands.Action(name); }
    const QHash<QString, QAction*>& Actions() const { return m_commands.Actions(); }
    const CommandRegistry& Commands() const { return m_commands; }
    const std::vector<Text>& PreviewColors() const { return m_previewColors; }
    // The palette's drawing colours, decided once from PreviewColors.
    const std::vector<TColor>& PaletteColors() const { return m_paletteColors; }
    // TagCount, SavedSelStart and SavedSelEnd of the tag commands.
    TagState Tags;
    int SplitOffset() const { return m_splitOffset; }
    int Opacity() const { return m_fader.Opacity(); }
    QPixmap HeaderPicture() const;

    // The settings as the controls hold them now, and applying stored ones to the controls.
    SettingsValues CurrentSettings() const;
    // Runs SaveSettings; false (after the error box) when a write failed.
    bool RunSaveSettings();
    void RunLoadSettings();

    // The bounds override: every change of position or size made by the program comes here
    // and stores the position (once the window is built).
    void SetBounds(int left, int top, int width, int height);

    EditorView* Memo1 = nullptr;
    AnimationTimer& Timer1; // fade-in
    AnimationTimer Timer2;  // close animation
    AnimationTimer Timer3;  // ends the program after the close animation

    // Handlers.
    void Image1MouseDown(QWidget* pressed, QPoint globalPos);
    void zkBevel1MouseDown(QPoint globalPos);
    void Image2Click();
    void Image3Click();
    void Action2Execute();
    void Action4Execute();
    void Action9Execute();
    void ActionRecoverExecute();
    void ActionPreviewExecute();
    void Action50Execute();
    void Action52Execute();
    void Action53Execute();
    void Action54Execute();
    void Action24Execute();
    void Action_ExSymbolsExecute();
    // The four character-limit entries only toggle their check marks.
    void Action25Execute() {}
    void Action23Execute() {}
    void Action26Execute() {}
    void Action29Execute() {}
    void ActionFormatBoldExecute();
    void ActionFormatItalicExecute();
    void ActionFormatUnderlineExecute();
    void Action27Execute();
    void ComboBoxColorChange();
    void ActionEveryWordExecute();
    void ActionNumberListExecute();
    void ActionReplaceExecute();
    void ActionSmileExecute();
    void Action_ClearFormatExecute();
    void Action57Execute();
    void Action56Execute();
    void Action58Execute();
    void Action60Execute();
    void Action16Execute();
    void Action20Execute();
    void Action28Execute();
    void Action18Execute();
    void Action22Execute();
    void Action32Execute();
    // The editor's context menu.
    void N1Click();
    void N2Click();
    void N8Click();
    void N10Click();
    // Called before a chosen nickname is written: it becomes a link to the player's profile.
    void SynCompletionProposal1CodeCompletion(Text& value);
    void FontComboBox2Change();
    void UpDown1Click();
    void Memo1KeyPress(char key);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    void BuildWindow();
    void BuildToolBarControls();
    void BindHandlers();
    void BuildPanels();
    void BuildLists();
    void SwitchSpecialCharacters();
    void StorePreviewState(bool open);
    void RestorePreview();
    void LayoutChildren();
    void FormCreate();
    void FormShow();
    void Timer2Timer();
    void Timer3Timer();
    void PlayCue(std::string_view cue);
    void ApplySettings(const SettingsValues& values);
    // Runs a handler step; a file error stops it and goes to the standard error box.
    bool Guarded(const std::function<void()>& step);
    void ApplyEditorFont();
    // Writes the position; raises FileError for the handler to stop at.
    void StorePosition();
    void MaximizeOrRestore();
    void SelectFont(const QString& name);
    void SetFontSize(int points);
    void FocusEditor();

    AppServices m_services;
    Settings m_settings;
    SingleInstance m_instance;
    CommandRegistry m_commands;
    bool m_terminated = false;
    bool m_built = false;
    bool m_loading = false; // LoadSettings fills the controls: no cue, no save
    QPointer<TForm_Settings> m_settingsWindow;
    std::vector<Text> m_previewColors;
    std::vector<TColor> m_paletteColors;
    std::vector<Text> m_templates{Text()};
    std::vector<Text> m_nicknames;
    int m_splitOffset = 0;
    bool m_panel2Fills = false;
    QRect m_storedGeometry;

    TzkBevel* zkBevel1 = nullptr;
    QWidget* Panel2 = nullptr;
    MainHeader* Panel1 = nullptr;
    QMenuBar* ActionMainMenuBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    FontComboBox* FontComboBox2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    UpDown* UpDown1 = nullptr;
    ColorBox* ComboBoxColor = nullptr;

public:
    // The four slide-in tool panels.
    EveryWordPanel* Panel_EveryWord = nullptr;
    NumberListPanel* Panel_NumberList = nullptr;
    ReplacePanel* Panel_Replace = nullptr;
    SmilePanel* Panel_Smile = nullptr;
    // The completion pop-ups: nicknames (Shift+Space) and templates (Alt+Space).
    CompletionPopup* SynCompletionProposal1 = nullptr;
    CompletionPopup* SynCompletionProposal2 = nullptr;
    EditorContextMenu* PopupMenu1 = nullptr;
    // The live preview of the decorated message.
    PreviewWindow* Preview = nullptr;
    // Keeps the text for the next run (none in a second instance).
    RecoveryKeeper* Recovery = nullptr;
    // The count of characters against the game's limits, on the header.
    CharacterCounter* CharacterCount = nullptr;
    // One file dialog for opening and saving: each pre-fills the other.
    TzkOpenDialog* zkOpenDialog_Save = nullptr;
    std::vector<Text>& Templates() { return m_templates; }
    std::vector<Text>& Nicknames() { return m_nicknames; }

private:
    ToolPanels m_panels;
    QPointer<TForm_DelLine> m_delLineWindow;
    QPointer<TForm_About> m_aboutWindow;
    QPointer<TForm_Pattern> m_patternWindow;
    WindowChrome* m_chrome = nullptr;
    HintController* m_hints = nullptr;
};
