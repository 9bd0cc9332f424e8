#include "features/tagcheck/TagMarks.h"

#include "markup/Palette.h"
#include "markup/PaletteColors.h"
#include "platform/DrawEdge.h"

#include <algorithm>
#include <cmath>

namespace {

// The part read around the lines painted: a screen and then some, so that scrolling a little
// or typing does not read the part again from the whole text.
constexpr int64_t kPartMargin = 16;
constexpr int kReadSliceMs = 8;
constexpr int64_t kLongLine = 64 * 1024;
// What the screen may read of the text around it at once; more is left to the slices.
constexpr int64_t kReadNowLines = 20000;
// A long line with more tags than this is not shown tag by tag: pairing them all again on each
// keystroke would cost more than the keystroke.
constexpr size_t kMostShownTags = 20000;
// The count waits for a pause in typing, as the recovery snapshot does: the lines in view are
// checked at once, the whole text's count a moment later.
constexpr int kCountDelayMs = 100;

// The brackets and style names: quiet, and still 3 to 1 against white and against the current
// line's yellow.
const QColor kQuiet(137, 137, 137);
// Under a light colour's name: dark enough for white to read on it.
const QColor kChip(70, 70, 78);

double Luminance(const QColor& c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

} // namespace

bool TagMarks::NeedsChip(QColor color) {
    // Under a contrast of 3 to 1 against white, as for large or bold text; or a grey that the
    // brackets' grey would swallow.
    const int dr = color.red() - kQuiet.red(), dg = color.green() - kQuiet.green(),
              db = color.blue() - kQuiet.blue();
    return Luminance(color) > 0.30 || dr * dr + dg * dg + db * db < 80 * 80;
}

TagMarks::TagMarks(EditorView& editor, const PaletteColors& palette, TagIndex& tags,
                   QObject* parent)
    : QObject(parent), m_editor(&editor), m_palette(palette), m_tags(tags) {
    m_counting.setSingleShot(true);
    connect(&m_counting, &QTimer::timeout, this, &TagMarks::Count);
    connect(&editor.Model(), &TextModel::Changed, this, &TagMarks::Changed);
    connect(&palette, &PaletteColors::Changed, this, [this] {
        m_looks.clear();
        if (Enabled() && m_editor)
            m_editor->viewport()->update();
    });
}

TagMarks::~TagMarks() {
    if (m_editor && Enabled()) {
        m_editor->RemoveLineMarker(this);
        m_editor->SetPartnerFinder({});
    }
}

void TagMarks::SetEnabled(bool on) {
    if (on == Enabled() || !m_editor)
        return;
    m_part.valid = false;
    m_pairKnown = false;
    m_count.reset();
    m_longTags.clear();
    if (on) {
        m_index = &m_tags;
        m_editor->AddLineMarker(this);
        m_editor->SetPartnerFinder([this](TextPos pos) { return JumpFrom(pos); });
        Count();
    } else {
        m_counting.stop();
        m_index = nullptr;
        m_editor->RemoveLineMarker(this);
        m_editor->SetPartnerFinder({});
    }
    emit CountChanged();
}

void TagMarks::Changed(const ModelChange& change) {
    if (!Enabled())
        return;
    m_pairKnown = false; // the caret may have moved
    if (!change.TextChanged())
        return;
    m_part.valid = false;
    if (change.reset) {
        m_longTags.clear();
        m_count.reset(); // a new text: nothing known of it until read
    }
    for (const TextEdit& edit : change.edits) {
        // The long lines the edit touched are read again; those below it move with it. An
        // edit inside one long line finds its tags again around the edit only.
        if (m_longTags.empty())
            break;
        if (edit.removedBreaks == 0 && edit.insertedBreaks == 0 && !edit.lettersOnly) {
            if (const auto known = m_longTags.find(edit.line); known != m_longTags.end()) {
                known->second.Follow(m_editor->Model().Lines().LineParts(edit.line), edit);
                continue;
            }
        }
        const int64_t last = edit.line + edit.removedBreaks;
        const int64_t shift = edit.insertedBreaks - edit.removedBreaks;
        std::map<int64_t, LongLineTags> kept;
        for (auto& [line, tags] : m_longTags)
            if (line < edit.line)
                kept.emplace(line, std::move(tags));
            else if (line > last)
                kept.emplace(line + shift, std::move(tags));
        m_longTags = std::move(kept);
    }
    // A text just opened or set whole is no typing to wait out: its reading starts at once.
    m_counting.start(change.reset ? 0 : kCountDelayMs);
}

void TagMarks::Count() {
    if (!m_index)
        return;
    // What is left to read, in slices: the rest in the next turns of the event loop.
    if (!m_index->ReadSome(kReadSliceMs)) {
        m_counting.start(0);
        return;
    }
    if (m_part.valid && m_part.partial) {
        // Read at last: the screen is marked as the whole text has it.
        m_part.valid = false;
        m_editor->viewport()->update();
    }
    const std::optional<int64_t> count = m_index->ProblemCount();
    if (!count) {
        m_counting.start(0);
        return;
    }
    if (count != m_count) {
        m_count = count;
        emit CountChanged();
    }
}

void TagMarks::CountNow() {
    if (!m_index)
        return;
    m_counting.stop();
    while (!m_index->ReadSome(1000)) {
    }
    Count();
}

void TagMarks::Fill(Part& part, int64_t first, int64_t last) {
    const TextModel& model = m_editor->Model();
    part = {};
    part.valid = true;
    part.first = first;
    part.last = last;
    for (int64_t line = first; line <= last; ++line) {
        if (line > first)
            part.text += "\r\n";
        part.starts.push_back(part.text.size());
        if (model.Lines().LineLength(line) <= kLongLine) {
            const LineStore::LineView text = model.Lines().LineParts(line);
            part.text += text.before;
            part.text += text.after;
            continue;
        }
        // Megabytes of a line are not copied on each keystroke: its tags pair just the same.
        // The line is read whole once, when first shown; typing in it is then followed where
        // the line lies (see LineStore::LineParts).
        auto known = m_longTags.find(line);
        if (known == m_longTags.end())
            known = m_longTags.emplace(line, LongLineTags(model.Lines().Line(line))).first;
        const LineStore::LineView text = model.Lines().LineParts(line);
        Text room;
        Part::LongLine skeleton{line, {}};
        if (known->second.Count() > kMostShownTags) {
            skeleton.plain = true;
            part.text += known->second.Unpaired();
        } else {
            known->second.ForEach([&](int64_t col, size_t length) {
                skeleton.tags.emplace_back(part.text.size(), col);
                part.text +=
                    text.Part(static_cast<size_t>(col), static_cast<size_t>(col) + length, room);
            });
        }
        part.longLines.push_back(std::move(skeleton));
    }
    // A text just opened is read in slices after the window shows it; meanwhile the screen
    // does not wait for all of it to be read.
    if (m_index->UnknownLines() > kReadNowLines) {
        part.partial = true;
        part.tags = PairTags(part.text, {});
        return;
    }
    part.context = m_index->Around(first, last);
    part.tags = PairTags(part.text, part.context);
    part.problems = FindTagProblems(part.tags);
}

const TagMarks::Part& TagMarks::PartOf(int64_t line) {
    if (m_part.valid && line >= m_part.first && line <= m_part.last)
        return m_part;
    const TextModel& model = m_editor->Model();
    const int64_t top = m_editor->TopLine();
    const int64_t screen = m_editor->viewport()->height() / std::max(1, m_editor->LineHeight()) + 1;
    // The screen when the line is on it, the line onwards otherwise (a tooltip or a jump).
    int64_t first = line >= top && line <= top + screen ? top : line;
    first = std::max<int64_t>(0, first - kPartMargin);
    const int64_t last = std::min(model.LineCount() - 1, first + screen + 2 * kPartMargin);
    Fill(m_part, first, std::max(first, last));
    return m_part;
}

const TagMarks::Part::LongLine* TagMarks::LongLineOf(const Part& part, int64_t line) const {
    for (const Part::LongLine& l : part.longLines)
        if (l.line == line)
            return &l;
    return nullptr;
}

std::pair<size_t, size_t> TagMarks::LineRange(const Part& part, int64_t line) const {
    const auto index = static_cast<size_t>(line - part.first);
    return {part.starts[index], line < part.last ? part.starts[index + 1] - 2 : part.text.size()};
}

std::optional<size_t> TagMarks::OffsetIn(const Part& part, TextPos pos) const {
    if (pos.line < part.first || pos.line > part.last || pos.col < 0)
        return std::nullopt;
    const auto [from, past] = LineRange(part, pos.line);
    if (const Part::LongLine* l = LongLineOf(part, pos.line)) {
        // On a tag's characters only: what lies between the tags is not in the part.
        auto k = std::upper_bound(l->tags.begin(), l->tags.end(), pos.col,
                                  [](int64_t col, const auto& tag) { return col < tag.second; });
        if (k == l->tags.begin())
            return std::nullopt;
        --k;
        const size_t end = std::next(k) != l->tags.end() ? std::next(k)->first : past;
        if (pos.col - k->second >= static_cast<int64_t>(end - k->first))
            return std::nullopt;
        return k->first + static_cast<size_t>(pos.col - k->second);
    }
    // Past the line's end the caret stands beside nothing (not in the next line).
    if (pos.col > static_cast<int64_t>(past - from))
        return std::nullopt;
    return from + static_cast<size_t>(pos.col);
}

TextPos TagMarks::PosIn(const Part& part, size_t at) const {
    const auto it = std::upper_bound(part.starts.begin(), part.starts.end(), at);
    const auto index = static_cast<int64_t>(it - part.starts.begin()) - 1;
    const int64_t line = part.first + index;
    if (const Part::LongLine* l = LongLineOf(part, line)) {
        if (l->plain)
            return {line, 0}; // its tags are not shown: the line's start stands for them
        const auto tag = std::upper_bound(l->tags.begin(), l->tags.end(), std::pair(at, INT64_MAX));
        if (tag != l->tags.begin()) {
            const auto& [offset, col] = *std::prev(tag);
            return {line, col + static_cast<int64_t>(at - offset)};
        }
    }
    return {line, static_cast<int64_t>(at - part.starts[static_cast<size_t>(index)])};
}

int64_t TagMarks::TagIndexAt(const Part& part, size_t offset) const {
    const auto first =
        part.tags.begin() + static_cast<std::ptrdiff_t>(part.context.openBefore.size());
    const auto it = std::lower_bound(first, part.tags.end(), offset,
                                     [](const PairedTag& t, size_t at) { return t.at < at; });
    return it != part.tags.end() && it->at == offset ? it - part.tags.begin() : -1;
}

int64_t TagMarks::TagAt(const Part& part, TextPos pos, bool inside) const {
    if (const Part::LongLine* l = LongLineOf(part, pos.line)) {
        // Tags laid end to end in the part: which one the place touches is told by columns.
        const size_t past = LineRange(part, pos.line).second;
        int64_t ending = -1, starting = -1;
        for (size_t k = 0; k < l->tags.size() && l->tags[k].second <= pos.col; ++k) {
            const int64_t from = l->tags[k].second;
            const auto length = static_cast<int64_t>(
                (k + 1 < l->tags.size() ? l->tags[k + 1].first : past) - l->tags[k].first);
            if (pos.col > from && pos.col < from + length)
                return TagIndexAt(part, l->tags[k].first);
            if (pos.col == from + length)
                ending = static_cast<int64_t>(k);
            if (pos.col == from)
                starting = static_cast<int64_t>(k);
        }
        const int64_t k = inside ? -1 : ending >= 0 ? ending : starting;
        return k < 0 ? -1 : TagIndexAt(part, l->tags[static_cast<size_t>(k)].first);
    }
    const std::optional<size_t> offset = OffsetIn(part, pos);
    if (!offset)
        return -1;
    const size_t at = *offset;
    // Strictly inside a tag first; then a tag ending at the place, then one starting there.
    int64_t ending = -1, starting = -1;
    for (size_t i = part.context.openBefore.size(); i < part.tags.size(); ++i) {
        const PairedTag& t = part.tags[i];
        if (t.at > at)
            break;
        if (at > t.at && at < t.at + t.tag.length)
            return static_cast<int64_t>(i);
        if (at == t.at + t.tag.length)
            ending = static_cast<int64_t>(i);
        if (at == t.at)
            starting = static_cast<int64_t>(i);
    }
    if (inside)
        return -1;
    return ending >= 0 ? ending : starting;
}

std::optional<std::pair<TextPos, int64_t>> TagMarks::PartnerOf(TextPos pos) {
    if (!Enabled() || pos.line < 0 || pos.line >= m_editor->Model().LineCount())
        return std::nullopt;
    const Part& part = PartOf(pos.line);
    const int64_t i = TagAt(part, pos, false);
    if (i < 0)
        return std::nullopt;
    const PairedTag& t = part.tags[static_cast<size_t>(i)];
    const TextModel& model = m_editor->Model();
    auto lengthAt = [&](TextPos p) {
        return static_cast<int64_t>(
            RecognizeTag(model.Lines().Line(p.line), static_cast<size_t>(p.col)).length);
    };
    if (t.partner >= 0) {
        const PairedTag& partner = part.tags[static_cast<size_t>(t.partner)];
        if (partner.at != PairedTag::kBeforePart)
            return std::pair(PosIn(part, partner.at), static_cast<int64_t>(partner.tag.length));
        const auto [line, col] = part.context.openBeforeAt[static_cast<size_t>(t.partner)];
        return std::pair(TextPos{line, col}, lengthAt({line, col}));
    }
    if (t.partner != PairedTag::kAfterPart)
        return std::nullopt;
    // Paired after the part: the openings of its name still open at the part's end close
    // latest first, so its closing is the one that brings that many down to nothing.
    int64_t depth = 0;
    for (size_t j = static_cast<size_t>(i); j < part.tags.size(); ++j)
        if (part.tags[j].tag.name == t.tag.name && part.tags[j].partner == PairedTag::kAfterPart)
            ++depth;
    const auto found = m_index->ClosingAfter(t.tag.name, part.last, depth);
    if (!found)
        return std::nullopt;
    const TextPos at{found->first, found->second};
    return std::pair(at, lengthAt(at));
}

std::optional<TextPos> TagMarks::JumpFrom(TextPos pos) {
    if (!Enabled() || pos.line < 0 || pos.line >= m_editor->Model().LineCount())
        return std::nullopt;
    const Part& part = PartOf(pos.line);
    const int64_t i = TagAt(part, pos, true);
    if (i < 0)
        return std::nullopt;
    const PairedTag& t = part.tags[static_cast<size_t>(i)];
    const int64_t into = pos.col - PosIn(part, t.at).col; // from the tag's '['
    const auto partner = PartnerOf(pos);
    if (!partner)
        return std::nullopt;
    // The same letter of the name, counted from the name's start ("[/" and "[" differ).
    const int64_t nameFrom = t.tag.closing ? 2 : 1;
    const RecognizedTag other = RecognizeTag(m_editor->Model().Lines().Line(partner->first.line),
                                             static_cast<size_t>(partner->first.col));
    const int64_t otherFrom = other.closing ? 2 : 1;
    const int64_t col = std::clamp<int64_t>(into - nameFrom + otherFrom, 1, partner->second - 1);
    return TextPos{partner->first.line, partner->first.col + col};
}

std::optional<TextPos> TagMarks::NextProblem(TextPos from) {
    if (!Enabled())
        return std::nullopt;
    CountNow();
    const std::vector<std::pair<int64_t, int64_t>> runs = m_index->ProblemRuns();
    if (runs.empty())
        return std::nullopt;
    auto problemsOf = [&](const std::pair<int64_t, int64_t>& run) {
        Part part;
        Fill(part, run.first, run.first + run.second - 1);
        std::vector<TextPos> out;
        for (const TagProblem& p : part.problems)
            out.push_back(PosIn(part, p.at));
        return out;
    };
    auto after = [](TextPos a, TextPos b) {
        return a.line != b.line ? a.line > b.line : a.col > b.col;
    };
    for (const auto& run : runs) {
        if (run.first + run.second - 1 < from.line)
            continue;
        for (const TextPos& p : problemsOf(run))
            if (after(p, from))
                return p;
    }
    // Round from the text's start.
    const std::vector<TextPos> first = problemsOf(runs.front());
    if (!first.empty())
        return first.front();
    return std::nullopt;
}

void TagMarks::MarksOf(int64_t line, std::vector<std::pair<int64_t, int64_t>>& out) {
    const Part& part = PartOf(line);
    if (const Part::LongLine* l = LongLineOf(part, line); l && l->plain)
        return;
    const auto [from, past] = LineRange(part, line);
    for (const TagProblem& p : part.problems)
        if (p.at >= from && p.at < past)
            out.emplace_back(PosIn(part, p.at).col, static_cast<int64_t>(p.length));
}

void TagMarks::ColorsOf(int64_t line, std::vector<ColorSpan>& out) {
    const Part& part = PartOf(line);
    if (const Part::LongLine* l = LongLineOf(part, line); l && l->plain)
        return;
    const auto [from, past] = LineRange(part, line);
    const int colours = static_cast<int>(Palette::kNames.size());
    if (m_looks.empty())
        for (int k = 0; k < colours; ++k) {
            const QColor c = ToQColor(m_palette.Color(static_cast<size_t>(k)));
            m_looks.push_back({0, 0, c, NeedsChip(c) ? kChip : QColor()});
        }
    for (size_t i = part.context.openBefore.size(); i < part.tags.size(); ++i) {
        const PairedTag& t = part.tags[i];
        if (t.at < from)
            continue;
        if (t.at >= past)
            break;
        const int64_t col = PosIn(part, t.at).col;
        const auto length = static_cast<int64_t>(t.tag.length);
        if (t.tag.name >= colours) {
            out.push_back({col, length, kQuiet});
            continue;
        }
        // "[", "/": quiet; the name in its colour; "]": quiet.
        const int64_t name = t.tag.closing ? 2 : 1;
        const ColorSpan& look = m_looks[static_cast<size_t>(t.tag.name)];
        out.push_back({col, name, kQuiet});
        out.push_back({col + name, length - name - 1, look.color, look.background});
        out.push_back({col + length - 1, 1, kQuiet});
    }
}

void TagMarks::BoxesOf(int64_t line, std::vector<std::pair<int64_t, int64_t>>& out) {
    if (!m_pairKnown) {
        m_pairKnown = true;
        m_pair.clear();
        const TextModel& model = m_editor->Model();
        const TextPos caret = model.Caret();
        if (!model.HasSelection()) {
            if (const auto partner = PartnerOf(caret)) {
                const Part& part = PartOf(caret.line);
                const int64_t i = TagAt(part, caret, false);
                const PairedTag& t = part.tags[static_cast<size_t>(i)];
                m_pair.emplace_back(PosIn(part, t.at), static_cast<int64_t>(t.tag.length));
                m_pair.push_back(*partner);
            }
        }
    }
    for (const auto& [pos, length] : m_pair)
        if (pos.line == line)
            out.emplace_back(pos.col, length);
}

QString TagMarks::ToolTipAt(TextPos pos) {
    if (!Enabled())
        return {};
    const Part& part = PartOf(pos.line);
    const std::optional<size_t> at = OffsetIn(part, pos);
    if (!at)
        return {};
    for (const TagProblem& p : part.problems)
        if (*at >= p.at && *at < p.at + p.length)
            return DescribeTagProblem(p);
    return {};
}
