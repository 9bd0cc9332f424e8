#include "platform/LineBreaks.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The lines the slow way: one byte at a time.
std::vector<Text> NaiveLines(TextView text) {
    std::vector<Text> lines;
    Text line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    // A break at the very end opens no further line.
    if (!line.empty() || (!text.empty() && text.back() != '\r' && text.back() != '\n'))
        lines.push_back(line);
    return lines;
}

// Breaks of every kind at every place, CR LF split across the 32-byte windows, runs of
// breaks and texts shorter than a window.
TEST(LineBreaks, EveryLineIsFoundWhateverItsBreaksAndPlace) {
    std::mt19937 rng(1251);
    const char pieces[] = {'a', 'a', 'a', '\xE9', '\r', '\n'};
    std::uniform_int_distribution<int> pick(0, 5), length(0, 200);
    for (int round = 0; round < 3000; ++round) {
        Text text(static_cast<size_t>(length(rng)), ' ');
        for (char& c : text)
            c = pieces[pick(rng)];
        std::vector<Text> lines;
        LineBreaks::ForEachLine(text, [&](TextView line) { lines.emplace_back(line); });
        ASSERT_EQ(lines, NaiveLines(text)) << round;
    }
}

} // namespace
