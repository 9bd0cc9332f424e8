#include "features/tagcheck/LongLineTags.h"

#include "markup/ClearFormatting.h"
#include "markup/PreviewRender.h"

#include <algorithm>

namespace {

// The tags that start in [from, to) of a line, with absolute columns; `line` may be a part of
// it that starts at column `base`.
template <class Tag>
void Find(TextView line, size_t from, size_t to, std::vector<Tag>& out, size_t base = 0) {
    for (size_t at = line.find('[', from); at != TextView::npos && at < to;
         at = line.find('[', at + 1)) {
        const RecognizedTag tag = RecognizeTag(line, at);
        if (tag.name >= 0)
            out.push_back({static_cast<int64_t>(base + at), static_cast<uint8_t>(tag.length),
                           static_cast<int16_t>(tag.name), tag.closing});
    }
}

TextView TagText(const LineStore::LineView& line, int64_t col, size_t length, Text& room) {
    const auto from = static_cast<size_t>(col);
    return line.Part(from, from + length, room);
}

} // namespace

LongLineTags::LongLineTags(TextView line) {
    std::vector<Tag> tags;
    Find(line, 0, line.size(), tags);
    Lay(tags, m_chunks);
    m_count = tags.size();
    Merge({line, {}});
}

void LongLineTags::Pair(Chunk& chunk) {
    std::vector<std::vector<uint32_t>> open(kTagNames);
    std::vector<bool> paired(chunk.tags.size(), false);
    for (size_t k = 0; k < chunk.tags.size(); ++k) {
        auto& stack = open[static_cast<size_t>(chunk.tags[k].name)];
        if (!chunk.tags[k].closing)
            stack.push_back(static_cast<uint32_t>(k));
        else if (!stack.empty()) {
            paired[stack.back()] = paired[k] = true;
            stack.pop_back();
        }
    }
    chunk.unpaired.clear();
    for (size_t k = 0; k < chunk.tags.size(); ++k)
        if (!paired[k])
            chunk.unpaired.push_back(static_cast<uint32_t>(k));
}

void LongLineTags::Lay(const std::vector<Tag>& tags, std::vector<Chunk>& out) {
    for (size_t from = 0; from < tags.size(); from += kChunkTags) {
        Chunk chunk;
        chunk.base = tags[from].col;
        const size_t to = std::min(tags.size(), from + kChunkTags);
        chunk.tags.reserve(to - from);
        for (size_t k = from; k < to; ++k)
            chunk.tags.push_back(
                {tags[k].col - chunk.base, tags[k].length, tags[k].name, tags[k].closing});
        Pair(chunk);
        out.push_back(std::move(chunk));
    }
}

void LongLineTags::Follow(const LineStore::LineView& line, const TextEdit& edit) {
    const int64_t from = std::max<int64_t>(0, edit.col - kReach);
    const int64_t oldEnd = edit.col + edit.removed + kReach;
    const int64_t shift = edit.inserted - edit.removed;
    auto lastCol = [](const Chunk& c) { return c.base + c.tags.back().col; };
    // The chunks holding tags the edit may have touched: from the first whose last tag is at
    // or after `from` to the last whose first tag is before `oldEnd` (one, when none is).
    size_t first = static_cast<size_t>(
        std::partition_point(m_chunks.begin(), m_chunks.end(),
                             [&](const Chunk& c) { return lastCol(c) < from; }) -
        m_chunks.begin());
    size_t past = static_cast<size_t>(
        std::partition_point(m_chunks.begin() + static_cast<std::ptrdiff_t>(first), m_chunks.end(),
                             [&](const Chunk& c) { return c.base < oldEnd; }) -
        m_chunks.begin());
    if (past == first && first > 0 && first == m_chunks.size())
        --first; // after every tag: the last chunk takes what the edit makes
    if (past == first && first < m_chunks.size())
        ++past;
    std::vector<Tag> tags;
    for (size_t i = first; i < past; ++i)
        for (const Tag& t : m_chunks[i].tags) {
            const int64_t col = m_chunks[i].base + t.col;
            if (col < from)
                tags.push_back({col, t.length, t.name, t.closing});
        }
    const auto end = static_cast<size_t>(
        std::clamp<int64_t>(oldEnd + shift, from, static_cast<int64_t>(line.size())));
    // The part around the edit, with room after it for a tag that starts before its end.
    Text room;
    const TextView near =
        line.Part(static_cast<size_t>(from), end + static_cast<size_t>(kReach), room);
    Find(near, 0, end - static_cast<size_t>(from), tags, static_cast<size_t>(from));
    for (size_t i = first; i < past; ++i)
        for (const Tag& t : m_chunks[i].tags) {
            const int64_t col = m_chunks[i].base + t.col;
            if (col >= oldEnd)
                tags.push_back({col + shift, t.length, t.name, t.closing});
        }
    size_t before = 0;
    for (size_t i = first; i < past; ++i)
        before += m_chunks[i].tags.size();
    std::vector<Chunk> laid;
    Lay(tags, laid);
    for (size_t i = past; i < m_chunks.size(); ++i)
        m_chunks[i].base += shift;
    m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(first),
                   m_chunks.begin() + static_cast<std::ptrdiff_t>(past));
    m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(first),
                    std::make_move_iterator(laid.begin()), std::make_move_iterator(laid.end()));
    m_count = m_count - before + tags.size();
    Merge(line);
}

void LongLineTags::Merge(const LineStore::LineView& line) {
    Text room;
    // The chunks' unpaired tags paired across chunks, as the line pairs them: a closing takes
    // the latest opening of its name still open before it.
    struct Open {
        uint32_t chunk, tag;
    };
    std::vector<std::vector<Open>> open(kTagNames);
    Text closings;
    for (size_t c = 0; c < m_chunks.size(); ++c) {
        const Chunk& chunk = m_chunks[c];
        for (uint32_t k : chunk.unpaired) {
            const Tag& t = chunk.tags[k];
            auto& stack = open[static_cast<size_t>(t.name)];
            if (!t.closing)
                stack.push_back({static_cast<uint32_t>(c), k});
            else if (!stack.empty())
                stack.pop_back();
            else
                closings += TagText(line, chunk.base + t.col, t.length, room);
        }
    }
    // The openings left, in the order of the line.
    std::vector<Open> left;
    for (const auto& stack : open)
        left.insert(left.end(), stack.begin(), stack.end());
    std::sort(left.begin(), left.end(), [](const Open& a, const Open& b) {
        return a.chunk != b.chunk ? a.chunk < b.chunk : a.tag < b.tag;
    });
    m_unpaired = std::move(closings);
    for (const Open& o : left) {
        const Chunk& chunk = m_chunks[o.chunk];
        const Tag& t = chunk.tags[o.tag];
        m_unpaired += TagText(line, chunk.base + t.col, t.length, room);
    }
}
