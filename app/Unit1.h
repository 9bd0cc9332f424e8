#pragma once
#include "app/AppServices.h"
#include "app/Command.h"
#include "app/CommandActions.h"
#include "app/SingleInstance.h"
#include "app/Unit_Settings.h"
#include "components/Fader.h"
#include "lists/QuickListStore.h"
#include "markup/PaletteColors.h"
#include "markup/TagWrapper.h"
#include "markup/ToolPanels.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <future>
#include <memory>

class CharacterCounter;
class ColorBox;
class CompletionPopup;
class DocumentController;
class EditorView;
class EveryWordPanel;
class FontComboBox;
class HintController;
class MainHeader;
class NumberListPanel;
class PreviewWindow;
class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class SpellChecker;
class SpellMarks;
class TagMarks;
class QToolBar;
class RecoveryKeeper;
class SpellChecker;
class SpellMarks;
class ReplacePanel;
class SmilePanel;
class TForm_About;
class TForm_DelLine;
class TForm_Pattern;
class TForm_Settings;
class TextModel;
class TzkBevel;
class UpDown;
class WindowChrome;
struct CommandContext;

// The main window: it builds the design, wires the controls to the owners of the shared state
// (settings, the quick lists, the palette, the documents) and to the command table, and runs
// start-up and the split-animation close. It holds no text logic, no setting value and no list.
class TForm1 : public QWidget {
    Q_OBJECT
    Fader m_fader; // before the timers that refer into it

public:
    explicit TForm1(AppServices services);
    ~TForm1() override;

    // True when another instance runs: this one shows nothing and ends.
    bool TerminationRequested() const { return m_terminated; }
    // The secondary windows, made after this one (its creation cannot reach them).
    void SetWindows(TForm_About* about, TForm_Pattern* pattern, TForm_DelLine* delLine,
                    TForm_Settings* settings);

    SettingsStore& Settings() { return m_settings; }
    QuickListStore& Lists() { return m_lists; }
    const PaletteColors& Palette() const { return m_palette; }
    const CuePlayer& Cues() const { return m_settings; }
    Dialogs& WindowDialogs() const { return m_services.dialogs; }
    QAction* Action(Command command) const { return m_commands.Get(command); }
    CommandActions& Commands() { return m_commands; }
    // TagCount, SavedSelStart and SavedSelEnd of the tag commands.
    TagState Tags;
    int SplitOffset() const { return m_splitOffset; }
    int Opacity() const { return m_fader.Opacity(); }
    QPixmap HeaderPicture() const;

    // SaveSettings and LoadSettings, their errors shown; false when a write failed.
    bool RunSaveSettings();
    void RunLoadSettings();

    // The bounds override: every change of position or size made by the program comes here
    // and stores the position (once the window is built).
    void SetBounds(int left, int top, int width, int height);

    EditorView* Memo1 = nullptr;
    AnimationTimer& Timer1; // fade-in
    AnimationTimer Timer2;  // close animation
    AnimationTimer Timer3;  // ends the program after the close animation

    // The window's own handlers.
    void Image1MouseDown(QWidget* pressed, QPoint globalPos);
    void zkBevel1MouseDown(QPoint globalPos);
    void Image2Click();
    void Image3Click();
    void FontComboBox2Change();
    void UpDown1Click();
    void Memo1KeyPress(char key);
    // Called before a chosen nickname is written: it becomes a link to the player's profile.
    static void SynCompletionProposal1CodeCompletion(Text& value);

    // The four slide-in tool panels.
    EveryWordPanel* Panel_EveryWord = nullptr;
    NumberListPanel* Panel_NumberList = nullptr;
    ReplacePanel* Panel_Replace = nullptr;
    SmilePanel* Panel_Smile = nullptr;
    // The completion pop-ups: nicknames (Shift+Space) and templates (Alt+Space).
    CompletionPopup* SynCompletionProposal1 = nullptr;
    CompletionPopup* SynCompletionProposal2 = nullptr;
    // The editor's context menu.
    QMenu* PopupMenu1 = nullptr;
    // The live preview of the decorated message.
    PreviewWindow* Preview = nullptr;
    // Keeps the text for the next run (none in a second instance).
    RecoveryKeeper* Recovery = nullptr;
    // The spelling marks, once the dictionaries are read (null before, or without them).
    SpellMarks* Spelling = nullptr;
    // The tags drawn apart and checked in the editor.
    TagMarks* TagCheck = nullptr;
    // Waits for the dictionaries and switches the check on (tests; the window does it by itself).
    void FinishSpellingLoad();
    // The count of characters against the game's limits, on the header.
    CharacterCounter* CharacterCount = nullptr;
    // Opening and saving, with the one file dialog.
    DocumentController* Documents = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    void BuildWindow();
    void BuildToolBarControls();
    void BuildPanels();
    void BuildLists();
    void BuildPreview();
    void WireControls();
    void LayoutChildren();
    void FormCreate();
    void FormShow();
    void Timer2Timer();
    void Timer3Timer();
    void PlayCue(std::string_view cue);
    // Runs a step of a handler; a file error or a lack of memory stops it and is shown, once
    // the window is up (during start-up each different message is kept for then).
    bool Guarded(const std::function<void()>& step);
    void ShowError(const QString& message);
    void FadeInEnded();
    // Shows the values of the settings store in the controls (no cue, nothing saved).
    void ApplySettings();
    void RestorePreview();
    // The character limits checked at the last change, from the settings file.
    void RestoreLimits();
    // The dictionaries are read off the window's thread; the check starts when they are in.
    void StartSpelling();
    // Reads the dictionaries off the window's thread, once the window is on screen.
    void LaunchSpelling();
    void ShowContextMenu(QPoint globalPos);
    void ApplyEditorFont();
    void StorePosition();
    void MaximizeOrRestore();
    void SelectFont(const QString& name);
    void FocusEditor();

    AppServices m_services;
    QuickListStore m_lists;
    SettingsStore m_settings;
    PaletteColors m_palette;
    SingleInstance m_instance;
    CommandActions m_commands;
    std::shared_ptr<TextModel> m_text;
    std::unique_ptr<CommandContext> m_context;
    std::unique_ptr<SpellChecker> m_spellChecker;
    std::future<std::unique_ptr<SpellChecker>> m_spellLoad;
    QTimer m_spellPoll;
    bool m_spellingPending = false;
    bool m_terminated = false;
    bool m_starting = true; // until the fade-in's end
    QStringList m_startErrors;
    bool m_built = false;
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
    ToolPanels m_panels;
    QPointer<TForm_Settings> m_settingsWindow;
    WindowChrome* m_chrome = nullptr;
    HintController* m_hints = nullptr;
};
