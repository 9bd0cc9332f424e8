#pragma once
#include "platform/Text.h"

#include <cstddef>
#include <cstdint>

// Splits a fuzzer's bytes into a few texts at a marker byte, so one input can carry a text and
// the arguments of the function under test.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size)
        : m_rest(reinterpret_cast<const char*>(data), size) {}
    TextView Next() {
        const size_t cut = m_rest.find('\x1F');
        const TextView piece = m_rest.substr(0, cut);
        m_rest = cut == TextView::npos ? TextView() : m_rest.substr(cut + 1);
        return piece;
    }

private:
    TextView m_rest;
};

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            __builtin_trap();                                                                      \
    } while (0)
