#pragma once
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// Writes a result piece by piece through a plain pointer: a line costs a copy and nothing of
// the string's own bookkeeping (a transform writes a million lines). The memory for the whole
// result is taken at once; it is opened for writing a little at a time, so that what opening
// writes (zeros) is still in the cache when the result is written over it.
// Copies `n` bytes; up to 32 by a few moves of whole words, without a call: the tags and
// prefixes that transforms write around each line or letter are that short, and a call to the
// library's copy for each costs more than the copy.
inline void CopyShort(char* to, const char* from, size_t n) {
    if (n > 32) {
        std::memcpy(to, from, n);
    } else if (n >= 16) {
        char a[16], b[16];
        std::memcpy(a, from, 16);
        std::memcpy(b, from + n - 16, 16);
        std::memcpy(to, a, 16);
        std::memcpy(to + n - 16, b, 16);
    } else if (n >= 8) {
        uint64_t a, b;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + n - 8, 8);
        std::memcpy(to, &a, 8);
        std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// A piece written beside many lines (a tag, a prefix) of at most sixteen bytes, kept as a block
// of sixteen: writing it is one copy of fixed size, whatever its length.
struct ShortPiece {
    static constexpr size_t kMax = 16;
    static bool Fits(TextView s) { return s.size() <= kMax; }
    explicit ShortPiece(TextView s = {}) : size(std::min(s.size(), kMax)) {
        if (size > 0) // an empty view may have no bytes at all
            std::memcpy(bytes, s.data(), size);
    }
    char bytes[kMax] = {};
    size_t size;
};

class TextWriter {
public:
    // `breaks`, when given, gets the offset of every line break PutBreak writes, and of those
    // the caller tells of (NoteBreakAt), so that whoever takes the result need not search it.
    explicit TextWriter(size_t expected, std::vector<size_t>* breaks = nullptr) : m_breaks(breaks) {
        m_out.reserve(expected);
        Grow(0);
    }
    // A CR LF the caller wrote (or copied) at `at`, in order after those listed before.
    void NoteBreakAt(size_t at) {
        if (m_breaks)
            m_breaks->push_back(at);
    }
    // Bytes written so far.
    size_t Size() const { return static_cast<size_t>(m_at - m_out.data()); }
    void Put(TextView s) {
        if (s.size() > kStep) {
            // A long piece is appended past what is open: opening it first would write every
            // byte twice, zeros and then the piece.
            m_out.resize(static_cast<size_t>(m_at - m_out.data()));
            m_out.append(s.data(), s.size());
            m_at = m_out.data() + m_out.size();
            Grow(0);
            return;
        }
        Room(s.size());
        CopyShort(m_at, s.data(), s.size());
        m_at += s.size();
    }
    // Room for `n` bytes at the cursor, written by the caller, who then moves the cursor on by
    // what it wrote (at most `n`).
    char* Open(size_t n) {
        Room(n);
        return m_at;
    }
    void Advance(size_t n) { m_at += n; }
    void Put(char c) {
        Room(1);
        *m_at++ = c;
    }
    void PutBreak() {
        Room(2);
        NoteBreakAt(Size());
        m_at[0] = '\r';
        m_at[1] = '\n';
        m_at += 2;
    }
    // `line` between `before` and `after`, with a line break before it and after it as asked:
    // one check of room for them all, and the pieces copied as blocks. A long line is
    // appended as it is, not copied into room opened (and zeroed) for it.
    void PutLine(bool breakBefore, const ShortPiece& before, TextView line,
                 const ShortPiece& after, bool breakAfter) {
        if (line.size() > kStep) {
            if (breakBefore)
                PutBreak();
            Put(TextView(before.bytes, before.size));
            Put(line);
            Put(TextView(after.bytes, after.size));
            if (breakAfter)
                PutBreak();
            return;
        }
        char* const start = Open(2 + ShortPiece::kMax + line.size() + ShortPiece::kMax + 2);
        char* at = start;
        if (breakBefore) {
            NoteBreakAt(Size());
            at[0] = '\r';
            at[1] = '\n';
            at += 2;
        }
        std::memcpy(at, before.bytes, ShortPiece::kMax);
        at += before.size;
        std::memcpy(at, line.data(), line.size());
        at += line.size();
        std::memcpy(at, after.bytes, ShortPiece::kMax);
        at += after.size;
        if (breakAfter) {
            NoteBreakAt(Size() + static_cast<size_t>(at - start));
            at[0] = '\r';
            at[1] = '\n';
            at += 2;
        }
        Advance(static_cast<size_t>(at - start));
    }
    Text Take() {
        m_out.resize(static_cast<size_t>(m_at - m_out.data()));
        return std::move(m_out);
    }

private:
    static constexpr size_t kStep = 64 * 1024;
    void Room(size_t n) {
        if (static_cast<size_t>(m_end - m_at) < n)
            Grow(n);
    }
    void Grow(size_t n) {
        const size_t used = m_out.empty() ? 0 : static_cast<size_t>(m_at - m_out.data());
        m_out.resize(used + std::max(n, kStep));
        m_at = m_out.data() + used;
        m_end = m_out.data() + m_out.size();
    }
    Text m_out;
    char* m_at = nullptr;
    char* m_end = nullptr;
    std::vector<size_t>* m_breaks;
};

// A copy of `text` with `map(bytes, size)` applied to it in place, a slice at a time, so that
// each slice is mapped while the copy is still in the cache: one pass over memory, not two.
template <typename Map> Text CopyMappedInSlices(TextView text, Map&& map) {
    constexpr size_t kSlice = 64 * 1024;
    Text out;
    out.reserve(text.size());
    for (size_t from = 0; from < text.size(); from += kSlice) {
        const size_t n = std::min(kSlice, text.size() - from);
        out.append(text.data() + from, n);
        map(out.data() + from, n);
    }
    return out;
}
