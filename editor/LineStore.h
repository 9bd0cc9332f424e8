#pragma once
#include "platform/Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The lines of a document, stored in blocks of at most a few hundred lines and a few tens of
// kilobytes each (a longer line has a block of its own), with running counts
// over the blocks (Fenwick trees) so that a line number or a text offset is found in
// logarithmic time. Offsets count every line break as two characters (CR LF), whatever the
// file used. There is always at least one line; an empty document is one empty line.
// Lines hold any byte but CR and LF.
class LineStore {
public:
    LineStore();

    // A line as it lies in the store: one run of bytes, or two where a long line is being typed
    // in (the bytes before the place of the last edit and those after it). It holds until the
    // store changes or the line is read whole with Line().
    struct LineView {
        TextView before, after;
        size_t size() const { return before.size() + after.size(); }
        char operator[](size_t i) const {
            return i < before.size() ? before[i] : after[i - before.size()];
        }
        // Columns [from, to), clamped, as one run: where they lie, or copied into `room` when
        // they reach over the place between the two runs.
        TextView Part(size_t from, size_t to, Text& room) const;
    };

    int64_t LineCount() const { return m_lineCount; }
    // The line as one run of bytes: a long line being typed in is closed up first, which moves
    // the bytes after the place of the last edit. Whatever reads a line on every keystroke reads
    // it with LineParts instead.
    TextView Line(int64_t index) const;
    LineView LineParts(int64_t index) const;
    int64_t LineLength(int64_t index) const;
    // How many times any store closed up a line being typed in (for tests: typing that reads
    // nothing whole closes nothing).
    static int64_t GapsClosed();
    // Offset of the first character of a line.
    int64_t LineStart(int64_t index) const;
    // Length of the whole text, lines joined by CR LF.
    int64_t TextLength() const { return m_charCount - 2; }
    // The line holding an offset, an offset inside a line break counting to the line before.
    int64_t LineOfOffset(int64_t offset) const;
    // The longest line seen since the last Assign; it never shrinks between assignments.
    int64_t MaxLineLengthSeen() const { return m_maxLineLength; }
    // The lines of at least `bytes` (more than a block holds: each has a block of its own), in
    // order; found from the blocks, not line by line.
    std::vector<int64_t> LongLines(int64_t bytes) const;

    // The characters from `from` to `to`, line breaks written as CR LF.
    Text Range(int64_t from, int64_t to) const;
    // Replaces `count` lines from `first` with `lines`; replacing every line with none leaves
    // one empty line.
    void ReplaceLines(int64_t first, int64_t count, const std::vector<TextView>& lines);
    // Replaces the characters from (fromLine, fromCol) to (toLine, toCol) with `text`, whose
    // line breaks may be of any style; returns the inserted length (breaks counting two).
    // Lines and columns out of range are clamped. `text` must not point into the store.
    int64_t Replace(int64_t fromLine, int64_t fromCol, int64_t toLine, int64_t toCol,
                    TextView text);
    // Replaces everything.
    void Assign(const std::vector<TextView>& lines);
    // Replaces everything with a text whose breaks may be of any style; a break at its end
    // leaves an empty last line. Says which break characters it met.
    struct Breaks {
        bool cr = false;
        bool lf = false;
    };
    Breaks AssignText(TextView text);
    // The same for a text that arrives in pieces: `next` returns each piece in turn and an
    // empty one at the end.
    Breaks AssignStream(const std::function<TextView()>& next);
    // The same for a text that arrives as consecutive parts, each read and laid out on a
    // thread of its own (a large file opens in about half the time on two cores). Every part
    // but the last must end right after an LF, so that no line or CR LF spans two parts.
    Breaks AssignParts(const std::vector<std::function<TextView()>>& parts);

    // Calls `visit` with the text from `from` to `to` (offsets that lie at no line break's
    // middle), lines joined by CR LF, in pieces that lie in the store as they are (a block's
    // lines each), nothing copied: the text is cut only at breaks, and each cut drops its
    // break, so that the text is the pieces joined by CR LF. A break that ends the text is
    // never cut, and an empty range is one empty piece.
    void ForEachPiece(int64_t from, int64_t to,
                      const std::function<void(TextView piece, bool last)>& visit) const;

private:
    class Builder;

public:
    // Hands new text to the store being laid out, in order.
    class Put {
    public:
        explicit Put(Builder& builder) : m_builder(builder) {}
        // Text with line breaks of any style, found by looking for them.
        void operator()(TextView text) const;
        // Text whose every line break is a CR LF at one of `breaks` (ascending offsets of the
        // CRs): laid out line by line without searching it again.
        void Lines(TextView text, const std::vector<size_t>& breaks) const;

    private:
        Builder& m_builder;
    };
    // A new store holding this one's text with [from, to) replaced by what `write` puts,
    // written straight into its blocks; the blocks before and after the change are copied as
    // they are.
    LineStore Spliced(int64_t from, int64_t to, const std::function<void(const Put&)>& write) const;
    // A new store of this one's text with the bytes from `from` to `to` mapped by `map` where
    // they lie, a block's at a time (lines joined by CR LF; `first` marks the first run). The
    // map must keep every byte's place and every line break: the lines keep their layout.
    LineStore Mapped(int64_t from, int64_t to,
                     const std::function<void(char* bytes, size_t size, bool first)>& map) const;

    size_t MemoryUse() const;

    // Every line in order, by a walk over the blocks rather than a lookup per line.
    template <class Visit> void ForEachLine(Visit&& visit) const {
        for (const Block& b : m_blocks)
            for (size_t j = 0; j < b.ends.size(); ++j)
                visit(b.LineAt(j));
    }
    // The `count` lines from `first` on (as many as there are), found once and walked.
    template <class Visit> void ForEachLine(int64_t first, int64_t count, Visit&& visit) const {
        Walk(first, count, [&](const Block& b, size_t j) { visit(b.LineAt(j)); });
    }
    // The same, each line as it lies (see LineView): a long line being typed in is not closed
    // up, and the walk changes nothing, whatever thread it is on.
    template <class Visit>
    void ForEachLineParts(int64_t first, int64_t count, Visit&& visit) const {
        Walk(first, count, [&](const Block& b, size_t j) { visit(b.PartsAt(j)); });
    }

private:
    struct Block {
        // The lines' bytes, each followed by CR LF (the document's last line too, though its
        // break lies beyond the text): a run of lines is one run of the text's own bytes.
        // A long line in a block of its own may hold a gap where it was last edited: bytes
        // [gapAt, gapAt + gap) of data are no text, and a keystroke moves only the bytes
        // between it and the one before instead of the rest of the line. Reading the line whole
        // closes the gap, a change of where the bytes lie and not of the text: hence mutable.
        mutable Text data;
        std::vector<uint32_t> ends; // end of each line within the text, before its break
        mutable size_t gapAt = 0, gap = 0;
        int64_t Lines() const { return static_cast<int64_t>(ends.size()); }
        int64_t Chars() const { return static_cast<int64_t>(data.size() - gap); }
        size_t Start(size_t j) const { return j == 0 ? 0 : ends[j - 1] + 2; }
        // Closes the gap, if there is one.
        void Close() const;
        TextView LineAt(size_t j) const {
            Close();
            const size_t begin = Start(j);
            return TextView(data).substr(begin, ends[j] - begin);
        }
        LineView PartsAt(size_t j) const;
        int64_t LocalStart(size_t j) const { return static_cast<int64_t>(Start(j)); }
    };

    class Fenwick {
    public:
        void Build(const std::vector<int64_t>& values);
        void Add(size_t index, int64_t delta);
        int64_t Prefix(size_t count) const; // sum of the first `count` values
        // The index whose running range holds `value` (0-based, value < total).
        size_t Find(int64_t value) const;

    private:
        std::vector<int64_t> m_tree;
    };

    // Lays lines into blocks as text streams in: a line grows until a break ends it.
    class Builder {
    public:
        Builder() = default;
        // Text with line breaks of any style.
        void AppendText(TextView text);
        // Text whose line breaks are all CR LF and all at `breaks`.
        void AppendLines(TextView text, const std::vector<size_t>& breaks);
        // Ends the open line.
        void Break();
        // Ends the open line and hands over the blocks.
        std::vector<Block> Finish();
        // Hands over the blocks of a text that ended right after a break: no line is open.
        std::vector<Block> FinishAtBreak();
        Breaks SeenBreaks() const { return m_breaks; }
        int64_t Lines() const { return m_lines; }
        int64_t Chars() const { return m_chars; }
        int64_t MaxLineLength() const { return m_maxLength; }

    private:
        // Lays `text` down, its breaks being where `breaks(data, size, from, breakAt)` calls
        // `breakAt` (in order; false when told to stop).
        template <class ForEachBreak> void Lay(TextView text, ForEachBreak&& breaks);
        void AppendBytes(const char* bytes, size_t size);
        // Makes a block of the complete lines gathered so far.
        void Flush();
        std::vector<Block> m_blocks;
        // The block being gathered, written with plain copies and made into a block of its
        // exact size when full: one pass over the new text's memory, none to grow or trim it.
        std::unique_ptr<char[]> m_scratch;
        size_t m_used = 0;      // bytes in the scratch
        size_t m_lineStart = 0; // where the open line starts in it
        std::vector<uint32_t> m_ends;
        // A line longer than a block goes on here, to become a block of its own.
        Text m_long;
        bool m_inLong = false;
        bool m_pendingCr = false;
        Breaks m_breaks;
        int64_t m_lines = 0, m_chars = 0, m_maxLength = 0;
    };

    struct Where {
        size_t block;
        size_t line; // within the block
    };
    Where Locate(int64_t lineIndex) const;
    template <class Visit> void Walk(int64_t first, int64_t count, Visit&& visit) const {
        if (count <= 0 || first < 0 || first >= m_lineCount)
            return;
        Where w = Locate(first);
        for (; count > 0; --count) {
            visit(m_blocks[w.block], w.line);
            if (++w.line == m_blocks[w.block].ends.size()) {
                w.line = 0;
                if (++w.block == m_blocks.size())
                    return;
            }
        }
    }
    std::vector<Block> BuildBlocks(const std::vector<TextView>& lines) const;
    // The touched blocks laid out again: their lines before column `fromCol` of the line at
    // `a`, what `write` puts, and their lines from column `toCol` of the line at `z` on.
    std::vector<Block> Relaid(Where a, size_t fromCol, Where z, size_t toCol,
                              const std::function<void(const Put&)>& write, int64_t& longest) const;
    // An edit within one line whose new text holds no break.
    int64_t ReplaceInLine(int64_t line, int64_t fromCol, int64_t toCol, TextView text);
    // The same inside a long line of a block of its own, at its gap.
    static void TypeIntoGap(Block& b, size_t col, size_t removed, TextView text);
    // Replaces blocks firstBlock..lastBlock with `blocks` and recounts.
    void Splice(size_t firstBlock, size_t lastBlock, std::vector<Block> blocks);
    void Rebuild();
    void NoteLengths(const std::vector<TextView>& lines);

    std::vector<Block> m_blocks;
    Fenwick m_lineTree;
    Fenwick m_charTree;
    int64_t m_lineCount = 0;
    int64_t m_charCount = 0;
    int64_t m_maxLineLength = 0;
};
