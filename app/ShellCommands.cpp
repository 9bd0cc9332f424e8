/*
 * Carries out menu and toolbar commands: undo, the read-only and special-character switches,
 * opening windows and popups, colouring the selection, and adding it to the quick lists. Each
 * handler is a free function that keeps no state and reaches the editor, text, settings and sounds
 * through the CommandContext it is given. Window pointers in it may be null and are tested before
 * use. Handlers that change settings or lists save them straight afterwards.
 */
#include "app/ShellCommands.h"

#include "app/CommandActions.h"
#include "app/CommandContext.h"
#include "app/ImageList.h"
#include "app/Unit_Settings.h"
#include "components/FadeWindow.h"
#include "editor/EditorView.h"
#include "editor/TextModel.h"
#include "lists/CompletionPopup.h"
#include "lists/QuickListStore.h"
#include "lists/QuickLists.h"
#include "lists/Unit5.h"
#include "markup/TagWrapper.h"
#include "panels/ColorBox.h"
#include "platform/Cp1251.h"
#include "platform/CueNames.h"
#include "platform/CuePlayer.h"
#include "platform/Dialogs.h"
#include "tools/Unit6.h"

#include <QAction>

void Action9Execute(CommandContext& c) {
    c.editor.UndoEdit();
    c.cues.PlaySoundCue(Cue::BACK); // even when nothing was undone
}

void Action24Execute(CommandContext& c) {
    // The state being switched to, not the present one; the picture below is chosen by it.
    const bool readOnly = !c.text.ReadOnly();
    c.text.SetReadOnly(readOnly);
    // Its check mark follows the text's state (the row's checkedWhen); its picture changes here.
    c.actions.Get(Command::ReadOnly)
        ->setIcon(ImageList::Picture(readOnly ? Picture::ReadOnly : Picture::Editable));
    c.cues.PlaySoundCue(Cue::MESSAGE);
}

void Action_ExSymbolsExecute(CommandContext& c) {
    const bool show = !c.text.HasOption(eoShowSpecialChars);
    // One flag is set or cleared and the other options stay as they are.
    c.text.SetOptions(show ? c.text.Options() | eoShowSpecialChars
                           : c.text.Options() & ~eoShowSpecialChars);
    // The menu entry and the context menu's N10 are no twins: both captions are set here.
    const QString caption =
        show ? QStringLiteral("скрыть спец. символы") : QStringLiteral("показать спец. символы");
    // The caption names what the next click will do, so it says "hide" while the characters are
    // shown.
    c.actions.Get(Command::Action_ExSymbols)->setText(caption);
    c.actions.Get(Command::ShowSpecialCharsToo)->setText(caption);
}

void Action18Execute(CommandContext& c) {
    c.cues.PlaySoundCue(Cue::SHHOWW);
    if (!c.pattern)
        return;
    // The templates have to be chosen before exec, which returns only when the window is closed.
    c.pattern->ChooseTemplates();
    c.pattern->exec();
}

void OpenPopup(CommandContext& c, CompletionPopup& popup) {
    c.editor.setFocus(Qt::OtherFocusReason);
    popup.Activate();
}

void Action20Execute(CommandContext& c) {
    // Without a selection the command ends at the message, with neither the cue nor the window.
    if (!c.text.HasSelection()) {
        c.dialogs.Message(QStringLiteral("Не выделено ни одной строки"), QString(),
                          DialogIcon::Error, DialogButtons::Ok);
        return;
    }
    c.cues.PlaySoundCue(Cue::SHHOWW);
    if (c.delLine)
        c.delLine->exec();
}

void Action22Execute(CommandContext& c) {
    c.cues.PlaySoundCue(Cue::SHHOWW);
    if (c.settingsWindow)
        c.settingsWindow->exec();
}

void Action32Execute(CommandContext& c) {
    c.cues.PlaySoundCue(Cue::SHHOWW);
    if (c.about)
        c.about->exec();
}

void ComboBoxColorChange(CommandContext& c) {
    const Text color = c.colorBox.currentText().toStdString(); // palette names are ASCII
    // The callback stores the new index before saving, so that the file receives it, and returns
    // the length of the colour's name. As the names are ASCII, that length is the same in QString
    // characters and in Text bytes: a name of three letters gives 3 either way.
    ApplyTagToSelection(c.text, color, c.cues, c.tags, [&c]() -> std::optional<int64_t> {
        c.settings.Set(DesignSettings::kColor, c.colorBox.currentIndex());
        SaveSettings(c.settings, c.lists); // a failed write stops the command here
        c.editor.setFocus(Qt::OtherFocusReason);
        return c.colorBox.currentText().size();
    });
}

void N1Click(CommandContext& c) {
    c.lists.Append(QuickListStore::Kind::Templates, c.text.SelText()); // repeats are allowed
    SaveSettings(c.settings, c.lists);
}

void N2Click(CommandContext& c) {
    const Text selected = c.text.SelText();
    // A nickname already in the list leaves both the list and the settings file untouched. The
    // selection is code page 1251 text, converted for the message alone; the list takes the bytes
    // as they are.
    if (QuickLists::FindEqual(c.lists.Entries(QuickListStore::Kind::Nicknames), selected)) {
        c.dialogs.Message(Cp1251::ToUnicode(selected) + QStringLiteral(" уже есть в базе"),
                          QString(), DialogIcon::None, DialogButtons::Ok);
        return;
    }
    c.lists.Append(QuickListStore::Kind::Nicknames, selected);
    SaveSettings(c.settings, c.lists);
}

void N8Click(CommandContext& c) {
    // One undoable step, and it works while the editor is read-only.
    c.text.AboutToReplaceWholeText();
    // With everything selected, the empty replacement deletes the whole text. The player is not
    // asked first.
    c.text.SelectAll();
    c.text.SetSelText({});
}
