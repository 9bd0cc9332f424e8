/*
 * Turns tagged text into lines of styled runs for drawing. PairTags first matches openings with
 * closings over the whole text, and the problems are found among its tokens. One forward walk then
 * reads the text, tokens, problems and hidden ranges side by side, which is why these lists have
 * to ascend by position. Paired tags change the look held by the Builder and leave no characters
 * behind, while plain characters, smileys, links and broken tags become runs in that look.
 */
#include "markup/PreviewRender.h"

#include "markup/ClearFormatting.h"
#include "markup/Palette.h"
#include "markup/Smileys.h"
#include "markup/TagCheck.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kStyleB = static_cast<int>(Palette::kNames.size()); // then i, u

// Smiley codes, longest first, so that ":-]"-like codes win over their prefixes.
const std::vector<int>& SmileysByLength() {
    static const std::vector<int> order = [] {
        std::vector<int> o(Smileys::kAll.size());
        for (size_t i = 0; i < o.size(); ++i)
            o[i] = static_cast<int>(i);
        std::stable_sort(o.begin(), o.end(), [](int a, int b) {
            return Smileys::kAll[a].code.size() > Smileys::kAll[b].code.size();
        });
        return o;
    }();
    return order;
}

} // namespace

int SmileyAt(TextView text, size_t at) {
    // Few bytes start a code: most characters are ruled out by one lookup.
    static const std::array<bool, 256> starts = [] {
        std::array<bool, 256> s{};
        for (const Smiley& smiley : Smileys::kAll)
            s[static_cast<unsigned char>(smiley.code[0])] = true;
        return s;
    }();
    if (!starts[static_cast<unsigned char>(text[at])])
        return -1;
    // Near the end of the text substr gives a shorter view, which no longer code equals, so only
    // text[at] above needs `at` inside the text.
    for (int i : SmileysByLength())
        if (text.substr(at, Smileys::kAll[i].code.size()) == Smileys::kAll[i].code)
            return i;
    return -1;
}

// The length of a %nick% link at `at` (which holds a '%'), or 0. A nick may hold single
// spaces but neither begins nor ends with one, so "50% and 30%" stays text; it never holds a
// bracket, so a link never swallows a tag.
size_t LinkAt(TextView text, size_t at) {
    constexpr size_t kLongestNick = 40;
    size_t end = at + 1;
    while (end < text.size() && end - at <= kLongestNick + 1) {
        const unsigned char c = static_cast<unsigned char>(text[end]);
        if (c == '%')
            break;
        // Control characters include CR and LF, so a link stays within one line. For the first
        // character text[end - 1] is the opening percent sign.
        if ((c < 32) || c == '[' || c == ']' || (c == ' ' && text[end - 1] == ' '))
            return 0;
        ++end;
    }
    if (end >= text.size() || text[end] != '%' || end == at + 1)
        return 0;
    return text[at + 1] == ' ' || text[end - 1] == ' ' ? 0 : end - at + 1;
}

namespace {

// Collects lines while holding the current look: Apply changes the look, and the Append methods
// stamp it on what they add. Each of them makes the first line if there is none, so m_lines.back()
// is valid.
class Builder {
public:
    void Append(char c) {
        if (m_lines.empty())
            m_lines.emplace_back();
        if (c == '\r' || c == '\n') {
            m_lines.emplace_back();
            return;
        }
        PreviewLine& line = m_lines.back();
        // A smiley, link or broken tag keeps its run to itself, so text after it opens a new run
        // even when the look is the same.
        if (line.empty() || !SameLook(line.back()) || line.back().smiley >= 0 || line.back().link ||
            !line.back().problem.empty())
            line.push_back(Look());
        line.back().text += c;
    }
    void AppendSpecial(TextView text, int smiley, bool link) {
        if (m_lines.empty())
            m_lines.emplace_back();
        PreviewRun run = Look();
        run.text = Text(text);
        run.smiley = smiley;
        run.link = link;
        m_lines.back().push_back(std::move(run));
    }
    // A broken tag, shown as written in the look of where it stands, and never merged.
    void AppendProblem(TextView text, Text reason) {
        if (m_lines.empty())
            m_lines.emplace_back();
        PreviewRun run = Look();
        run.text = Text(text);
        run.problem = std::move(reason);
        m_lines.back().push_back(std::move(run));
    }
    void Apply(const RecognizedTag& tag) {
        // Styles are counted, not switched: in [b][b]x[/b]y[/b] the counter goes 1, 2, 1, 0, so y
        // is still bold.
        int* counter = tag.name == kStyleB       ? &m_bold
                       : tag.name == kStyleB + 1 ? &m_italic
                       : tag.name == kStyleB + 2 ? &m_underline
                                                 : nullptr;
        if (counter) {
            *counter += tag.closing ? -1 : 1;
            return;
        }
        if (!tag.closing) {
            m_colors.push_back(tag.name);
            return;
        }
        // A closing colour ends its own pair, wherever it stands in the nesting.
        const auto it = std::find(m_colors.rbegin(), m_colors.rend(), tag.name);
        // After [red][blue], a [/red] takes out red and leaves blue on top, so blue is still
        // drawn. The base() of a reverse iterator points one element further on, hence the
        // std::next: it.base() alone would miss the entry found.
        if (it != m_colors.rend())
            m_colors.erase(std::next(it).base());
    }
    std::vector<PreviewLine> Finish() {
        if (m_lines.empty())
            m_lines.emplace_back();
        return std::move(m_lines);
    }

private:
    PreviewRun Look() const {
        PreviewRun run;
        run.bold = m_bold > 0;
        run.italic = m_italic > 0;
        run.underline = m_underline > 0;
        run.color = m_colors.empty() ? -1 : m_colors.back();
        return run;
    }
    // Asked for every character: compared field by field, without making a run (and its
    // strings) to compare with.
    bool SameLook(const PreviewRun& r) const {
        return r.bold == (m_bold > 0) && r.italic == (m_italic > 0) &&
               r.underline == (m_underline > 0) &&
               r.color == (m_colors.empty() ? -1 : m_colors.back());
    }
    std::vector<PreviewLine> m_lines;
    int m_bold = 0, m_italic = 0, m_underline = 0;
    std::vector<int> m_colors;
};

} // namespace

// Openings carried in from before come first, then the text's own tags by position. Each name has
// its own stack, so a closing takes the nearest free opening of its name, and pairs of different
// names may cross. In [b][b]x[/b] token 2 pairs with token 1, and token 0 stays unpaired unless a
// closing after the text is left for it. Partners are indexes into the returned vector, so its
// order must be kept.
std::vector<PairedTag> PairTags(TextView text, const TagContext& context) {
    std::vector<PairedTag> tokens;
    tokens.reserve(context.openBefore.size());
    for (int name : context.openBefore)
        tokens.push_back({PairedTag::kBeforePart, {name, false, 0}});
    for (size_t at = text.find('['); at != TextView::npos; at = text.find('[', at + 1)) {
        const RecognizedTag tag = RecognizeTag(text, at);
        if (tag.name >= 0)
            tokens.push_back({at, tag});
    }
    std::vector<std::vector<int64_t>> open(static_cast<size_t>(kTagNames));
    for (size_t i = 0; i < tokens.size(); ++i) {
        auto& stack = open[static_cast<size_t>(tokens[i].tag.name)];
        if (!tokens[i].tag.closing) {
            stack.push_back(static_cast<int64_t>(i));
        } else if (!stack.empty()) {
            tokens[static_cast<size_t>(stack.back())].partner = static_cast<int64_t>(i);
            tokens[i].partner = stack.back();
            stack.pop_back();
        }
    }
    // Closings after the text serve the openings still waiting, innermost first, up to the count
    // given for each name. They have no token here, so a marker takes the partner's place.
    for (size_t name = 0; name < open.size() && name < context.closingsAfter.size(); ++name)
        for (int64_t k = 0; k < context.closingsAfter[name] && !open[name].empty(); ++k) {
            tokens[static_cast<size_t>(open[name].back())].partner = PairedTag::kAfterPart;
            open[name].pop_back();
        }
    return tokens;
}

std::vector<PreviewLine> RenderPreview(TextView text) {
    return RenderPreview(text, TagContext());
}

std::vector<PreviewLine> RenderPreview(TextView text, const TagContext& context,
                                       const std::vector<std::pair<size_t, size_t>>& hidden) {
    static_assert(kTagNames == kStyleB + 3);
    const std::vector<PairedTag> tokens = PairTags(text, context);
    const std::vector<TagProblem> problems = FindTagProblems(tokens);
    const size_t before = context.openBefore.size();
    Builder out;
    for (size_t i = 0; i < before; ++i)
        if (tokens[i].Paired())
            out.Apply(tokens[i].tag);
    size_t next = before;
    size_t cut = 0;    // the next hidden range
    size_t broken = 0; // the next problem
    for (size_t at = 0; at < text.size();) {
        while (next < tokens.size() && tokens[next].at < at)
            ++next;
        // Hidden ranges are half open and must ascend: with a range of 3 to 7, positions 3 to 6
        // are cut and 7 is shown again.
        while (cut < hidden.size() && hidden[cut].second <= at)
            ++cut;
        const bool shown = !(cut < hidden.size() && hidden[cut].first <= at);
        while (broken < problems.size() && problems[broken].at < at)
            ++broken;
        if (next < tokens.size() && tokens[next].at == at) {
            const PairedTag& tag = tokens[next];
            const bool problem = broken < problems.size() && problems[broken].at == at;
            // A paired tag changes the look even inside a hidden range, or the text after the cut
            // would be drawn in the wrong one. An unpaired tag with no problem falls through, and
            // its characters are shown as ordinary text.
            if (tag.Paired())
                out.Apply(tag.tag);
            if (problem && shown)
                out.AppendProblem(text.substr(at, tag.tag.length),
                                  DescribeTagProblem(problems[broken]).toStdString());
            if (tag.Paired() || (problem && shown)) {
                at += tag.tag.length;
                continue;
            }
        }
        if (!shown) {
            ++at; // cut from view: only its paired tags count
            continue;
        }
        const char c = text[at];
        if (c == '\r') {
            out.Append(c);
            // Append starts a new line for CR and for LF alike, so the LF of a CR LF is stepped
            // over here; otherwise each such break would add an empty line.
            at += at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
            continue;
        }
        if (const int smiley = SmileyAt(text, at); smiley >= 0) {
            out.AppendSpecial(Smileys::kAll[smiley].code, smiley, false);
            at += Smileys::kAll[smiley].code.size();
            continue;
        }
        if (c == '%') {
            if (const size_t link = LinkAt(text, at)) {
                out.AppendSpecial(text.substr(at, link), -1, true);
                at += link;
                continue;
            }
        }
        out.Append(c);
        ++at;
    }
    return out.Finish();
}

// Breaks come out as CR LF whatever they were in the text, with none after the last line; smileys
// give back their codes.
Text PlainOf(const std::vector<PreviewLine>& lines) {
    Text out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += "\r\n";
        for (const PreviewRun& run : lines[i])
            out += run.text;
    }
    return out;
}
