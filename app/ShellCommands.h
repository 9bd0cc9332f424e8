#pragma once

class CompletionPopup;
struct CommandContext;

// The handlers of the shell's own commands (the editor's basic commands, the windows, the lists
// from the context menu, the colour); the other commands' work lives in their subsystems'
// folders and the command table calls it directly.
void Action9Execute(CommandContext& c);
void Action24Execute(CommandContext& c);
void Action_ExSymbolsExecute(CommandContext& c);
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
