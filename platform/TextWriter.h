#pragma once
#include "platform/Text.h"

#include <algorithm>
#include <cstring>

// Writes a result piece by piece through a plain pointer: a line costs a copy and nothing of
// the string's own bookkeeping (a transform writes a million lines). The memory for the whole
// result is taken at once; it is opened for writing a little at a time, so that what opening
// writes (zeros) is still in the cache when the result is written over it.
class TextWriter {
public:
    explicit TextWriter(size_t expected) {
        m_out.reserve(expected);
        Grow(0);
    }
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
        std::memcpy(m_at, s.data(), s.size());
        m_at += s.size();
    }
    void Put(char c) {
        Room(1);
        *m_at++ = c;
    }
    void PutBreak() {
        Room(2);
        m_at[0] = '\r';
        m_at[1] = '\n';
        m_at += 2;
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
};
