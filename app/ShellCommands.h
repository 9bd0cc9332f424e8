#pragma once

class CompletionPopup;
struct CommandContext;

// The handlers of the shell's own commands (documents, the editor's basic commands, the
// windows, the lists from the context menu, the colour); the other commands' work lives in
// their feature folders and the command table calls it directly.
void Action9Execute(CommandContext& c);
void Action24Execute(CommandContext& c);
void Action_ExSymbolsExecute(CommandContext& c);
void ActionRecoverExecute(CommandContext& c);
void ActionPreviewExecute(CommandContext& c);
void ActionSpellingExecute(CommandContext& c);
void ActionTagMarksExecute(CommandContext& c);
// The caret to the next broken tag, round from the start.
void ActionNextTagProblemExecute(CommandContext& c);
void Action18Execute(CommandContext& c);
// A completion pop-up from the menu or its second key: at the caret, in the editor.
void OpenPopup(CommandContext& c, CompletionPopup& popup);
void Action20Execute(CommandContext& c);
void Action22Execute(CommandContext& c);
void Action32Execute(CommandContext& c);
// The colour box's choice, and Ctrl+Space: the selected lines in the colour shown.
void ComboBoxColorChange(CommandContext& c);
void N1Click(CommandContext& c);
void N2Click(CommandContext& c);
void N8Click(CommandContext& c);
// The context menu opens: its two "add to a list" entries only with a selection.
void PopupMenu1Popup(CommandContext& c);
// The preview's state, stored in its section of parameters.ini.
void StorePreviewState(CommandContext& c, bool open);
