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
    m_before.valid = m_after.valid = m_exactBefore.valid = m_exactAfter.valid = false;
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
        const int64_t total = std::accumulate(
            m_runs.begin(), m_runs.end(), int64_t{0}, [](int64_t sum, const Run& r) { return sum + r.lines; });
        size_t first = 0;
        int64_t start = 0;
        while (first + 1 < m_runs.size() && start + m_runs[first].lines <= edit.line)
            start += m_runs[first++].lines;
        size_t last = first;
        int64_t end = start + m_runs[first].lines; // past the last run's lines
        while (last + 1 < m_runs.size() && end <= edit.line + edit.removedBreaks)
            end += m_runs[++last].lines;
        if (first < m_before.run)
            m_before.valid = false;
        if (end > total - m_after.lines)
            m_after.valid = false;
        if (edit.line < m_exactBefore.first)
            m_exactBefore.valid = false;
        if (edit.line + edit.removedBreaks >= total - m_exactAfter.lines)
            m_exactAfter.valid = false;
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
    const int64_t lineCount = m_model.LineCount();
    first = std::clamp<int64_t>(first, 0, lineCount - 1);
    last = std::clamp<int64_t>(last, first, lineCount - 1);

    if (m_exactBefore.valid && m_exactBefore.first == first && m_exactAfter.valid &&
        m_exactAfter.lines == lineCount - 1 - last) {
        context.openBefore = m_exactBefore.open;
        context.closingsAfter = m_exactAfter.closings;
        return context;
    }

    // Before: the openings still open, per name, with where they stand.
    auto apply = [](std::vector<std::vector<Place>>& open, const Summary& s, int64_t base) {
        for (const auto& [name, count] : s.closings) {
            auto& stack = open[static_cast<size_t>(name)];
            stack.resize(stack.size() - static_cast<size_t>(std::min<int64_t>(
                                            count, static_cast<int64_t>(stack.size()))));
        }
        for (const Opening& o : s.openings)
            open[static_cast<size_t>(o.name)].push_back({base + o.line, o.col});
    };
    // The run holding `first`, and where it starts.
    size_t run = 0;
    int64_t start = 0;
    while (run + 1 < m_runs.size() && start + m_runs[run].lines <= first)
        start += m_runs[run++].lines;
    // From the walk kept last time, when it stopped at or before this run.
    std::vector<std::vector<Place>> open;
    size_t from = 0;
    int64_t fromLine = 0;
    if (m_before.valid && m_before.run <= run) {
        open = m_before.open;
        from = m_before.run;
        for (size_t r = 0; r < from; ++r)
            fromLine += m_runs[r].lines;
    } else {
        open.assign(kTagNames, {});
    }
    for (; from < run; fromLine += m_runs[from++].lines)
        apply(open, Known(from, fromLine), fromLine);
    m_before = {true, run, open};
    if (first > start)
        apply(open, Summarise(start, first - start), start);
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
    auto prepend = [](std::vector<int64_t>& closings, const Summary& s) {
        // closings(s + rest) = s's closings + what of rest's closings s's openings leave; only
        // the names the run holds are touched, so a long text's runs cost little.
        for (const Opening& o : s.openings) {
            int64_t& after = closings[static_cast<size_t>(o.name)];
            if (after > 0)
                --after;
        }
        for (const auto& [name, count] : s.closings)
            closings[static_cast<size_t>(name)] += count;
    };
    // The run holding `last`, and where the runs after it start.
    while (run + 1 < m_runs.size() && start + m_runs[run].lines <= last)
        start += m_runs[run++].lines;
    const int64_t afterStart = start + m_runs[run].lines;
    // From the walk kept last time, when it covered no more than the runs after this one.
    std::vector<int64_t> closings(kTagNames, 0);
    int64_t tailStart = lineCount;
    if (m_after.valid && lineCount - m_after.lines >= afterStart) {
        closings = m_after.closings;
        tailStart = lineCount - m_after.lines;
    }
    // The runs from this one's end to where the kept walk began, last first.
    std::vector<std::pair<size_t, int64_t>> between;
    for (size_t r = run + 1, at = static_cast<size_t>(afterStart); r < m_runs.size() &&
                                                                    static_cast<int64_t>(at) < tailStart;
         at += static_cast<size_t>(m_runs[r++].lines))
        between.emplace_back(r, static_cast<int64_t>(at));
    for (auto it = between.rbegin(); it != between.rend(); ++it)
        prepend(closings, Known(it->first, it->second));
    m_after = {true, lineCount - afterStart, closings};
    if (afterStart > last + 1)
        prepend(closings, Summarise(last + 1, afterStart - last - 1));
    context.closingsAfter = std::move(closings);
    m_exactBefore = {true, first, context.openBefore};
    m_exactAfter = {true, lineCount - 1 - last, context.closingsAfter};
    return context;
}
