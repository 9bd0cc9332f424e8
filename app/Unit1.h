#pragma once
#include "app/AppServices.h"
#include "app/SettingsControls.h"
#include "app/SingleInstance.h"
#include "app/Unit_Settings.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class EditorView;
class FontComboBox;
class HintController;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QToolBar;
class QToolButton;
class TForm_Settings;
class TzkBevel;
class UpDown;
class WindowChrome;

// The main window: header, menu bar, toolbar and the editor, the command set, start-up, window
// chrome and the split-animation close. Handlers are named after what raises them and call into
// the subsystems; the window holds no text logic.
class TForm1 : public QWidget, public SettingsControls {
    Q_OBJECT
public:
    explicit TForm1(AppServices services);
    ~TForm1() override;

    // True when another instance runs: this one shows nothing and ends.
    bool TerminationRequested() const { return m_terminated; }
    void SetSettingsWindow(TForm_Settings* window) { m_settingsWindow = window; }

    Settings& AppSettings() { return m_settings; }
    EditorView* Memo1 = nullptr;
    QAction* Action(const QString& name) const { return m_actions.value(name); }
    const QHash<QString, QAction*>& Actions() const { return m_actions; }
    const std::vector<Text>& PreviewColors() const { return m_previewColors; }
    int SplitOffset() const { return m_splitOffset; }
    int Opacity() const { return m_opacity; }

    // The bounds override: every change of position or size made by the program comes here
    // and stores the position (once the window is built).
    void SetBounds(int left, int top, int width, int height);

    // Handlers.
    void Image1MouseDown(QWidget* pressed, QPoint globalPos);
    void zkBevel1MouseDown(QPoint globalPos);
    void Image2Click();
    void Image3Click();
    void Action9Execute();
    void Action24Execute();
    void Action_ExSymbolsExecute();
    void FontComboBox2Change();
    void UpDown1Click();
    void Memo1KeyPress(char key);

    // SettingsControls
    QString FontName() const override;
    void SelectFont(const QString& name) override;
    int FontSize() const override;
    void SetFontSize(int points) override;
    int ColorIndex() const override;
    void SetColorIndex(int index) override;
    int WindowLeft() const override { return x(); }
    int WindowTop() const override { return y(); }
    int WindowWidth() const override { return width(); }
    int WindowHeight() const override { return height(); }
    void SetWindowLeft(int left) override;
    void SetWindowTop(int top) override;
    bool HasSettingsWindow() const override { return m_settingsWindow != nullptr; }
    bool SoundEffects() const override;
    void SetSoundEffects(bool on) override;
    bool CloseConfirmation() const override;
    void SetCloseConfirmation(bool on) override;
    std::vector<Text> Templates() const override { return m_templates; }
    void SetTemplates(std::vector<Text> entries) override { m_templates = std::move(entries); }
    std::vector<Text> Nicknames() const override { return m_nicknames; }
    void SetNicknames(std::vector<Text> entries) override { m_nicknames = std::move(entries); }

    QTimer Timer1; // fade-in
    QTimer Timer2; // close animation
    QTimer Timer3; // ends the program after the close animation

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildHeader(QWidget* panel2);
    void BuildActions();
    void BuildMenuBar();
    void BuildToolBar();
    void ConnectHandlers();
    void LayoutChildren();
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void SetOpacity(int value);
    void PlayCue(const char* name);
    void RunLoadSettings();
    void RunSaveSettings();
    // Runs a handler step; a file error stops it and goes to the standard error box.
    bool Guarded(const std::function<void()>& step);
    void ApplyEditorFont();
    void StorePosition();

    AppServices m_services;
    Settings m_settings;
    SingleInstance m_instance;
    bool m_terminated = false;
    bool m_built = false;
    bool m_loading = false; // LoadSettings fills the controls: no cue, no save
    QPointer<TForm_Settings> m_settingsWindow;
    std::vector<Text> m_previewColors;
    std::vector<Text> m_templates{Text()};
    std::vector<Text> m_nicknames;
    int m_splitOffset = 0;
    int m_opacity = 255;
    bool m_panel2Fills = false;
    QPoint m_storedPosition{-1, -1};

    TzkBevel* zkBevel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QMenuBar* ActionMainMenuBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolButton* ToolButton16 = nullptr;
    FontComboBox* FontComboBox2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    UpDown* UpDown1 = nullptr;
    QComboBox* ComboBoxColor = nullptr;
    QHash<QString, QAction*> m_actions;
    WindowChrome* m_chrome = nullptr;
    HintController* m_hints = nullptr;
};
