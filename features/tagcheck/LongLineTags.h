#pragma once
#include "editor/LineStore.h"
#include "editor/ModelChange.h"
#include "platform/Text.h"

#include <cstdint>
#include <vector>

// The game's tags of one long line (megabytes, tags every few characters), kept in chunks of a
// few thousand, each with the tags it leaves unpaired. An edit inside the line finds the tags
// again only around itself and pairs one chunk again; the chunks after it just move. So a
// keystroke in the line costs what the chunks' summaries cost, not what the line costs.
class LongLineTags {
public:
    explicit LongLineTags(TextView line);

    // The line after an edit inside it (no line break made or taken): `line` is its new text,
    // read only around the edit and at the tags it leaves unpaired.
    void Follow(const LineStore::LineView& line, const TextEdit& edit);

    size_t Count() const { return m_count; }
    // Every tag in order: its column and length.
    template <class Visit> void ForEach(Visit&& visit) const {
        for (const Chunk& c : m_chunks)
            for (const Tag& t : c.tags)
                visit(c.base + t.col, static_cast<size_t>(t.length));
    }
    // What the line does to the tags around it: its closings that close nothing in it, then its
    // openings that nothing in it closes, as written.
    const Text& Unpaired() const { return m_unpaired; }

    // No tag is longer: one that an edit could make or break starts this near it.
    static constexpr int64_t kReach = 32;

private:
    struct Tag {
        int64_t col; // from the chunk's base
        uint8_t length;
        int16_t name;
        bool closing;
    };
    struct Chunk {
        int64_t base = 0;
        std::vector<Tag> tags;
        // The tags it leaves unpaired, in order (closings of a name always before its openings).
        std::vector<uint32_t> unpaired;
    };
    static constexpr size_t kChunkTags = 4096;

    static void Pair(Chunk& chunk);
    // Lays tags (absolute columns, in order) into chunks.
    static void Lay(const std::vector<Tag>& tags, std::vector<Chunk>& out);
    void Merge(const LineStore::LineView& line);

    std::vector<Chunk> m_chunks;
    size_t m_count = 0;
    Text m_unpaired;
};
