#pragma once
#include <QPointer>
#include <functional>

class CommandActions;
class CuePlayer;
class DocumentController;
class Dialogs;
class QMenu;
class EditorView;
class EveryWordPanel;
class FadeWindow;
class ColorBox;
class CompletionPopup;
class NumberListPanel;
class QWidget;
class QuickListStore;
class ReplacePanel;
class SettingsStore;
class SmilePanel;
class TextModel;
class ToolPanels;
class TForm_Pattern;
class TForm_DelLine;
struct TagState;

// What the commands of the design work on, handed to every handler of the command table: the
// editor and its text, the owners of the shared state, the tool panels, the windows the
// commands open. The main window builds it once, by named fields, and keeps it; nothing in it
// is looked up by name. Our own features hold what their commands need themselves.
struct CommandContext {
    QWidget& window;
    TextModel& text;
    EditorView& editor;
    const CuePlayer& cues;
    Dialogs& dialogs;
    SettingsStore& settings;
    QuickListStore& lists;
    DocumentController& documents;
    TagState& tags;
    CommandActions& actions;
    ToolPanels& panels;
    // Each tool panel, made with the others the first time one is asked for.
    std::function<EveryWordPanel&()> everyWord;
    std::function<NumberListPanel&()> numberList;
    std::function<ReplacePanel&()> replace;
    std::function<SmilePanel&()> smile;
    ColorBox& colorBox;
    CompletionPopup& nicknamesPopup;
    CompletionPopup& templatesPopup;
    // Made after the main window, or not at all (a second instance, some tests).
    QPointer<FadeWindow> about = nullptr;
    QPointer<TForm_Pattern> pattern = nullptr;
    QPointer<TForm_DelLine> delLine = nullptr;
    QPointer<FadeWindow> settingsWindow = nullptr;
};
