#include "markup/TagIndex.h"

#include "editor/TextModel.h"
#include "markup/ClearFormatting.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <numeric>
#include <system_error>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A line this long is a run of its own from the start (as the tag marks read one apart).
constexpr int64_t kOwnRunBytes = 64 * 1024;

// Every tag of the game's vocabulary in a line, in order. The brackets are looked for sixteen
// bytes at a time: a line holds several tags, and a search started anew for each costs more
// than the tag.
template <class Visit> void ForEachTag(TextView line, Visit&& visit) {
    const char* data = line.data();
    const size_t n = line.size();
    auto at = [&](size_t i) {
        const RecognizedTag tag = RecognizeTag(line, i);
        if (tag.name >= 0)
            visit(i, tag);
    };
    size_t pos = 0;
#if defined(__SSE2__)
    const __m128i bracket = _mm_set1_epi8('[');
    for (; pos + 16 <= n; pos += 16)
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos)), bracket)));
             mask != 0; mask &= mask - 1)
            at(pos + static_cast<size_t>(__builtin_ctz(mask)));
#endif
    for (; pos < n; ++pos)
        if (data[pos] == '[')
            at(pos);
}

// The same for a line as it lies (see LineStore::LineView), without closing it up: the tags
// before its gap and after it, and those that reach over it found in a copy of the few bytes
// around it. Columns are the line's.
template <class Visit> void ForEachTag(const LineStore::LineView& line, Visit&& visit) {
    if (line.after.empty()) {
        ForEachTag(line.before, visit);
        return;
    }
    const size_t seam = line.before.size();
    const size_t uncertain = seam - std::min(seam, kLongestTag);
    ForEachTag(line.before, [&](size_t col, const RecognizedTag& tag) {
        if (col < uncertain) // ends before the gap whatever follows it
            visit(col, tag);
    });
    Text room;
    const TextView around = line.Part(uncertain, seam + kLongestTag, room);
    ForEachTag(around, [&](size_t col, const RecognizedTag& tag) {
        if (uncertain + col < seam)
            visit(uncertain + col, tag);
    });
    ForEachTag(line.after, [&](size_t col, const RecognizedTag& tag) { visit(seam + col, tag); });
}

} // namespace

TagIndex::TagIndex(const TextModel& model, QObject* parent, int64_t runLines)
    : QObject(parent), m_model(model), m_runLines(std::max<int64_t>(1, runLines)) {
    Reset();
    connect(&m_model, &TextModel::Changed, this, &TagIndex::Changed);
}

void TagIndex::Reset() {
    m_countValid = false;
    m_before.valid = m_after.valid = m_exactBefore.valid = m_exactAfter.valid = false;
    m_runs.clear();
    // A long line is a run of its own: the lines read beside the part on the screen are then
    // read without it (its megabytes once per move of the screen near it, otherwise).
    const std::vector<int64_t> longLines = m_model.Lines().LongLines(kOwnRunBytes);
    auto next = longLines.begin();
    for (int64_t line = 0, count = m_model.LineCount(); line < count;) {
        int64_t end = std::min(count, line + m_runLines);
        if (next != longLines.end() && *next < end) {
            end = *next > line ? *next : line + 1;
            if (*next == line)
                ++next;
        }
        m_runs.push_back({end - line, false, {}});
        line = end;
    }
}

void TagIndex::Changed(const ModelChange& change) {
    if (!change.TextChanged())
        return;
    // A change of letter case alone (a case command on the whole text) moves no tag and makes
    // none: every run keeps its summary, and nothing is read again.
    if (!change.reset && std::all_of(change.edits.begin(), change.edits.end(),
                                     [](const TextEdit& e) { return e.lettersOnly; }))
        return;
    // A change of many places at once (a column block, a whole-text command) is read again
    // whole when next asked: cheaper than following each of its edits.
    if (change.reset || change.edits.size() > 64) {
        Reset();
        return;
    }
    // Typing: what a keystroke does is known without reading its line again, which matters
    // when the line is megabytes long. The line as it is now is the edit's only when the
    // change is that one edit.
    if (change.edits.size() == 1 && FollowTagsMovedInLine(change.edits.front()))
        return;
    for (const TextEdit& edit : change.edits) {
        if (edit.tagsKept && FollowTagsKept(edit))
            continue;
        m_countValid = false;
        // The runs holding the lines the edit touched become one run, read again when asked.
        const int64_t total =
            std::accumulate(m_runs.begin(), m_runs.end(), int64_t{0},
                            [](int64_t sum, const Run& r) { return sum + r.lines; });
        const auto [first, last, start, end] = RunsTouched(edit);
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
    const int64_t counted =
        std::accumulate(m_runs.begin(), m_runs.end(), int64_t{0},
                        [](int64_t sum, const Run& r) { return sum + r.lines; });
    if (counted != m_model.LineCount())
        Reset();
}

TagIndex::Touched TagIndex::RunsTouched(const TextEdit& edit) const {
    Touched t{0, 0, 0, 0};
    while (t.first + 1 < m_runs.size() && t.start + m_runs[t.first].lines <= edit.line)
        t.start += m_runs[t.first++].lines;
    t.last = t.first;
    t.end = t.start + m_runs[t.first].lines;
    while (t.last + 1 < m_runs.size() && t.end <= edit.line + edit.removedBreaks)
        t.end += m_runs[++t.last].lines;
    return t;
}

bool TagIndex::FollowTagsKept(const TextEdit& edit) {
    // The runs holding the lines the edit touched keep their summaries and problems; the empty
    // lines it added or took away are the last run's, right after the last line it touched.
    const auto [first, last, start, end] = RunsTouched(edit);
    const int64_t added = edit.insertedBreaks - edit.removedBreaks;
    if (added < -1 || added > 1 || m_runs[last].lines + added <= 0 ||
        edit.line + edit.removedBreaks >= end)
        return false;
    // The lines of the last run below the last line touched move with the lines added there.
    const int64_t below = edit.line + edit.removedBreaks - (end - m_runs[last].lines);
    if (added != 0)
        for (Opening& o : m_runs[last].summary.openings)
            if (o.line > below)
                o.line += added;
    m_runs[last].lines += added;
    for (size_t r = first; r <= last; ++r)
        m_runs[r].columnsMoved = m_runs[r].known;
    // The walks kept from the last questions hold columns and count lines: made again from the
    // summaries when next asked, which reads nothing.
    m_before.valid = m_after.valid = m_exactBefore.valid = m_exactAfter.valid = false;
    return true;
}

bool TagIndex::FollowTagsMovedInLine(const TextEdit& edit) {
    if (edit.removedBreaks != 0 || edit.insertedBreaks != 0 || edit.col < 0 || edit.inserted < 0 ||
        edit.removed != static_cast<int64_t>(edit.removedText.size()))
        return false;
    // What the check looks at, the inserted text and the longest tag's reach before it, read
    // where it lies: a long line being typed in is not closed up for it.
    const auto col = static_cast<size_t>(edit.col);
    const size_t from = col - std::min<size_t>(col, kLongestTag - 1);
    Text room;
    const TextView near = m_model.Lines().LineParts(edit.line).Part(
        from, col + static_cast<size_t>(edit.inserted), room);
    if (!EditKeepsTags(near, col - from, static_cast<size_t>(edit.inserted), edit.removedText))
        return false;
    const int64_t shift = edit.inserted - edit.removed;
    if (shift == 0)
        return true;
    // A tag at the edit's own column was after it: the edit held no bracket. Each list is in
    // the order of the text, so the tags on the edit's line after it are found by halving (a
    // line of megabytes may leave a great many open).
    auto move = [&](auto& places, int64_t base, auto lineOf, auto colOf) {
        const int64_t line = edit.line - base;
        auto it = std::partition_point(places.begin(), places.end(), [&](const auto& p) {
            return std::pair(lineOf(p), colOf(p)) < std::pair(line, edit.col);
        });
        for (; it != places.end() && lineOf(*it) == line; ++it)
            colOf(*it) += shift;
    };
    const Touched t = RunsTouched(edit);
    move(
        m_runs[t.first].summary.openings, t.start, [](const Opening& o) { return o.line; },
        [](auto& o) -> auto& { return o.col; });
    for (auto& stack : m_before.open)
        move(
            stack, 0, [](const Place& p) { return p.line; },
            [](auto& p) -> auto& { return p.col; });
    move(
        m_exactBefore.at, 0, [](const auto& p) { return p.first; },
        [](auto& p) -> auto& { return p.second; });
    return true;
}

void TagIndex::FindColumns(Run& run, int64_t firstLine) {
    run.columnsMoved = false;
    std::vector<size_t> cols;
    int64_t read = -1;
    for (Opening& o : run.summary.openings) {
        if (o.line != read) {
            read = o.line;
            cols.clear();
            ForEachTag(m_model.Lines().LineParts(firstLine + o.line),
                       [&](size_t col, const RecognizedTag&) { cols.push_back(col); });
            ++m_linesRead;
        }
        if (o.ordinal >= cols.size()) {
            // The line no longer holds the tag: whoever said the tags were kept was wrong, and
            // the run is read again rather than trusted.
            run.summary = Read(firstLine, run.lines);
            return;
        }
        o.col = static_cast<int64_t>(cols[o.ordinal]);
    }
}

void TagIndex::Split() {
    for (size_t i = 0; i < m_runs.size(); ++i) {
        if (m_runs[i].lines <= 2 * m_runLines)
            continue;
        const int64_t rest = m_runs[i].lines - m_runLines;
        m_countValid = false; // the problems were counted by the runs as they were
        m_runs[i] = {m_runLines, false, {}};
        m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, Run{rest, false, {}});
    }
}

TagIndex::Summary TagIndex::Summarise(const LineStore& lines, int64_t first, int64_t count) {
    struct Tag {
        int name;
        bool closing;
        uint32_t ordinal; // among its line's tags
        int64_t line, col;
        int64_t partner = -1;
    };
    // The working lists of one thread, kept from run to run: a text is read in thousands of
    // runs, and their memory taken anew each time cost as much as the reading.
    struct Scratch {
        std::vector<Tag> tags;
        std::vector<std::vector<size_t>> open = std::vector<std::vector<size_t>>(kTagNames);
        std::vector<size_t> pairs;
        std::vector<char> closed;
        std::vector<uint32_t> edgesBefore;
        std::vector<int64_t> closings = std::vector<int64_t>(kTagNames, 0);
    };
    thread_local Scratch scratch;
    auto& tags = scratch.tags;
    auto& open = scratch.open;
    auto& pairs = scratch.pairs;
    auto& closed = scratch.closed;
    auto& edgesBefore = scratch.edgesBefore;
    auto& closings = scratch.closings;
    tags.clear();
    for (auto& stack : open)
        stack.clear();
    std::fill(closings.begin(), closings.end(), 0);
    int64_t l = 0;
    lines.ForEachLineParts(first, count, [&](const LineStore::LineView& line) {
        const size_t lineStart = tags.size();
        ForEachTag(line, [&](size_t col, const RecognizedTag& tag) {
            auto& stack = open[static_cast<size_t>(tag.name)];
            const size_t i = tags.size();
            tags.push_back({tag.name, tag.closing, static_cast<uint32_t>(i - lineStart), l,
                            static_cast<int64_t>(col)});
            if (!tag.closing) {
                stack.push_back(i);
            } else if (!stack.empty()) {
                tags[stack.back()].partner = static_cast<int64_t>(i);
                tags[i].partner = static_cast<int64_t>(stack.back());
                stack.pop_back();
            }
        });
        ++l;
    });

    Summary out;
    // The run's own pairs still open, by the order they opened (closed ones dropped lazily from
    // the end), and for each opening how many unpaired openings came before it.
    pairs.clear();
    closed.assign(tags.size(), 0);
    edgesBefore.assign(tags.size(), 0);
    auto lastOpenPair = [&]() -> int64_t {
        while (!pairs.empty() && closed[pairs.back()])
            pairs.pop_back();
        return pairs.empty() ? -1 : static_cast<int64_t>(pairs.back());
    };
    for (size_t i = 0; i < tags.size(); ++i) {
        const Tag& t = tags[i];
        const auto edgeOpenings = static_cast<uint32_t>(out.openings.size());
        if (t.partner < 0) {
            if (t.closing) {
                ++closings[static_cast<size_t>(t.name)];
                out.edges.push_back({t.name, true, lastOpenPair() >= 0});
            } else {
                out.openings.push_back({t.name, t.ordinal, t.line, t.col});
                out.edges.push_back({t.name, false, false});
            }
            continue;
        }
        if (!t.closing) {
            pairs.push_back(i);
            edgesBefore[i] = edgeOpenings;
            continue;
        }
        const auto partner = static_cast<size_t>(t.partner);
        closed[partner] = 1;
        if (lastOpenPair() > t.partner)
            ++out.crossed;
        else if (edgesBefore[partner] < edgeOpenings)
            out.crossedIfPaired.emplace_back(edgesBefore[partner], edgeOpenings);
    }
    for (int name = 0; name < kTagNames; ++name)
        if (closings[static_cast<size_t>(name)] > 0)
            out.closings.emplace_back(name, closings[static_cast<size_t>(name)]);
    return out;
}

TagIndex::Summary TagIndex::Read(int64_t first, int64_t count) {
    m_linesRead += std::max<int64_t>(0, count);
    return Summarise(m_model.Lines(), first, count);
}

int64_t TagIndex::UnknownLines() const {
    int64_t lines = 0;
    for (const Run& r : m_runs)
        if (!r.known)
            lines += r.lines;
    return lines;
}

bool TagIndex::ReadSome(int budgetMs) {
    Split();
    std::vector<std::pair<size_t, int64_t>> unknown; // run, first line
    int64_t line = 0;
    for (size_t r = 0; r < m_runs.size(); line += m_runs[r++].lines)
        if (!m_runs[r].known)
            unknown.emplace_back(r, line);
    if (unknown.empty())
        return true;
    // Two readers take the runs in turn, the window's thread and a helper on the other core:
    // a huge text just opened is known in half the time. Nothing else touches the text or
    // the runs meanwhile: the window's thread is here, and waits for the helper.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
    std::atomic<size_t> next{0};
    auto read = [&] {
        int64_t lines = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            const size_t i = next.fetch_add(1);
            if (i >= unknown.size())
                break;
            Run& r = m_runs[unknown[i].first];
            r.summary = Summarise(m_model.Lines(), unknown[i].second, r.lines);
            r.known = true;
            lines += r.lines;
        }
        return lines;
    };
    int64_t helped = 0;
    std::exception_ptr helperFailed;
    std::thread helper;
    if (unknown.size() > 1 && std::thread::hardware_concurrency() > 1) {
        try {
            helper = std::thread([&] {
                try {
                    helped = read();
                } catch (...) { // out of memory: told on the window's thread
                    helperFailed = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            // No thread to be had (a limit of the system's): the window's thread reads alone.
        }
    }
    try {
        m_linesRead += read();
    } catch (...) {
        // The helper takes no further run and is waited for before the failure goes on.
        next = unknown.size();
        if (helper.joinable())
            helper.join();
        throw;
    }
    if (helper.joinable())
        helper.join();
    if (helperFailed)
        std::rethrow_exception(helperFailed);
    m_linesRead += helped;
    return std::all_of(unknown.begin(), unknown.end(),
                       [this](const auto& u) { return m_runs[u.first].known; });
}

std::optional<int64_t> TagIndex::ProblemCount() {
    if (m_countValid)
        return m_count;
    Split();
    for (const Run& r : m_runs)
        if (!r.known)
            return std::nullopt;
    // First which of the runs' unpaired tags pair across runs, as the whole text pairs them:
    // each closing with the latest opening of its name still open.
    std::vector<size_t> firstOpening(m_runs.size() + 1, 0);
    for (size_t r = 0; r < m_runs.size(); ++r)
        firstOpening[r + 1] = firstOpening[r] + m_runs[r].summary.openings.size();
    std::vector<bool> paired(firstOpening.back(), false);
    std::vector<int64_t> partners; // for each closing edge, in order: its opening, or -1
    {
        std::vector<std::vector<size_t>> open(kTagNames);
        for (size_t r = 0; r < m_runs.size(); ++r) {
            size_t opening = firstOpening[r];
            for (const Edge& e : m_runs[r].summary.edges) {
                auto& stack = open[static_cast<size_t>(e.name)];
                if (!e.closing) {
                    stack.push_back(opening++);
                } else if (stack.empty()) {
                    partners.push_back(-1);
                } else {
                    paired[stack.back()] = true;
                    partners.push_back(static_cast<int64_t>(stack.back()));
                    stack.pop_back();
                }
            }
        }
    }
    // Then the problems, run by run: unpaired tags, and closings over a tag still open.
    std::vector<size_t> pairedBefore(paired.size() + 1, 0);
    for (size_t i = 0; i < paired.size(); ++i)
        pairedBefore[i + 1] = pairedBefore[i] + (paired[i] ? 1 : 0);
    std::vector<size_t> open; // paired openings still open, in order; closed ones lazily dropped
    std::vector<bool> closed(paired.size(), false);
    size_t closing = 0;
    m_count = 0;
    for (size_t r = 0; r < m_runs.size(); ++r) {
        const Summary& s = m_runs[r].summary;
        int64_t problems = s.crossed;
        const size_t base = firstOpening[r];
        for (const auto& [from, past] : s.crossedIfPaired)
            if (pairedBefore[base + past] > pairedBefore[base + from])
                ++problems;
        size_t opening = base;
        for (const Edge& e : s.edges) {
            if (!e.closing) {
                if (paired[opening])
                    open.push_back(opening);
                else
                    ++problems;
                ++opening;
                continue;
            }
            const int64_t partner = partners[closing++];
            if (partner < 0) {
                ++problems;
                continue;
            }
            closed[static_cast<size_t>(partner)] = true;
            while (!open.empty() && closed[open.back()])
                open.pop_back();
            if (e.overPair || (!open.empty() && static_cast<int64_t>(open.back()) > partner))
                ++problems;
        }
        m_runs[r].problems = problems;
        m_count += problems;
    }
    m_countValid = true;
    return m_count;
}

std::vector<std::pair<int64_t, int64_t>> TagIndex::ProblemRuns() {
    std::vector<std::pair<int64_t, int64_t>> out;
    if (!ProblemCount())
        return out;
    int64_t line = 0;
    for (const Run& r : m_runs) {
        if (r.problems > 0)
            out.emplace_back(line, r.lines);
        line += r.lines;
    }
    return out;
}

std::optional<std::pair<int64_t, int64_t>> TagIndex::ClosingAfter(int name, int64_t line,
                                                                  int64_t depth) {
    Split();
    const int64_t lineCount = m_model.LineCount();
    // Reads lines one by one: the closing that brings the depth to nothing is the one.
    auto readLines = [&](int64_t from, int64_t past) -> std::optional<std::pair<int64_t, int64_t>> {
        std::optional<std::pair<int64_t, int64_t>> found;
        for (int64_t l = from; l < past && !found; ++l) {
            ForEachTag(m_model.Lines().LineParts(l), [&](size_t col, const RecognizedTag& tag) {
                if (found || tag.name != name)
                    return;
                depth += tag.closing ? -1 : 1;
                if (depth == 0)
                    found = std::pair(l, static_cast<int64_t>(col));
            });
        }
        m_linesRead += past - from;
        return found;
    };
    size_t run = 0;
    int64_t start = 0;
    while (run + 1 < m_runs.size() && start + m_runs[run].lines <= line)
        start += m_runs[run++].lines;
    int64_t next = start + m_runs[run].lines;
    if (auto found = readLines(line + 1, std::min(next, lineCount)))
        return found;
    // Whole runs by their summaries, until the one that closes it.
    for (++run; run < m_runs.size(); next += m_runs[run++].lines) {
        const Summary& s = Known(run, next);
        int64_t closes = 0, opens = 0;
        for (const auto& [n, count] : s.closings)
            if (n == name)
                closes = count;
        if (closes >= depth)
            return readLines(next, next + m_runs[run].lines);
        for (const Opening& o : s.openings)
            opens += o.name == name ? 1 : 0;
        depth += opens - closes;
    }
    return std::nullopt;
}

const TagIndex::Summary& TagIndex::Known(size_t run, int64_t firstLine) {
    Run& r = m_runs[run];
    if (!r.known) {
        r.summary = Read(firstLine, r.lines);
        r.known = true;
    } else if (r.columnsMoved) {
        FindColumns(r, firstLine);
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
        context.openBeforeAt = m_exactBefore.at;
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
        apply(open, Read(start, first - start), start);
    std::vector<std::pair<Place, int>> before;
    for (int name = 0; name < kTagNames; ++name)
        for (const Place& p : open[static_cast<size_t>(name)])
            before.push_back({p, name});
    std::sort(before.begin(), before.end(), [](const auto& a, const auto& b) {
        return std::pair(a.first.line, a.first.col) < std::pair(b.first.line, b.first.col);
    });
    for (const auto& entry : before) {
        context.openBefore.push_back(entry.second);
        context.openBeforeAt.emplace_back(entry.first.line, entry.first.col);
    }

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
    for (size_t r = run + 1, at = static_cast<size_t>(afterStart);
         r < m_runs.size() && static_cast<int64_t>(at) < tailStart;
         at += static_cast<size_t>(m_runs[r++].lines))
        between.emplace_back(r, static_cast<int64_t>(at));
    for (auto it = between.rbegin(); it != between.rend(); ++it)
        prepend(closings, Known(it->first, it->second));
    m_after = {true, lineCount - afterStart, closings};
    if (afterStart > last + 1)
        prepend(closings, Read(last + 1, afterStart - last - 1));
    context.closingsAfter = std::move(closings);
    m_exactBefore = {true, first, context.openBefore, context.openBeforeAt};
    m_exactAfter = {true, lineCount - 1 - last, context.closingsAfter};
    return context;
}
