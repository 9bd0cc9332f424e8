#include "app/ShellCommands.h"

#include "app/CommandActions.h"
#include "app/CommandContext.h"
#include "app/ImageList.h"
#include "app/RecoveryKeeper.h"
#include "markup/TagMarks.h"
#include "tools/SpellMarks.h"
#include "app/Unit_Settings.h"
#include "components/FadeWindow.h"
#include "editor/EditorView.h"
#include "editor/TextModel.h"
#include "lists/CompletionPopup.h"
#include "lists/QuickListStore.h"
#include "lists/QuickLists.h"
#include "lists/Unit5.h"
#include "markup/ColorBox.h"
#include "markup/PreviewWindow.h"
#include "markup/TagWrapper.h"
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
    const bool readOnly = !c.text.ReadOnly();
    c.text.SetReadOnly(readOnly);
    QAction* action = c.actions.Get(Command::Action24);
    action->setChecked(readOnly);
    action->setIcon(ImageList::Picture(readOnly ? Picture::ReadOnly : Picture::Editable));
    c.cues.PlaySoundCue(Cue::MESSAGE);
}

void Action_ExSymbolsExecute(CommandContext& c) {
    const bool show = !c.text.HasOption(eoShowSpecialChars);
    c.text.SetOptions(show ? c.text.Options() | eoShowSpecialChars
                           : c.text.Options() & ~eoShowSpecialChars);
    // The menu entry and the context menu's N10 are no twins: both captions are set here.
    const QString caption =
        show ? QStringLiteral("скрыть спец. символы") : QStringLiteral("показать спец. символы");
    c.actions.Get(Command::Action_ExSymbols)->setText(caption);
    c.actions.Get(Command::N10)->setText(caption);
}

void ActionRecoverExecute(CommandContext& c) {
    const std::optional<Text> text = c.recovery ? c.recovery->PreviousText() : std::nullopt;
    if (!text)
        return;
    // One undoable step: a single undo brings back what the editor held.
    c.text.SelectAll();
    c.text.SetSelText(*text);
    c.recovery->Restored();
}

void StorePreviewState(CommandContext& c, bool open) {
    c.settings.SavePreview({open, c.preview.width(), c.preview.height(), c.preview.View()->Dark()});
}

void ActionSpellingExecute(CommandContext& c) {
    if (!c.spelling)
        return;
    QAction* entry = c.actions.Get(Command::ActionSpelling);
    c.spelling->SetEnabled(entry->isChecked());
    c.settings.SaveSpelling(entry->isChecked());
}

void ActionTagMarksExecute(CommandContext& c) {
    if (!c.tagMarks)
        return;
    QAction* entry = c.actions.Get(Command::ActionTagMarks);
    c.tagMarks->SetEnabled(entry->isChecked());
    c.actions.Get(Command::ActionNextTagProblem)->setEnabled(entry->isChecked());
    c.settings.SaveTagMarks(entry->isChecked());
}

void ActionNextTagProblemExecute(CommandContext& c) {
    // The entry is disabled while the tags are not checked; a key may still come.
    if (!c.tagMarks || !c.tagMarks->Enabled())
        return;
    const std::optional<TextPos> next = c.tagMarks->NextProblem(c.text.Caret());
    if (!next)
        return;
    c.text.MoveCaret(*next, false);
    c.editor.EnsureCaretVisible();
    c.editor.setFocus(Qt::OtherFocusReason);
}

void ActionPreviewExecute(CommandContext& c) {
    const bool show = !c.preview.isVisible();
    c.preview.setVisible(show);
    c.actions.Get(Command::ActionPreview)->setChecked(show);
    StorePreviewState(c, show);
    c.editor.setFocus(Qt::OtherFocusReason);
}

void Action18Execute(CommandContext& c) {
    c.cues.PlaySoundCue(Cue::SHHOWW);
    if (!c.pattern)
        return;
    c.pattern->ChooseTemplates();
    c.pattern->exec();
}

void OpenPopup(CommandContext& c, CompletionPopup& popup) {
    c.editor.setFocus(Qt::OtherFocusReason);
    popup.Activate();
}

void Action20Execute(CommandContext& c) {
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
    ApplyTagToSelection(c.text, color, c.cues, c.tags, [&c]() -> std::optional<int64_t> {
        c.settings.SetColorIndex(c.colorBox.currentIndex());
        c.settings.SaveSettings(); // a failed write stops the command here
        c.editor.setFocus(Qt::OtherFocusReason);
        return c.colorBox.currentText().size();
    });
}

void N1Click(CommandContext& c) {
    c.lists.Append(QuickListStore::Kind::Templates, c.text.SelText()); // repeats are allowed
    c.settings.SaveSettings();
}

void N2Click(CommandContext& c) {
    const Text selected = c.text.SelText();
    if (QuickLists::FindEqual(c.lists.Entries(QuickListStore::Kind::Nicknames), selected)) {
        c.dialogs.Message(Cp1251::ToUnicode(selected) + QStringLiteral(" уже есть в базе"),
                          QString(), DialogIcon::None, DialogButtons::Ok);
        return;
    }
    c.lists.Append(QuickListStore::Kind::Nicknames, selected);
    c.settings.SaveSettings();
}

void N8Click(CommandContext& c) {
    // One undoable step, and it works while the editor is read-only.
    c.text.SelectAll();
    c.text.SetSelText({});
}

void PopupMenu1Popup(CommandContext& c) {
    const bool selected = c.text.HasSelection();
    c.actions.Get(Command::N1)->setEnabled(selected);
    c.actions.Get(Command::N2)->setEnabled(selected);
}
