#pragma once
#include "app/AppServices.h"
#include "app/Command.h"
#include "app/CommandActions.h"
#include "app/SingleInstance.h"
#include "app/Unit_Settings.h"
#include "components/Fader.h"
#include "components/ToolPanels.h"
#include "features/Feature.h"
#include "lists/QuickListStore.h"
#include "markup/PaletteColors.h"
#include "markup/TagIndex.h"
#include "markup/TagWrapper.h"
#include "platform/Guarded.h"
#include "platform/SettingsStore.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class ColorBox;
class CompletionPopup;
class DocumentController;
class EditorView;
class EveryWordPanel;
class FontControls;
class HintController;
class MainHeader;
class NumberListPanel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolBar;
class ReplacePanel;
class SmilePanel;
class StatusLine;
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
// (settings, the quick lists, the palette, the documents) and to the command table, composes
// the features of our own, and runs start-up and the split-animation close. It holds no text
// logic, no setting value, no list and no feature's state.
class TForm1 : public QWidget {
    Q_OBJECT
    Fader m_fader; // before the timers that refer into it

public:
    explicit TForm1(AppServices services);
    ~TForm1() override;

    // True when another instance runs: this one shows nothing and ends.
    bool TerminationRequested() const { return m_terminated; }
    // A file named on the command line: opened here as "открыть файл" would, or, when another
    // instance runs, handed over to it (false when it could not be reached).
    bool OpenFromCommandLine(const QString& path);
    // The secondary windows, made after this one (its creation cannot reach them).
    void SetWindows(TForm_About* about, TForm_Pattern* pattern, TForm_DelLine* delLine,
                    TForm_Settings* settings);

    SettingsStore& Settings() { return m_settings; }
    QuickListStore& Lists() { return m_lists; }
    const PaletteColors& Palette() const { return m_palette; }
    const CuePlayer& Cues() const { return m_cues; }
    Dialogs& WindowDialogs() const { return m_services.dialogs; }
    QAction* Action(Command command) const { return m_commands.Get(command); }
    CommandActions& Commands() { return m_commands; }
    // What the design's commands work on.
    const CommandContext& Context() const { return *m_context; }
    // A feature of our own, by its controller's type (none in a second instance).
    template <class F> F* Feature() const {
        for (const auto& feature : m_features)
            if (auto* f = dynamic_cast<F*>(feature.get()))
                return f;
        return nullptr;
    }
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

    // The four slide-in tool panels: none until one is first opened (most starts open none, and
    // making them took a tenth of the window's start and half a megabyte). MakePanels makes all
    // four at once, as the "at most one open" rule wants them side by side.
    void MakePanels();
    EveryWordPanel* Panel_EveryWord = nullptr;
    NumberListPanel* Panel_NumberList = nullptr;
    ReplacePanel* Panel_Replace = nullptr;
    SmilePanel* Panel_Smile = nullptr;
    // The completion pop-ups: nicknames (Shift+Space) and templates (Alt+Space).
    CompletionPopup* SynCompletionProposal1 = nullptr;
    CompletionPopup* SynCompletionProposal2 = nullptr;
    // The editor's context menu.
    QMenu* PopupMenu1 = nullptr;
    // The short texts on the header: the count, the tag check's verdict, notices.
    StatusLine* Status = nullptr;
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
    void BuildLists();
    void WireControls();
    void LayoutChildren();
    void FormCreate();
    // The features of our own, added to the classic editor: each in a folder of features/,
    // composed here in one line.
    void ComposeFeatures();
    template <class F, class... Args> void Compose(Args&&... args) {
        m_features.push_back(std::make_unique<F>(*m_host, std::forward<Args>(args)...));
    }
    void FormShow();
    void Timer2Timer();
    void Timer3Timer();
    void PlayCue(std::string_view cue);
    bool Guarded(const std::function<void()>& step) { return m_guard.Run(step); }
    void FadeInEnded();
    // Shows the values of the settings store in the controls (no cue, nothing saved).
    void ApplySettings();
    // The window brought onto the screen where a stored position leaves part of it off.
    void KeepOnScreen(int storedLeft, int storedTop);
    void ShowContextMenu(QPoint globalPos);
    void StorePosition();
    void MaximizeOrRestore();
    void FocusEditor();

    AppServices m_services;
    ErrorGuard m_guard;
    QuickListStore m_lists;
    SettingsStore m_settings;
    SoundCues m_cues;
    PaletteColors m_palette;
    SingleInstance m_instance;
    CommandActions m_commands;
    std::shared_ptr<TextModel> m_text;
    // Which tags are open where in the whole text, for the preview and the tag check alike.
    std::unique_ptr<TagIndex> m_tagIndex;
    std::unique_ptr<CommandContext> m_context;
    std::unique_ptr<FeatureHost> m_host;
    std::vector<std::unique_ptr<::Feature>> m_features;
    bool m_terminated = false;
    bool m_built = false;
    int m_splitOffset = 0;
    bool m_panel2Fills = false;
    QRect m_storedGeometry;

    TzkBevel* zkBevel1 = nullptr;
    QWidget* Panel2 = nullptr;
    MainHeader* Panel1 = nullptr;
    QMenuBar* ActionMainMenuBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    FontControls* m_font = nullptr; // FontComboBox2, Edit2, UpDown1
    ColorBox* ComboBoxColor = nullptr;
    ToolPanels m_panels;
    QPointer<TForm_Settings> m_settingsWindow;
    WindowChrome* m_chrome = nullptr;
    HintController* m_hints = nullptr;
};
