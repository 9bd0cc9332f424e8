#include "markup/TagWrapper.h"

#include "editor/EditorOperations.h"
#include "platform/CueNames.h"
#include "platform/CuePlayer.h"
#include "platform/LineBreaks.h"
#include "platform/TextWriter.h"

#include <cstring>

Text WrapLinesInTag(TextView tag, TextView text, int64_t& tagCount, std::vector<size_t>* breaks) {
    const Text open = "[" + Text(tag) + "]", close = "[/" + Text(tag) + "]";
    // One pass: the result grows in big steps if a text of short lines outgrows the guess.
    TextWriter out(text.size() + text.size() / 4 + 64, breaks);
    int64_t wrapped = 0;
    bool first = true;
    if (!ShortPiece::Fits(close)) { // the opening is the shorter
        LineBreaks::ForEachLine(text, [&](TextView line) {
            if (!first)
                out.PutBreak();
            first = false;
            if (!line.empty()) {
                out.Put(open);
                out.Put(line);
                out.Put(close);
                ++wrapped;
            }
        });
        tagCount = wrapped;
        return out.Take();
    }
    const ShortPiece before(open), after(close);
    LineBreaks::ForEachLine(text, [&](TextView line) {
        if (line.empty()) {
            if (!first)
                out.PutBreak();
        } else {
            out.PutLine(!first, before, line, after, false);
            ++wrapped;
        }
        first = false;
    });
    tagCount = wrapped;
    return out.Take();
}

void ExcludeFinalLineBreak(EditorOperations& editor) {
    if (editor.ColumnSelection())
        return; // a block has no final break: its rows are written in place
    if (editor.SelectionEndsWithBreak())
        editor.SetSelEnd(editor.SelEnd() - 1);
}

bool LastBreakIsExtra(const EditorOperations& editor) {
    return !editor.ColumnSelection() && editor.BreakFollowsSelection() &&
           !editor.SelectionEndsWithBreak();
}

void DropFinalBreak(Text& text, std::vector<size_t>* breaks) {
    if (text.ends_with("\r\n")) {
        text.resize(text.size() - 2);
        if (breaks && !breaks->empty() && breaks->back() == text.size())
            breaks->pop_back();
    } else if (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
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
        [&](TextView piece, bool last, EditorOperations::PieceBreaks& breaks) {
            int64_t count = 0;
            Text wrapped = WrapLinesInTag(tag, piece, count, &breaks.at);
            breaks.listed = true;
            tagCount += count;
            if (last && keptBreak) {
                breaks.at.push_back(wrapped.size());
                wrapped += "\r\n";
            }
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
