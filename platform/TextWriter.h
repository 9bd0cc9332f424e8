#pragma once
#include "platform/Text.h"

#include <algorithm>
#include <cstring>

// Writes a result piece by piece through a plain pointer: the text is made large enough in
// big steps and cut to its size at the end, so a line costs a copy and nothing of the
// string's own bookkeeping (a transform writes a million lines).
class TextWriter {
public:
    explicit TextWriter(size_t expected)
        : m_out(expected, '\0'), m_at(m_out.data()), m_end(m_at + m_out.size()) {}
    void Put(TextView s) {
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
    void Room(size_t n) {
        if (static_cast<size_t>(m_end - m_at) < n)
            Grow(n);
    }
    void Grow(size_t n) {
        const auto used = static_cast<size_t>(m_at - m_out.data());
        m_out.resize(std::max(2 * m_out.size(), used + n) + 64);
        m_at = m_out.data() + used;
        m_end = m_out.data() + m_out.size();
    }
    Text m_out;
    char* m_at;
    char* m_end;
};
