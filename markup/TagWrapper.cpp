#include "markup/TagWrapper.h"

#include "editor/EditorOperations.h"
#include "platform/CueNames.h"
#include "platform/CuePlayer.h"
#include "platform/LineBreaks.h"

#include <cstring>

Text WrapLinesInTag(TextView tag, TextView text, int64_t& tagCount) {
    tagCount = 0;
    // Counted first, so the result is written into a buffer of its final size in one pass.
    size_t lines = 0, wrapped = 0, bytes = 0;
    LineBreaks::ForEachLine(text, [&](TextView line) {
        ++lines;
        if (!line.empty()) {
            ++wrapped;
            bytes += line.size();
        }
    });
    const size_t joins = lines > 0 ? lines - 1 : 0;
    const size_t pair = 2 * tag.size() + 5;
    Text out(bytes + wrapped * pair + 2 * joins, '\0');
    char* dst = out.data();
    auto put = [&dst](TextView s) {
        std::memcpy(dst, s.data(), s.size());
        dst += s.size();
    };
    bool first = true;
    LineBreaks::ForEachLine(text, [&](TextView line) {
        if (!first)
            put("\r\n");
        first = false;
        if (!line.empty()) {
            *dst++ = '[';
            put(tag);
            *dst++ = ']';
            put(line);
            put("[/");
            put(tag);
            *dst++ = ']';
        }
    });
    tagCount = static_cast<int64_t>(wrapped);
    return out;
}

void ExcludeFinalLineBreak(EditorOperations& editor) {
    if (editor.ColumnSelection())
        return; // a block has no final break: its rows are written in place
    if (editor.SelectionEndsWithBreak())
        editor.SetSelEnd(editor.SelEnd() - 1);
}

bool ApplyTagToSelection(EditorOperations& editor, TextView tag, const CuePlayer& cues,
                         TagState& state, const std::function<std::optional<int64_t>()>& afterCue) {
    if (editor.SelLength() == 0)
        return false;
    if (editor.ColumnSelection()) {
        // A column block: each row's part is wrapped in place, and the block stays selected.
        state.SavedSelStart = editor.SelStart();
        state.SavedSelEnd = editor.SelEnd();
        WriteSelection(editor, WrapLinesInTag(tag, editor.SelText(), state.TagCount));
        cues.PlaySoundCue(Cue::SELECT);
        if (afterCue)
            afterCue();
        return true;
    }
    ExcludeFinalLineBreak(editor);
    state.SavedSelStart = editor.SelStart();
    state.SavedSelEnd = editor.SelEnd();
    // A selection that still ends with a break (its last line was empty) keeps that break:
    // the wrapper would drop it and join the next line onto the last wrapped one.
    const bool keptBreak = editor.SelectionEndsWithBreak();
    int64_t tagCount = 0;
    editor.TransformSelection(
        [&](TextView piece, bool last) {
            int64_t count = 0;
            Text wrapped = WrapLinesInTag(tag, piece, count);
            tagCount += count;
            if (last && keptBreak)
                wrapped += "\r\n";
            return wrapped;
        },
        "\r\n");
    state.TagCount = tagCount;
    cues.PlaySoundCue(Cue::SELECT);
    int64_t tagLength = static_cast<int64_t>(tag.size());
    if (afterCue) {
        const std::optional<int64_t> length = afterCue();
        if (!length)
            return true;
        tagLength = *length;
    }
    editor.SetSelStart(state.SavedSelStart);
    editor.SetSelEnd(state.SavedSelEnd - (keptBreak ? 2 : 0) +
                     state.TagCount * (2 * tagLength + 5));
    return true;
}
