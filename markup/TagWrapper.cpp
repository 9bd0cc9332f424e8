#include "markup/TagWrapper.h"

#include "editor/EditorOperations.h"
#include "platform/CueNames.h"
#include "platform/CuePlayer.h"
#include "platform/LineBreaks.h"

#include <cstring>

using LineBreaks::BreakEnd;
using LineBreaks::NextBreak;

Text WrapLinesInTag(TextView tag, TextView text, int64_t& tagCount) {
    tagCount = 0;
    // Counted first, so the result is written into a buffer of its final size in one pass.
    size_t lines = 0, breaks = 0, bytes = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t end = NextBreak(text, at);
        if (end > at) {
            ++lines;
            bytes += end - at;
        }
        if (end == text.size())
            break;
        ++breaks;
        at = BreakEnd(text, end);
    }
    const bool finalBreak = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    const size_t joins = finalBreak ? breaks - 1 : breaks;
    const size_t pair = 2 * tag.size() + 5;
    Text out(bytes + lines * pair + 2 * joins, '\0');
    char* dst = out.data();
    auto put = [&dst](TextView s) {
        std::memcpy(dst, s.data(), s.size());
        dst += s.size();
    };
    size_t written = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t end = NextBreak(text, at);
        if (end > at) {
            *dst++ = '[';
            put(tag);
            *dst++ = ']';
            put(text.substr(at, end - at));
            put("[/");
            put(tag);
            *dst++ = ']';
        }
        if (end == text.size() || written == joins)
            break;
        put("\r\n");
        ++written;
        at = BreakEnd(text, end);
    }
    tagCount = static_cast<int64_t>(lines);
    return out;
}

void ExcludeFinalLineBreak(EditorOperations& editor) {
    const Text selected = editor.SelText();
    if (!selected.empty() && selected.back() == '\n')
        editor.SetSelEnd(editor.SelEnd() - 1);
}

bool ApplyTagToSelection(EditorOperations& editor, TextView tag, const CuePlayer& cues,
                         TagState& state,
                         const std::function<std::optional<int64_t>()>& afterCue) {
    if (editor.SelLength() == 0)
        return false;
    ExcludeFinalLineBreak(editor);
    state.SavedSelStart = editor.SelStart();
    state.SavedSelEnd = editor.SelEnd();
    const Text selected = editor.SelText();
    Text wrapped = WrapLinesInTag(tag, selected, state.TagCount);
    // A selection that still ends with a break (its last line was empty) keeps that break:
    // the wrapper would drop it and join the next line onto the last wrapped one.
    const bool keptBreak = !selected.empty() && selected.back() == '\n';
    if (keptBreak)
        wrapped += "\r\n";
    editor.SetSelText(wrapped);
    cues.PlaySoundCue(Cue::SELECT);
    int64_t tagLength = static_cast<int64_t>(tag.size());
    if (afterCue) {
        const std::optional<int64_t> length = afterCue();
        if (!length)
            return true;
        tagLength = *length;
    }
    editor.SetSelStart(state.SavedSelStart);
    editor.SetSelEnd(state.SavedSelEnd - (keptBreak ? 2 : 0) + state.TagCount * (2 * tagLength + 5));
    return true;
}
