#pragma once
#include <cstdint>

// The form of a Russian noun after a number: "1 часть", "3 части", "5 частей", "11 частей".
inline const char* RussianPlural(int64_t n, const char* one, const char* few, const char* many) {
    const int64_t tens = (n < 0 ? -n : n) % 100, ones = tens % 10;
    if (tens >= 11 && tens <= 14)
        return many;
    return ones == 1 ? one : (ones >= 2 && ones <= 4) ? few : many;
}
