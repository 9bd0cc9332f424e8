#include "markup/TagIndex.h"

#include "editor/TextModel.h"
#include "markup/ClearFormatting.h"

#include <algorithm>
#include <numeric>

namespace {

// Every tag of the game's vocabulary in a line, in order.
template <class Visit>
void ForEachTag(TextView line, Visit&& visit) {
    for (size_t at = line.find('['); at != TextView::npos; at = line.find('[', at + 1)) {
        const RecognizedTag tag = RecognizeTag(line, at);
        if (tag.name >= 0)
            visit(at, tag);
    }
}

} // namespace

TagIndex::TagIndex(const TextModel& model, QObject* parent, int64_t runLines)
    : QObject(parent), m_model(model), m_runLines(std::max<int64_t>(1, runLines)) {
    Reset();
    connect(&m_model, &TextModel::Changed, this, &TagIndex::Changed);
}

void TagIndex::Reset() {
    m_runs.clear();
    for (int64_t left = m_model.LineCount(); left > 0; left -= m_runLines)
        m_runs.push_back({std::min(left, m_runLines), false, {}});
}

void TagIndex::Changed(const ModelChange& change) {
    if (!change.TextChanged())
        return;
    // A change of many places at once (a column block, a whole-text command) is read again
    // whole when next asked: cheaper than following each of its edits.
    if (change.reset || change.edits.size() > 64) {
        Reset();
        return;
    }
    for (const TextEdit& edit : change.edits) {
        // The runs holding the lines the edit touched become one run, read again when asked.
        size_t first = 0;
        int64_t start = 0;
        while (first + 1 < m_runs.size() && start + m_runs[first].lines <= edit.line)
            start += m_runs[first++].lines;
        size_t last = first;
        int64_t end = start + m_runs[first].lines; // past the last run's lines
        while (last + 1 < m_runs.size() && end <= edit.line + edit.removedBreaks)
            end += m_runs[++last].lines;
        Run merged;
        merged.lines = end - start - edit.removedBreaks + edit.insertedBreaks;
        m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(first) + 1,
                     m_runs.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        m_runs[first] = std::move(merged);
    }
    // Edits are told as they were applied; should the runs ever disagree with the text, they
    // are made again rather than trusted.
    const int64_t counted = std::accumulate(m_runs.begin(), m_runs.end(), int64_t{0},
                                            [](int64_t sum, const Run& r) { return sum + r.lines; });
    if (counted != m_model.LineCount())
        Reset();
}

void TagIndex::Split() {
    for (size_t i = 0; i < m_runs.size(); ++i) {
        if (m_runs[i].lines <= 2 * m_runLines)
            continue;
        const int64_t rest = m_runs[i].lines - m_runLines;
        m_runs[i] = {m_runLines, false, {}};
        m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, Run{rest, false, {}});
    }
}

TagIndex::Summary TagIndex::Summarise(int64_t first, int64_t count) {
    Summary out;
    std::vector<int64_t> closings(kTagNames, 0);
    // The openings still open, per name, as indexes into out.openings.
    std::vector<std::vector<size_t>> open(kTagNames);
    std::vector<bool> closed;
    for (int64_t l = 0; l < count; ++l) {
        ForEachTag(m_model.Lines().Line(first + l), [&](size_t col, const RecognizedTag& tag) {
            auto& stack = open[static_cast<size_t>(tag.name)];
            if (!tag.closing) {
                stack.push_back(out.openings.size());
                out.openings.push_back({tag.name, l, static_cast<int64_t>(col)});
                closed.push_back(false);
            } else if (!stack.empty()) {
                closed[stack.back()] = true;
                stack.pop_back();
            } else {
                ++closings[static_cast<size_t>(tag.name)];
            }
        });
    }
    m_linesRead += count;
    size_t kept = 0;
    for (size_t i = 0; i < out.openings.size(); ++i)
        if (!closed[i])
            out.openings[kept++] = out.openings[i];
    out.openings.resize(kept);
    for (int name = 0; name < kTagNames; ++name)
        if (closings[static_cast<size_t>(name)] > 0)
            out.closings.emplace_back(name, closings[static_cast<size_t>(name)]);
    return out;
}

const TagIndex::Summary& TagIndex::Known(size_t run, int64_t firstLine) {
    Run& r = m_runs[run];
    if (!r.known) {
        r.summary = Summarise(firstLine, r.lines);
        r.known = true;
    }
    return r.summary;
}

TagContext TagIndex::Around(int64_t first, int64_t last) {
    Split();
    TagContext context;
    first = std::clamp<int64_t>(first, 0, m_model.LineCount() - 1);
    last = std::clamp<int64_t>(last, first, m_model.LineCount() - 1);

    // Before: the openings still open, per name, with where they stand.
    struct Place {
        int64_t line, col;
    };
    std::vector<std::vector<Place>> open(kTagNames);
    auto apply = [&open](const Summary& s, int64_t base) {
        for (const auto& [name, count] : s.closings) {
            auto& stack = open[static_cast<size_t>(name)];
            stack.resize(stack.size() - static_cast<size_t>(std::min<int64_t>(
                                            count, static_cast<int64_t>(stack.size()))));
        }
        for (const Opening& o : s.openings)
            open[static_cast<size_t>(o.name)].push_back({base + o.line, o.col});
    };
    size_t run = 0;
    int64_t start = 0;
    for (; run < m_runs.size() && start + m_runs[run].lines <= first; start += m_runs[run++].lines)
        apply(Known(run, start), start);
    if (first > start)
        apply(Summarise(start, first - start), start);
    std::vector<std::pair<Place, int>> before;
    for (int name = 0; name < kTagNames; ++name)
        for (const Place& p : open[static_cast<size_t>(name)])
            before.push_back({p, name});
    std::sort(before.begin(), before.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.line, a.first.col) < std::pair(b.first.line, b.first.col);
    });
    for (const auto& entry : before)
        context.openBefore.push_back(entry.second);

    // After: from the text's end back to the part, the closings that find no opening after them.
    std::vector<int64_t> counts(kTagNames, 0);
    auto prepend = [&context, &counts](const Summary& s) {
        // closingsAfter(s + rest) = s's closings + what of rest's closings s's openings leave.
        std::fill(counts.begin(), counts.end(), 0);
        for (const Opening& o : s.openings)
            ++counts[static_cast<size_t>(o.name)];
        for (int name = 0; name < kTagNames; ++name) {
            int64_t& after = context.closingsAfter[static_cast<size_t>(name)];
            after = std::max<int64_t>(0, after - counts[static_cast<size_t>(name)]);
        }
        for (const auto& [name, count] : s.closings)
            context.closingsAfter[static_cast<size_t>(name)] += count;
    };
    // The run holding `last`, and where it starts.
    while (run < m_runs.size() && start + m_runs[run].lines <= last)
        start += m_runs[run++].lines;
    int64_t runStarts = m_model.LineCount();
    for (size_t r = m_runs.size(); r-- > run + 1;) {
        runStarts -= m_runs[r].lines;
        prepend(Known(r, runStarts));
    }
    if (run < m_runs.size()) {
        const int64_t runEnd = start + m_runs[run].lines;
        if (runEnd > last + 1)
            prepend(Summarise(last + 1, runEnd - last - 1));
    }
    return context;
}
