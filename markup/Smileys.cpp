/*
 * Puts a smiley's code into the editor through SetSelText, then plays the cue.
 */
#include "markup/Smileys.h"

#include "editor/EditorOperations.h"
#include "platform/CueNames.h"
#include "platform/CuePlayer.h"

void InsertSmiley(EditorOperations& editor, std::string_view code, const CuePlayer& cues) {
    editor.SetSelText(code);
    cues.PlaySoundCue(Cue::SELECT);
}
