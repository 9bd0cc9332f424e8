#include "editor/LineStore.h"

#include "platform/LineBreaks.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <exception>
#include <thread>

using std::ptrdiff_t;

namespace {
constexpr size_t kBlockLines = 512;
constexpr size_t kBlockBytes = 32 * 1024;
// A block's bytes with the break of its last line.
constexpr size_t kScratchBytes = kBlockBytes + 2;
// Edits of texts up to this size splice lines in place; larger ones stream through a Builder.
constexpr size_t kStreamedEdit = 64 * 1024;
// A line of a block of its own this long keeps a gap where it is typed in: moving the rest of
// a shorter one costs less than a keystroke's other work.
constexpr size_t kGapLine = 256 * 1024;
// The room a gap is opened or widened with: a paste or that many keystrokes before the next.
constexpr size_t kGapBytes = 64 * 1024;
// A gap grown beyond this by deleting is closed.
constexpr size_t kMostGap = 4 * 1024 * 1024;

std::atomic<int64_t> g_gapsClosed{0};

using LineBreaks::NextBreak;
} // namespace

void LineStore::Builder::AppendBytes(const char* bytes, size_t size) {
    if (m_inLong) {
        m_long.append(bytes, size);
        return;
    }
    if (m_used + size > kBlockBytes) {
        // A line that outgrows the block cap moves to a block of its own, so that editing a
        // huge line never drags short neighbours along, and a block of short lines stays small.
        if (!m_ends.empty()) {
            Flush();
            std::memmove(m_scratch.get(), m_scratch.get() + m_lineStart, m_used - m_lineStart);
            m_used -= m_lineStart;
            m_lineStart = 0;
        }
        if (m_used + size > kBlockBytes) {
            // With room for the break that ends it: adding it to a line reserved exactly
            // copied the line again, megabytes of it, into twice the room.
            m_long.reserve(m_used + size + 2);
            if (m_used > 0)
                m_long.assign(m_scratch.get(), m_used);
            m_long.append(bytes, size);
            m_inLong = true;
            m_used = m_lineStart = 0;
            return;
        }
    }
    if (!m_scratch)
        m_scratch = std::make_unique_for_overwrite<char[]>(kScratchBytes);
    std::memcpy(m_scratch.get() + m_used, bytes, size);
    m_used += size;
}

void LineStore::Builder::Flush() {
    Block b;
    b.data.assign(m_scratch.get(), m_lineStart);
    b.ends.assign(m_ends.begin(), m_ends.end());
    m_blocks.push_back(std::move(b));
    m_ends.clear();
}

void LineStore::Builder::Break() {
    ++m_lines;
    if (m_inLong) {
        const auto length = static_cast<int64_t>(m_long.size());
        m_maxLength = std::max(m_maxLength, length);
        m_chars += length + 2;
        Block b;
        m_long += "\r\n";
        b.data = std::move(m_long);
        b.ends.push_back(static_cast<uint32_t>(length));
        m_blocks.push_back(std::move(b));
        m_long = Text();
        m_inLong = false;
        return;
    }
    const auto length = static_cast<int64_t>(m_used - m_lineStart);
    m_maxLength = std::max(m_maxLength, length);
    m_chars += length + 2;
    if (m_ends.capacity() == 0)
        m_ends.reserve(kBlockLines);
    if (!m_scratch)
        m_scratch = std::make_unique_for_overwrite<char[]>(kScratchBytes);
    m_ends.push_back(static_cast<uint32_t>(m_used));
    m_scratch[m_used] = '\r';
    m_scratch[m_used + 1] = '\n';
    m_used += 2;
    m_lineStart = m_used;
    if (m_ends.size() >= kBlockLines || m_used >= kBlockBytes) {
        Flush();
        m_used = m_lineStart = 0;
    }
}

void LineStore::Put::operator()(TextView text) const {
    m_builder.AppendText(text);
}

void LineStore::Put::Lines(TextView text, const std::vector<size_t>& breaks) const {
    m_builder.AppendLines(text, breaks);
}

template <class ForEachBreak> void LineStore::Builder::Lay(TextView text, ForEachBreak&& breaks) {
    const char* data = text.data();
    const size_t n = text.size();
    size_t from = 0; // start of the bytes not yet laid down
    if (m_pendingCr && n > 0) {
        m_pendingCr = false;
        if (data[0] == '\n') { // the LF of a CR LF split between two appends
            m_breaks.lf = true;
            from = 1;
        }
    }
    // Lines ending in CR LF, as the store keeps them, are only counted as they are met; their
    // bytes, breaks included, are copied into the scratch in one run when it is full or
    // something else comes. The scratch then holds [0, m_used) and the run [run, from) follows.
    size_t run = from;
    auto copyRun = [&] {
        if (from > run) {
            std::memcpy(m_scratch.get() + m_used, data + run, from - run);
            m_used += from - run;
        }
        run = from;
    };
    // Ends the line at the break at `at`; false when it is a CR that ends the text, whose LF
    // may come with the next append.
    auto breakAt = [&](size_t at) {
        if (!m_inLong && m_scratch && at + 1 < n && data[at] == '\r' && data[at + 1] == '\n' &&
            m_used + (at - run) <= kBlockBytes) {
            const size_t end = m_used + (at - run);
            const auto length = static_cast<int64_t>(end - m_lineStart);
            m_maxLength = std::max(m_maxLength, length);
            m_chars += length + 2;
            ++m_lines;
            m_ends.push_back(static_cast<uint32_t>(end));
            m_lineStart = end + 2;
            m_breaks.cr = m_breaks.lf = true;
            from = at + 2;
            if (m_ends.size() >= kBlockLines || m_lineStart >= kBlockBytes) {
                copyRun();
                Flush();
                m_used = m_lineStart = 0;
            }
            return true;
        }
        copyRun();
        if (at > from)
            AppendBytes(data + from, at - from);
        Break();
        if (data[at] == '\n') {
            m_breaks.lf = true;
            from = at + 1;
        } else if (at + 1 == n) {
            m_breaks.cr = m_pendingCr = true;
            from = run = n;
            return false;
        } else if (data[at + 1] == '\n') {
            m_breaks.cr = m_breaks.lf = true;
            from = at + 2;
        } else {
            m_breaks.cr = true;
            from = at + 1;
        }
        run = from;
        return true;
    };
    bool ended = false; // at a CR that ends the text
    breaks(data, n, from, [&](size_t at) { return (ended = !breakAt(at)) == false; });
    if (ended)
        return;
    copyRun();
    if (n > from)
        AppendBytes(data + from, n - from);
}

void LineStore::Builder::AppendText(TextView text) {
    Lay(text, [](const char* data, size_t n, const size_t& from, auto&& breakAt) {
        size_t pos = from;
        // The breaks of 32 bytes at a time as the bits of one mask: a text of short lines costs
        // a few instructions a line, not a search started anew for each.
        for (; pos + 32 <= n; pos += 32) {
            for (uint32_t mask = LineBreaks::BreakMask32(data + pos); mask != 0; mask &= mask - 1) {
                const size_t at = pos + static_cast<size_t>(__builtin_ctz(mask));
                if (at >= from && !breakAt(at))
                    return;
            }
        }
        for (pos = std::max(pos, from); pos < n; ++pos) {
            if (data[pos] != '\r' && data[pos] != '\n')
                continue;
            if (pos >= from && !breakAt(pos))
                return;
            pos = from - 1;
        }
    });
}

void LineStore::Builder::AppendLines(TextView text, const std::vector<size_t>& breaks) {
#ifndef NDEBUG
    // Checked builds hold the transform to its word: every break listed, and nothing else.
    assert(static_cast<size_t>(std::count(text.begin(), text.end(), '\r') +
                               std::count(text.begin(), text.end(), '\n')) == 2 * breaks.size());
    for (const size_t at : breaks)
        assert(at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n');
#endif
    Lay(text, [&breaks](const char*, size_t, const size_t&, auto&& breakAt) {
        for (const size_t at : breaks)
            if (!breakAt(at))
                return;
    });
}

std::vector<LineStore::Block> LineStore::Builder::FinishAtBreak() {
    // A part that did not end at a break after all (its file changed while it was read)
    // keeps its last line.
    if (m_inLong || m_used > m_lineStart)
        return Finish();
    if (!m_ends.empty())
        Flush();
    return std::move(m_blocks);
}

std::vector<LineStore::Block> LineStore::Builder::Finish() {
    Break();
    if (!m_ends.empty())
        Flush();
    return std::move(m_blocks);
}

void LineStore::Fenwick::Build(const std::vector<int64_t>& values) {
    m_tree.assign(values.size() + 1, 0);
    for (size_t i = 0; i < values.size(); ++i) {
        m_tree[i + 1] += values[i];
        const size_t parent = (i + 1) + ((i + 1) & (~(i + 1) + 1));
        if (parent < m_tree.size())
            m_tree[parent] += m_tree[i + 1];
    }
}

void LineStore::Fenwick::Add(size_t index, int64_t delta) {
    for (size_t i = index + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}

int64_t LineStore::Fenwick::Prefix(size_t count) const {
    int64_t sum = 0;
    for (size_t i = count; i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return sum;
}

size_t LineStore::Fenwick::Find(int64_t value) const {
    size_t pos = 0;
    size_t step = 1;
    while (step * 2 < m_tree.size())
        step *= 2;
    for (; step > 0; step /= 2) {
        if (pos + step < m_tree.size() && m_tree[pos + step] <= value) {
            pos += step;
            value -= m_tree[pos];
        }
    }
    return pos; // number of blocks wholly before the value
}

LineStore::LineStore() {
    Assign({TextView()});
}

LineStore::Where LineStore::Locate(int64_t lineIndex) const {
    // Callers outside the store may ask for any number; the nearest line answers.
    lineIndex = std::clamp<int64_t>(lineIndex, 0, m_lineCount - 1);
    const size_t block = m_lineTree.Find(lineIndex);
    return {block, static_cast<size_t>(lineIndex - m_lineTree.Prefix(block))};
}

TextView LineStore::LineView::Part(size_t from, size_t to, Text& room) const {
    to = std::min(to, size());
    from = std::min(from, to);
    if (to <= before.size())
        return before.substr(from, to - from);
    if (from >= before.size())
        return after.substr(from - before.size(), to - from);
    room.assign(before.substr(from));
    room.append(after.substr(0, to - before.size()));
    return room;
}

void LineStore::Block::Close() const {
    if (gap == 0)
        return;
    std::memmove(data.data() + gapAt, data.data() + gapAt + gap, data.size() - gapAt - gap);
    data.resize(data.size() - gap);
    gap = gapAt = 0;
    g_gapsClosed.fetch_add(1, std::memory_order_relaxed);
}

LineStore::LineView LineStore::Block::PartsAt(size_t j) const {
    const size_t begin = Start(j);
    if (gap == 0)
        return {TextView(data).substr(begin, ends[j] - begin), {}};
    // A block with a gap holds one line.
    const TextView bytes(data);
    return {bytes.substr(0, gapAt), bytes.substr(gapAt + gap, ends[0] - gapAt)};
}

int64_t LineStore::GapsClosed() {
    return g_gapsClosed.load(std::memory_order_relaxed);
}

TextView LineStore::Line(int64_t index) const {
    if (index < 0 || index >= m_lineCount)
        return {};
    const Where w = Locate(index);
    return m_blocks[w.block].LineAt(w.line);
}

LineStore::LineView LineStore::LineParts(int64_t index) const {
    if (index < 0 || index >= m_lineCount)
        return {};
    const Where w = Locate(index);
    return m_blocks[w.block].PartsAt(w.line);
}

int64_t LineStore::LineLength(int64_t index) const {
    if (index < 0 || index >= m_lineCount)
        return 0;
    const Where w = Locate(index);
    const Block& b = m_blocks[w.block];
    return static_cast<int64_t>(b.ends[w.line] - b.Start(w.line));
}

std::vector<int64_t> LineStore::LongLines(int64_t bytes) const {
    std::vector<int64_t> out;
    if (m_maxLineLength < bytes)
        return out;
    int64_t line = 0;
    for (const Block& b : m_blocks) {
        for (size_t j = 0; j < b.ends.size(); ++j)
            if (static_cast<int64_t>(b.ends[j] - b.Start(j)) >= bytes)
                out.push_back(line + static_cast<int64_t>(j));
        line += b.Lines();
    }
    return out;
}

int64_t LineStore::LineStart(int64_t index) const {
    if (index >= m_lineCount)
        return TextLength();
    const Where w = Locate(index);
    return m_charTree.Prefix(w.block) + m_blocks[w.block].LocalStart(w.line);
}

int64_t LineStore::LineOfOffset(int64_t offset) const {
    offset = std::clamp<int64_t>(offset, 0, TextLength());
    const size_t block = std::min(m_charTree.Find(offset), m_blocks.size() - 1);
    const Block& b = m_blocks[block];
    const int64_t local = offset - m_charTree.Prefix(block);
    // The last line whose start is at or before the offset.
    size_t lo = 0, hi = b.ends.size();
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (b.LocalStart(mid) <= local)
            lo = mid;
        else
            hi = mid;
    }
    return m_lineTree.Prefix(block) + static_cast<int64_t>(lo);
}

Text LineStore::Range(int64_t from, int64_t to) const {
    from = std::clamp<int64_t>(from, 0, TextLength());
    to = std::clamp<int64_t>(to, from, TextLength());
    // The blocks hold the text's own bytes, breaks included: a range is a copy of a run of
    // each block it crosses, written straight into a buffer of the final size.
    Text out(static_cast<size_t>(to - from), '\0');
    char* dst = out.data();
    size_t block = std::min(m_charTree.Find(from), m_blocks.size() - 1);
    int64_t pos = m_charTree.Prefix(block); // text offset of the block's first byte
    for (int64_t at = from; at < to; ++block) {
        const Block& b = m_blocks[block];
        const auto a = static_cast<size_t>(at - pos);
        const auto e = static_cast<size_t>(std::min<int64_t>(to - pos, b.Chars()));
        // Around a gap without closing it: an edit's undo record reads what it takes.
        const size_t head = std::min(e, std::max(a, b.gapAt));
        if (b.gap == 0) {
            std::memcpy(dst, b.data.data() + a, e - a);
        } else {
            std::memcpy(dst, b.data.data() + a, head - a);
            std::memcpy(dst + (head - a), b.data.data() + head + b.gap, e - head);
        }
        dst += e - a;
        at = pos + static_cast<int64_t>(e);
        pos += b.Chars();
    }
    return out;
}

void LineStore::ForEachPiece(int64_t from, int64_t to,
                             const std::function<void(TextView, bool)>& visit) const {
    from = std::clamp<int64_t>(from, 0, TextLength());
    to = std::clamp<int64_t>(to, from, TextLength());
    // A piece whose last line is empty (it is empty, or ends with a break) would read as
    // having no such line: it goes on with the next piece instead, in the one case that
    // copies (a block that ends with an empty line, a range from a block's end).
    Text pending;
    bool held = false;
    auto emit = [&](TextView piece, bool last) {
        if (held) {
            pending += "\r\n";
            pending.append(piece);
            piece = pending;
        }
        if (!last && (piece.empty() || piece.back() == '\n')) {
            if (!held)
                pending.assign(piece);
            held = true;
            return;
        }
        visit(piece, last);
        held = false;
        pending.clear();
    };
    size_t block = std::min(m_charTree.Find(from), m_blocks.size() - 1);
    int64_t pos = m_charTree.Prefix(block);
    for (int64_t at = from;; ++block) {
        const Block& b = m_blocks[block];
        b.Close(); // the pieces lie as they are
        const int64_t blockEnd = pos + b.Chars();
        const auto a = static_cast<size_t>(at - pos);
        // The range ends in this block, or right after its last break (which then stays), or
        // further on: then the piece ends before that break, which the cut drops.
        if (to <= blockEnd) {
            emit(TextView(b.data).substr(a, static_cast<size_t>(to - pos) - a), true);
            return;
        }
        emit(TextView(b.data).substr(a, b.data.size() - 2 - a), false);
        at = pos = blockEnd;
    }
}

LineStore LineStore::Spliced(int64_t from, int64_t to,
                             const std::function<void(const Put&)>& write) const {
    from = std::clamp<int64_t>(from, 0, TextLength());
    to = std::clamp<int64_t>(to, from, TextLength());
    const int64_t fromLine = LineOfOffset(from);
    const int64_t toLine = LineOfOffset(to);
    const auto fromCol =
        static_cast<size_t>(std::min(from - LineStart(fromLine), LineLength(fromLine)));
    const auto toCol = static_cast<size_t>(std::min(to - LineStart(toLine), LineLength(toLine)));
    const Where a = Locate(fromLine);
    const Where z = Locate(toLine);
    LineStore out;
    out.m_blocks.assign(m_blocks.begin(), m_blocks.begin() + static_cast<ptrdiff_t>(a.block));
    int64_t longest = 0;
    std::vector<Block> built = Relaid(a, fromCol, z, toCol, write, longest);
    out.m_blocks.insert(out.m_blocks.end(), std::make_move_iterator(built.begin()),
                        std::make_move_iterator(built.end()));
    out.m_blocks.insert(out.m_blocks.end(), m_blocks.begin() + static_cast<ptrdiff_t>(z.block) + 1,
                        m_blocks.end());
    out.m_maxLineLength = std::max(m_maxLineLength, longest);
    out.Rebuild();
    return out;
}

std::vector<LineStore::Block> LineStore::Relaid(Where a, size_t fromCol, Where z, size_t toCol,
                                                const std::function<void(const Put&)>& write,
                                                int64_t& longest) const {
    const Block& first = m_blocks[a.block];
    const Block& last = m_blocks[z.block];
    Builder builder;
    for (size_t j = 0; j < a.line; ++j) {
        builder.AppendText(first.LineAt(j));
        builder.Break();
    }
    builder.AppendText(first.LineAt(a.line).substr(0, fromCol));
    write(Put(builder));
    builder.AppendText(last.LineAt(z.line).substr(toCol));
    for (size_t j = z.line + 1; j < last.ends.size(); ++j) {
        builder.Break();
        builder.AppendText(last.LineAt(j));
    }
    std::vector<Block> blocks = builder.Finish();
    longest = builder.MaxLineLength();
    return blocks;
}

LineStore LineStore::Mapped(int64_t from, int64_t to,
                            const std::function<void(char*, size_t, bool)>& map) const {
    from = std::clamp<int64_t>(from, 0, TextLength());
    to = std::clamp<int64_t>(to, from, TextLength());
    LineStore out;
    out.m_blocks.clear();
    out.m_blocks.reserve(m_blocks.size());
    int64_t pos = 0;
    bool first = true;
    // Each block copied and mapped while it is in the cache; the counts stay as they are.
    for (const Block& b : m_blocks) {
        b.Close(); // mapped where the bytes lie
        Block copy = b;
        const int64_t a = std::max(from, pos), e = std::min(to, pos + b.Chars());
        if (e > a) {
            map(copy.data.data() + (a - pos), static_cast<size_t>(e - a), first);
            first = false;
        }
        out.m_blocks.push_back(std::move(copy));
        pos += b.Chars();
    }
    out.m_lineTree = m_lineTree;
    out.m_charTree = m_charTree;
    out.m_lineCount = m_lineCount;
    out.m_charCount = m_charCount;
    out.m_maxLineLength = m_maxLineLength;
    return out;
}

std::vector<LineStore::Block> LineStore::BuildBlocks(const std::vector<TextView>& lines) const {
    if (lines.empty())
        return {};
    Builder builder; // lines hold no breaks, so each is laid down whole
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            builder.Break();
        builder.AppendText(lines[i]);
    }
    return builder.Finish();
}

void LineStore::Splice(size_t firstBlock, size_t lastBlock, std::vector<Block> blocks) {
    m_blocks.erase(m_blocks.begin() + static_cast<ptrdiff_t>(firstBlock),
                   m_blocks.begin() + static_cast<ptrdiff_t>(lastBlock) + 1);
    m_blocks.insert(m_blocks.begin() + static_cast<ptrdiff_t>(firstBlock),
                    std::make_move_iterator(blocks.begin()), std::make_move_iterator(blocks.end()));
    Rebuild();
}

void LineStore::Rebuild() {
    std::vector<int64_t> lines, chars;
    lines.reserve(m_blocks.size());
    chars.reserve(m_blocks.size());
    m_lineCount = m_charCount = 0;
    for (const Block& b : m_blocks) {
        lines.push_back(b.Lines());
        chars.push_back(b.Chars());
        m_lineCount += b.Lines();
        m_charCount += b.Chars();
    }
    m_lineTree.Build(lines);
    m_charTree.Build(chars);
}

void LineStore::NoteLengths(const std::vector<TextView>& lines) {
    for (TextView l : lines)
        m_maxLineLength = std::max<int64_t>(m_maxLineLength, static_cast<int64_t>(l.size()));
}

LineStore::Breaks LineStore::AssignText(TextView text) {
    bool given = false;
    return AssignStream([&]() -> TextView {
        if (given)
            return {};
        given = true;
        return text;
    });
}

LineStore::Breaks LineStore::AssignParts(const std::vector<std::function<TextView()>>& parts) {
    std::vector<Builder> builders(parts.size());
    std::vector<std::exception_ptr> failures(parts.size());
    auto lay = [&](size_t k) {
        try {
            for (TextView piece = parts[k](); !piece.empty(); piece = parts[k]())
                builders[k].AppendText(piece);
        } catch (...) {
            failures[k] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (size_t k = 1; k < parts.size(); ++k)
        threads.emplace_back(lay, k);
    if (!parts.empty())
        lay(0);
    for (std::thread& t : threads)
        t.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    Breaks breaks;
    std::vector<Block> blocks;
    int64_t longest = 0;
    for (size_t k = 0; k < builders.size(); ++k) {
        const Breaks seen = builders[k].SeenBreaks();
        breaks.cr = breaks.cr || seen.cr;
        breaks.lf = breaks.lf || seen.lf;
        std::vector<Block> part =
            k + 1 < builders.size() ? builders[k].FinishAtBreak() : builders[k].Finish();
        longest = std::max(longest, builders[k].MaxLineLength());
        blocks.insert(blocks.end(), std::make_move_iterator(part.begin()),
                      std::make_move_iterator(part.end()));
    }
    if (blocks.empty())
        blocks = BuildBlocks({TextView()});
    m_blocks = std::move(blocks);
    m_maxLineLength = longest;
    Rebuild();
    return breaks;
}

LineStore::Breaks LineStore::AssignStream(const std::function<TextView()>& next) {
    return AssignParts({next});
}

int64_t LineStore::Replace(int64_t fromLine, int64_t fromCol, int64_t toLine, int64_t toCol,
                           TextView text) {
    fromLine = std::clamp<int64_t>(fromLine, 0, m_lineCount - 1);
    toLine = std::clamp<int64_t>(toLine, fromLine, m_lineCount - 1);
    fromCol = std::clamp<int64_t>(fromCol, 0, LineLength(fromLine));
    toCol = std::clamp<int64_t>(toCol, 0, LineLength(toLine));
    if (fromLine == toLine && toCol < fromCol)
        toCol = fromCol;
    if (fromLine == toLine && NextBreak(text, 0) == text.size())
        return ReplaceInLine(fromLine, fromCol, toCol, text);
    if (text.size() <= kStreamedEdit) {
        // Small edits splice the lines in place.
        std::vector<TextView> pieces;
        size_t start = 0;
        for (;;) {
            const size_t j = NextBreak(text, start);
            pieces.push_back(text.substr(start, j - start));
            if (j == text.size())
                break;
            start = j + (text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n' ? 2 : 1);
        }
        int64_t inserted = 2 * static_cast<int64_t>(pieces.size() - 1);
        for (TextView p : pieces)
            inserted += static_cast<int64_t>(p.size());
        Text head(Line(fromLine).substr(0, static_cast<size_t>(fromCol)));
        const TextView rest = Line(toLine).substr(static_cast<size_t>(toCol));
        Text tail;
        head += pieces.front();
        if (pieces.size() == 1) {
            head += rest;
        } else {
            tail.reserve(pieces.back().size() + rest.size());
            tail += pieces.back();
            tail += rest;
            pieces.back() = tail;
        }
        pieces.front() = head;
        ReplaceLines(fromLine, toLine - fromLine + 1, pieces);
        return inserted;
    }
    // Large edits stream the surviving lines of the touched blocks and the new text into new
    // blocks, so no list of the new lines is ever made.
    const Where a = Locate(fromLine);
    const Where z = Locate(toLine);
    int64_t longest = 0;
    std::vector<Block> rebuilt = Relaid(
        a, static_cast<size_t>(fromCol), z, static_cast<size_t>(toCol),
        [text](const Put& put) { put(text); }, longest);
    m_maxLineLength = std::max(m_maxLineLength, longest);
    const int64_t oldChars = m_charCount;
    const int64_t removed = (LineStart(toLine) + toCol) - (LineStart(fromLine) + fromCol);
    Splice(a.block, z.block, std::move(rebuilt));
    return m_charCount - oldChars + removed;
}

int64_t LineStore::ReplaceInLine(int64_t line, int64_t fromCol, int64_t toCol, TextView text) {
    // Typing into a line edits its block's bytes where they lie: a keystroke in a huge line
    // moves the bytes after it once instead of copying the whole line twice.
    const Where w = Locate(line);
    Block& b = m_blocks[w.block];
    const size_t begin = b.Start(w.line);
    const auto removed = static_cast<size_t>(toCol - fromCol);
    const int64_t delta = static_cast<int64_t>(text.size()) - static_cast<int64_t>(removed);
    if (b.ends.size() == 1 && (b.gap > 0 || b.ends[0] >= kGapLine)) {
        TypeIntoGap(b, static_cast<size_t>(fromCol), removed, text);
        m_maxLineLength = std::max<int64_t>(m_maxLineLength, b.ends[0]);
        m_charTree.Add(w.block, delta);
        m_charCount += delta;
        return static_cast<int64_t>(text.size());
    }
    b.data.replace(begin + static_cast<size_t>(fromCol), removed, text);
    for (size_t j = w.line; j < b.ends.size(); ++j)
        b.ends[j] = static_cast<uint32_t>(static_cast<int64_t>(b.ends[j]) + delta);
    m_maxLineLength = std::max<int64_t>(m_maxLineLength, b.LineAt(w.line).size());
    if (b.ends.size() > 1 && b.data.size() > 2 * kBlockBytes) {
        // Over the byte cap: lay the block's lines out again, which splits it.
        std::vector<TextView> lines;
        lines.reserve(b.ends.size());
        for (size_t j = 0; j < b.ends.size(); ++j)
            lines.push_back(b.LineAt(j));
        Splice(w.block, w.block, BuildBlocks(lines));
    } else {
        m_charTree.Add(w.block, delta);
        m_charCount += delta;
    }
    return static_cast<int64_t>(text.size());
}

void LineStore::TypeIntoGap(Block& b, size_t col, size_t removed, TextView text) {
    const size_t length = b.ends[0];
    char* const bytes = b.data.data();
    // The gap moved to the edit: only the bytes between the last edit and this one move.
    if (b.gap > 0 && col < b.gapAt)
        std::memmove(bytes + col + b.gap, bytes + col, b.gapAt - col);
    else if (b.gap > 0 && col > b.gapAt)
        std::memmove(bytes + b.gapAt, bytes + b.gapAt + b.gap, col - b.gapAt);
    b.gapAt = col;
    b.gap += removed; // what the edit takes joins the gap
    if (text.size() > b.gap) {
        const size_t wider = text.size() - b.gap + kGapBytes;
        b.data.insert(b.gapAt + b.gap, wider, '\0');
        b.gap += wider;
    }
    if (!text.empty()) // a deletion's text may have no bytes at all
        std::memcpy(b.data.data() + b.gapAt, text.data(), text.size());
    b.gapAt += text.size();
    b.gap -= text.size();
    b.ends[0] = static_cast<uint32_t>(length - removed + text.size());
    // A gap of megabytes, or wider than what is left of the line, is closed and its room given
    // back: moving the rest of the line then costs less than the room it holds.
    if (b.gap > kMostGap || (b.gap > 2 * kGapBytes && b.gap > b.ends[0])) {
        b.Close();
        if (b.data.capacity() > 2 * b.data.size() + kMostGap)
            b.data.shrink_to_fit();
    }
}

void LineStore::Assign(const std::vector<TextView>& lines) {
    m_maxLineLength = 0;
    m_blocks = BuildBlocks(lines.empty() ? std::vector<TextView>{TextView()} : lines);
    NoteLengths(lines);
    Rebuild();
}

void LineStore::ReplaceLines(int64_t first, int64_t count, const std::vector<TextView>& lines) {
    first = std::clamp<int64_t>(first, 0, m_lineCount - 1);
    count = std::clamp<int64_t>(count, 1, m_lineCount - first);
    if (lines.empty() && count == m_lineCount) {
        // The store always keeps one line: emptying it leaves one empty line.
        ReplaceLines(first, count, std::vector<TextView>{TextView()});
        return;
    }
    NoteLengths(lines);
    const Where a = Locate(first);
    const Where z = Locate(first + count - 1);
    Block& head = m_blocks[a.block];
    head.Close();

    // The common case, an edit inside one block that stays within its limits: splice in place.
    if (a.block == z.block) {
        const size_t newCount = head.ends.size() - static_cast<size_t>(count) + lines.size();
        // Whole lines, each with its break.
        const size_t begin = head.Start(a.line);
        const size_t end = head.ends[z.line] + 2;
        size_t added = 0;
        for (TextView l : lines)
            added += l.size() + 2;
        const size_t newBytes = head.data.size() - (end - begin) + added;
        if (newCount > 0 && newCount <= 2 * kBlockLines &&
            (newBytes <= 2 * kBlockBytes || newCount == 1)) {
            const int64_t oldLines = head.Lines(), oldChars = head.Chars();
            Text joined;
            joined.reserve(added);
            std::vector<uint32_t> ends;
            ends.reserve(lines.size());
            for (TextView l : lines) {
                joined.append(l);
                ends.push_back(static_cast<uint32_t>(begin + joined.size()));
                joined += "\r\n";
            }
            head.data.replace(begin, end - begin, joined);
            const int64_t shift = static_cast<int64_t>(added) - static_cast<int64_t>(end - begin);
            std::vector<uint32_t> tail(head.ends.begin() + static_cast<ptrdiff_t>(z.line) + 1,
                                       head.ends.end());
            for (uint32_t& e : tail)
                e = static_cast<uint32_t>(e + shift);
            head.ends.resize(a.line);
            head.ends.insert(head.ends.end(), ends.begin(), ends.end());
            head.ends.insert(head.ends.end(), tail.begin(), tail.end());
            if (head.data.capacity() > 2 * head.data.size() + 4096)
                head.data.shrink_to_fit();
            m_lineTree.Add(a.block, head.Lines() - oldLines);
            m_charTree.Add(a.block, head.Chars() - oldChars);
            m_lineCount += head.Lines() - oldLines;
            m_charCount += head.Chars() - oldChars;
            return;
        }
    }

    // Otherwise rebuild the touched blocks from their surviving lines and the new ones.
    const Block& first_ = m_blocks[a.block];
    const Block& last = m_blocks[z.block];
    std::vector<Block> rebuilt;
    if (a.line == 0 && z.line + 1 == last.ends.size()) {
        rebuilt = BuildBlocks(lines); // whole blocks replaced: nothing of theirs survives
    } else {
        std::vector<TextView> merged;
        merged.reserve(a.line + lines.size() + (last.ends.size() - z.line));
        for (size_t j = 0; j < a.line; ++j)
            merged.push_back(first_.LineAt(j));
        merged.insert(merged.end(), lines.begin(), lines.end());
        for (size_t j = z.line + 1; j < last.ends.size(); ++j)
            merged.push_back(last.LineAt(j));
        rebuilt = BuildBlocks(merged);
    }
    Splice(a.block, z.block, std::move(rebuilt));
}

size_t LineStore::MemoryUse() const {
    size_t total = m_blocks.capacity() * sizeof(Block);
    for (const Block& b : m_blocks)
        total += b.data.capacity() + b.ends.capacity() * sizeof(uint32_t);
    return total;
}
