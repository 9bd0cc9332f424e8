#pragma once
// What every split must hold, for the unit test and the fuzz target alike: every part within the
// limit; only blanks left out between the parts; no tag problem in a part that the whole text
// does not have; every character shown with the look it has in the whole text.
#include "features/splitter/MessageSplit.h"
#include "markup/PreviewRender.h"
#include "markup/TagCheck.h"

#include <algorithm>
#include <set>
#include <string>

namespace SplitProperties {

struct Shown {
    char c;
    bool b, i, u, link;
    int color, smiley;
    Text problem;
    bool operator==(const Shown&) const = default;
};

inline std::vector<Shown> Flatten(const std::vector<PreviewLine>& lines) {
    std::vector<Shown> out;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (l > 0)
            out.push_back({'\n', false, false, false, false, -1, -1, {}});
        for (const PreviewRun& run : lines[l])
            for (char c : run.text)
                out.push_back({c, run.bold, run.italic, run.underline, run.link, run.color,
                               run.smiley, run.problem});
    }
    return out;
}

inline bool Blank(TextView text) {
    return text.find_first_not_of(" \r\n") == TextView::npos;
}

// The most a part may need besides its text: the tags open at once, each opened and closed.
inline int64_t MostCarried(TextView text) {
    const std::vector<PairedTag> tags = PairTags(text, {});
    std::set<int64_t> open;
    int64_t now = 0, most = 0;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (!tags[i].Paired())
            continue;
        const auto length = static_cast<int64_t>(tags[i].tag.length +
                                                 tags[static_cast<size_t>(tags[i].partner)].tag.length);
        if (!tags[i].tag.closing) {
            open.insert(static_cast<int64_t>(i));
            now += length;
        } else if (open.erase(tags[i].partner)) {
            now -= length;
        }
        most = std::max(most, now);
    }
    return most;
}

// The first property the split of `text` breaks, or empty. An error is fair only when the tags
// to carry over, the prefix, the number and the longest code that may not be cut leave no room.
inline std::string Violation(const Text& text, const MessageSplit::Options& options) {
    const MessageSplit::Result r = MessageSplit::Split(text, options);
    if (!r.error.isEmpty()) {
        const int64_t fair = static_cast<int64_t>(options.prefix.size()) + 18 + MostCarried(text) + 43;
        return options.limit < fair && r.parts.empty() ? "" : "an error at a fair limit";
    }
    if (Blank(text) != r.parts.empty() && !text.empty())
        return "parts of a blank text, or none of a text";
    std::vector<std::pair<size_t, size_t>> blanks; // what lies between the parts
    std::vector<Shown> joined;
    std::set<size_t> wholeProblems;
    for (const TagProblem& p : FindTagProblems(text))
        wholeProblems.insert(p.at);
    size_t before = 0;
    for (size_t n = 0; n < r.parts.size(); ++n) {
        const MessageSplit::Part& part = r.parts[n];
        const std::string which = "part " + std::to_string(n + 1) + ": ";
        if (part.Length() > options.limit)
            return which + "over the limit";
        const auto from = static_cast<size_t>(part.from), to = static_cast<size_t>(part.to);
        if (from < before || to <= from || to > text.size())
            return which + "out of order";
        if (!Blank(TextView(text).substr(before, from - before)))
            return which + "more than blanks left out before it";
        if (from > before)
            blanks.push_back({before, from});
        before = to;
        Text body = part.text;
        if (body.substr(0, options.prefix.size()) != options.prefix)
            return which + "no prefix";
        body.erase(0, options.prefix.size());
        if (options.numbered) {
            const std::string number =
                " (" + std::to_string(n + 1) + "/" + std::to_string(r.parts.size()) + ")";
            if (!body.ends_with(number))
                return which + "no number";
            body.resize(body.size() - number.size());
        }
        // The piece stands in the part as in the text, between the tags carried over.
        const TextView piece = TextView(text).substr(from, to - from);
        const size_t at = body.find(piece);
        if (at == Text::npos)
            return which + "the piece is not in it";
        for (const TagProblem& p : FindTagProblems(body))
            if (p.at < at || p.at >= at + piece.size() || !wholeProblems.count(from + p.at - at))
                return which + "a tag problem of its own: " + body;
        const std::vector<Shown> shown = Flatten(RenderPreview(body));
        joined.insert(joined.end(), shown.begin(), shown.end());
    }
    if (!Blank(TextView(text).substr(before)))
        return "more than blanks left out at the end";
    if (before < text.size())
        blanks.push_back({before, text.size()});
    const std::vector<Shown> whole = Flatten(RenderPreview(text, TagContext(), blanks));
    if (joined.size() != whole.size())
        return "the parts show " + std::to_string(joined.size()) + " characters, the text " +
               std::to_string(whole.size());
    for (size_t i = 0; i < whole.size(); ++i)
        if (!(joined[i] == whole[i]))
            return "character " + std::to_string(i) + " looks otherwise";
    return {};
}

} // namespace SplitProperties
