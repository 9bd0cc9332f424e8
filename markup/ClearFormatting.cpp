#include "markup/ClearFormatting.h"

#include "editor/EditorOperations.h"
#include "markup/Palette.h"
#include "markup/TagWrapper.h"
#include "platform/Cp1251.h"
#include "platform/CueNames.h"
#include "platform/CuePlayer.h"
#include "platform/LineBreaks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

Text ReplaceAllIgnoreCase(TextView text, TextView pattern, TextView replacement, int64_t* count) {
    if (count)
        *count = 0;
    if (pattern.empty())
        return Text(text);
    const Text upperText = Cp1251::Upper(text);
    const Text upperPattern = Cp1251::Upper(pattern);
    const std::boyer_moore_horspool_searcher search(upperPattern.begin(), upperPattern.end());
    Text out;
    size_t at = 0;
    bool reserved = false;
    for (;;) {
        const auto hit = search(upperText.begin() + static_cast<ptrdiff_t>(at), upperText.end());
        const auto found = static_cast<size_t>(hit.first - upperText.begin());
        if (hit.first == upperText.end()) {
            if (at == 0)
                return Text(text); // nothing found: one copy
            out.append(text.substr(at));
            return out;
        }
        if (!reserved) {
            // The text's size, no guess beyond it: a growing result grows as it goes, where
            // reserving for a match at every byte could ask for far more memory than exists.
            out.reserve(text.size());
            reserved = true;
        }
        out.append(text.substr(at, found - at));
        out.append(replacement);
        at = found + pattern.size();
        if (count)
            ++*count;
    }
}

namespace {

// The passes in their order: palette colour k opens at 2k and closes at 2k + 1, then b, i, u.
constexpr int kStyleNames = 3;
constexpr int kPasses = 2 * (static_cast<int>(Palette::kNames.size()) + kStyleNames);

std::string_view NameOfPass(int pass) {
    static constexpr std::array<std::string_view, kStyleNames> kStyles = {"b", "i", "u"};
    const int name = pass / 2;
    return name < static_cast<int>(Palette::kNames.size())
               ? Palette::kNames[static_cast<size_t>(name)]
               : kStyles[static_cast<size_t>(name) - Palette::kNames.size()];
}

Text PatternOfPass(int pass) {
    return Text(pass % 2 ? "[/" : "[") + Text(NameOfPass(pass)) + "]";
}

// Which pass removes a tag whose name and slash are given; -1 for none. Names are compared
// ignoring the case of Latin letters, which is all the case they can have.
class TagNames {
public:
    TagNames() {
        for (int name = 0; name < kPasses / 2; ++name) {
            Text key(NameOfPass(2 * name));
            for (char& c : key)
                c = static_cast<char>(Cp1251::LowerChar(static_cast<unsigned char>(c)));
            m_names.emplace_back(std::move(key), name);
        }
        std::sort(m_names.begin(), m_names.end());
    }
    int PassOf(TextView name, bool closing) const {
        if (name.empty() || name.size() > 24)
            return -1;
        char lower[24];
        for (size_t i = 0; i < name.size(); ++i)
            lower[i] = static_cast<char>(Cp1251::LowerChar(static_cast<unsigned char>(name[i])));
        const TextView key(lower, name.size());
        const auto it = std::lower_bound(
            m_names.begin(), m_names.end(), key,
            [](const std::pair<Text, int>& entry, TextView k) { return entry.first < k; });
        if (it == m_names.end() || it->first != key)
            return -1;
        return 2 * it->second + (closing ? 1 : 0);
    }

private:
    std::vector<std::pair<Text, int>> m_names;
};

const TagNames& Names() {
    static const TagNames names;
    return names;
}

// The tag that starts at `at` (which holds a '['), as the pass that removes it and its length;
// pass -1 when the bracket starts no tag of ours. No name is longer than twenty characters, so
// the closing bracket is looked for that far only.
std::pair<int, size_t> TagAt(TextView text, size_t at) {
    const size_t limit = std::min(text.size(), at + 24);
    size_t close = at + 1;
    while (close < limit && text[close] != ']' && text[close] != '[')
        ++close;
    if (close >= limit || text[close] != ']')
        return {-1, 0};
    const bool closing = close > at + 1 && text[at + 1] == '/';
    const size_t nameStart = at + 1 + (closing ? 1 : 0);
    return {Names().PassOf(text.substr(nameStart, close - nameStart), closing), close - at + 1};
}

// The exact passes on one line (a tag never spans a break, and removing tags never makes one,
// so lines are independent), running only the passes whose tag the line holds at that moment.
Text ClearLineByPasses(TextView line) {
    Text current(line);
    int done = -1; // passes up to this one have run
    for (;;) {
        int next = kPasses;
        for (size_t at = current.find('['); at != Text::npos; at = current.find('[', at + 1)) {
            const int pass = TagAt(current, at).first;
            if (pass > done)
                next = std::min(next, pass);
        }
        if (next == kPasses)
            return current;
        current = ReplaceAllIgnoreCase(current, PatternOfPass(next), {});
        done = next;
    }
}

} // namespace

Text ClearFormattingByPasses(TextView text) {
    Text t(text);
    for (int pass = 0; pass < kPasses; ++pass)
        t = ReplaceAllIgnoreCase(t, PatternOfPass(pass), {});
    return t;
}

Text ClearFormatting(TextView text) {
    // Where every '[' of a line starts a tag of ours, the passes remove exactly those tags: no
    // other bracket is left to form a new one. Only the other lines need the passes run.
    Text out;
    out.reserve(text.size());
    size_t copied = 0;       // `out` holds the result for the input up to here
    size_t lineStart = 0;    // the start of the line being worked through
    size_t lineStartOut = 0; // and where it starts in `out`
    for (;;) {
        const void* hit = std::memchr(text.data() + copied, '[', text.size() - copied);
        if (!hit)
            break;
        const auto open = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
        for (size_t i = open; i > copied; --i) {
            if (text[i - 1] == '\r' || text[i - 1] == '\n') {
                lineStart = i;
                lineStartOut = out.size() + (i - copied);
                break;
            }
        }
        out.append(text.substr(copied, open - copied));
        const auto [pass, length] = TagAt(text, open);
        if (pass >= 0) {
            copied = open + length;
            continue;
        }
        // A bracket that is no tag of ours: the whole line goes through the passes.
        const size_t lineEnd = LineBreaks::NextBreak(text, open);
        out.resize(lineStartOut);
        out.append(ClearLineByPasses(text.substr(lineStart, lineEnd - lineStart)));
        copied = lineEnd;
    }
    out.append(text.substr(copied));
    return out;
}

RecognizedTag RecognizeTag(TextView text, size_t at) {
    const auto [pass, length] = TagAt(text, at);
    if (pass < 0)
        return {};
    return {pass / 2, pass % 2 == 1, length};
}

void ClearSelectionFormatting(EditorOperations& editor, const CuePlayer& cues) {
    if (editor.SelLength() == 0)
        return;
    ExcludeFinalLineBreak(editor);
    editor.TransformSelection([](TextView piece, bool) { return ClearFormatting(piece); }, "\r\n");
    cues.PlaySoundCue(Cue::SELECT);
}
