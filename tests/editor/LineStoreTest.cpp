#include "editor/LineStore.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// A plain reference: the same lines in a vector, offsets counted the slow way.
struct Reference {
    std::vector<Text> lines{""};
    int64_t Start(int64_t i) const {
        int64_t s = 0;
        for (int64_t k = 0; k < i; ++k)
            s += static_cast<int64_t>(lines[static_cast<size_t>(k)].size()) + 2;
        return s;
    }
    Text All() const {
        Text t;
        for (size_t i = 0; i < lines.size(); ++i)
            t += (i ? "\r\n" : "") + lines[i];
        return t;
    }
};

Text RandomLine(std::mt19937& rng) {
    std::uniform_int_distribution<int> len(0, 12), byte(0, 255), big(0, 60);
    Text s(static_cast<size_t>(big(rng) == 0 ? 3000 : len(rng)), 'x');
    for (char& c : s) {
        do {
            c = static_cast<char>(byte(rng));
        } while (c == '\r' || c == '\n');
    }
    return s;
}

void ExpectSame(const LineStore& store, const Reference& ref) {
    ASSERT_EQ(store.LineCount(), static_cast<int64_t>(ref.lines.size()));
    const Text all = ref.All();
    ASSERT_EQ(store.TextLength(), static_cast<int64_t>(all.size()));
    for (int64_t i = 0; i < store.LineCount(); i += 1 + i / 7) {
        ASSERT_EQ(store.Line(i), ref.lines[static_cast<size_t>(i)]) << i;
        ASSERT_EQ(store.LineStart(i), ref.Start(i)) << i;
        const int64_t start = ref.Start(i);
        ASSERT_EQ(store.LineOfOffset(start), i);
        // Both characters of the break after a line belong to that line.
        const int64_t end = start + store.LineLength(i);
        ASSERT_EQ(store.LineOfOffset(end), i);
        if (i + 1 < store.LineCount()) {
            ASSERT_EQ(store.LineOfOffset(end + 1), i);
        }
    }
    ASSERT_EQ(store.Range(0, store.TextLength()), all);
}

TEST(LineStore, AgreesWithAPlainListUnderRandomEdits) {
    std::mt19937 rng(1251);
    LineStore store;
    Reference ref;
    std::vector<Text> initial;
    for (int i = 0; i < 3000; ++i)
        initial.push_back(RandomLine(rng));
    std::vector<TextView> views(initial.begin(), initial.end());
    store.Assign(views);
    ref.lines = initial;
    ExpectSame(store, ref);

    for (int round = 0; round < 400; ++round) {
        const auto n = static_cast<int64_t>(ref.lines.size());
        std::uniform_int_distribution<int64_t> pick(0, n - 1);
        const int64_t first = pick(rng);
        std::uniform_int_distribution<int64_t> span(
            1, std::min<int64_t>(n - first, round % 10 == 0 ? 1500 : 4));
        int64_t count = span(rng);
        std::uniform_int_distribution<int> newCount(0, round % 13 == 0 ? 1200 : 3);
        std::vector<Text> fresh;
        for (int k = newCount(rng); k > 0; --k)
            fresh.push_back(RandomLine(rng));
        if (fresh.empty() && count == n)
            fresh.push_back("");
        std::vector<TextView> fv(fresh.begin(), fresh.end());
        store.ReplaceLines(first, count, fv);
        ref.lines.erase(ref.lines.begin() + first, ref.lines.begin() + first + count);
        ref.lines.insert(ref.lines.begin() + first, fresh.begin(), fresh.end());
        if (round % 20 == 0)
            ExpectSame(store, ref);
    }
    ExpectSame(store, ref);
}

TEST(LineStore, RangesCutThroughBreaks) {
    LineStore store;
    const std::vector<TextView> lines = {"ab", "", "cd"};
    store.Assign(lines);
    EXPECT_EQ(store.Range(0, 8), "ab\r\n\r\ncd");
    EXPECT_EQ(store.Range(2, 3), "\r");
    EXPECT_EQ(store.Range(3, 5), "\n\r");
    EXPECT_EQ(store.Range(1, 100), "b\r\n\r\ncd");
    EXPECT_EQ(store.LineOfOffset(5), 1);
    EXPECT_EQ(store.LineOfOffset(6), 2);
}

// A range read in pieces is the range, cut only at breaks (each cut dropping its break), never
// at a break that ends the range; a store spliced from pieces is the range replaced, the lines
// around it untouched, long lines (a block of their own) included.
TEST(LineStore, PiecesAndSplicesAgreeWithTheRange) {
    std::mt19937 rng(30);
    std::vector<Text> initial;
    for (int i = 0; i < 2000; ++i)
        initial.push_back(i % 97 == 0 ? Text(40000, 'L') : RandomLine(rng));
    const std::vector<TextView> views(initial.begin(), initial.end());
    LineStore store;
    store.Assign(views);
    const int64_t length = store.TextLength();
    std::uniform_int_distribution<int64_t> offset(0, length);
    for (int round = 0; round < 60; ++round) {
        int64_t from = offset(rng), to = offset(rng);
        if (from > to)
            std::swap(from, to);
        // On the break before a line's start now and then: that is where cuts can go wrong.
        if (round % 3 == 0)
            to = store.LineStart(store.LineOfOffset(to));
        // Offsets inside no break.
        from = store.LineStart(store.LineOfOffset(from)) + (round % 2);
        from = std::min(from, store.LineStart(store.LineOfOffset(from)) +
                                  store.LineLength(store.LineOfOffset(from)));
        from = std::min(from, to);
        const Text expected = store.Range(from, to);
        std::vector<Text> pieces;
        int lasts = 0;
        store.ForEachPiece(from, to, [&](TextView piece, bool last) {
            // A piece before a cut whose last line is empty would read as having no such line.
            ASSERT_TRUE(last || (!piece.empty() && piece.back() != '\n'));
            pieces.emplace_back(piece);
            lasts += last;
        });
        ASSERT_EQ(lasts, 1);
        Text joined;
        for (size_t i = 0; i < pieces.size(); ++i)
            joined += (i ? "\r\n" : "") + pieces[i];
        ASSERT_TRUE(joined == expected) << round; // no dump of megabytes on a failure
        if (expected.ends_with("\r\n")) {
            ASSERT_TRUE(pieces.back().ends_with("\r\n")) << round;
        }

        const LineStore spliced = store.Spliced(from, to, [&](const LineStore::Put& put) {
            put("<");
            for (const Text& p : pieces) {
                put(p);
                put("\n");
            }
        });
        Text replaced = "<";
        for (const Text& p : pieces)
            replaced += p + "\r\n";
        ASSERT_TRUE(spliced.Range(0, spliced.TextLength()) ==
                    store.Range(0, from) + replaced + store.Range(to, length))
            << round;
        ASSERT_EQ(store.TextLength(), length); // the source is untouched
    }
}

// A line of megabytes, however it ends, is laid out in the room it needs: not copied again into
// twice that room as its break is added.
TEST(LineStore, AHugeLineTakesTheRoomItNeeds) {
    const Text line(8 << 20, 'x');
    for (const char* end : {"", "\r\n", "\n", "\r\nshort\r\n"}) {
        LineStore store;
        store.AssignText("a\r\n" + line + end);
        ASSERT_EQ(store.Line(1), line) << "ending " << end;
        EXPECT_LT(store.MemoryUse(), line.size() + line.size() / 8) << "ending " << end;
    }
}

// Typing in a long line keeps a gap where it types, and reading the line in parts, its
// length or a range never closes it: after every edit the store is the plain text edited the
// same way, whether its line is read in parts, in ranges or whole (which closes the gap), and
// whatever comes between: runs of keystrokes, jumps, pastes wider than the gap, deletions of
// megabytes, breaks typed into the line, pieces and maps of the whole text.
TEST(LineStore, TypingInALongLineAgreesWithAPlainTextAndReadingPartsMovesNothing) {
    std::mt19937 rng(45);
    Reference ref;
    Text longLine(5 << 20, 'x');
    for (size_t i = 0; i < longLine.size(); i += 7)
        longLine[i] = static_cast<char>('a' + i % 26);
    ref.lines = {"first", "", "[b]short[/b]", longLine, "after", "last"};
    LineStore store;
    store.Assign(std::vector<TextView>(ref.lines.begin(), ref.lines.end()));
    std::uniform_int_distribution<int> op(0, 99), letter('a', 'z');
    int64_t line = 3, col = 100;
    for (int round = 0; round < 3000; ++round) {
        const auto n = static_cast<int64_t>(ref.lines.size());
        Text& target = ref.lines[static_cast<size_t>(line)];
        const auto length = static_cast<int64_t>(target.size());
        const int kind = op(rng);
        if (kind < 6) { // a jump: mostly within the longest line, now and then to any line
            line =
                std::max_element(ref.lines.begin(), ref.lines.end(),
                                 [](const Text& a, const Text& b) { return a.size() < b.size(); }) -
                ref.lines.begin();
            if (kind == 0)
                line = std::uniform_int_distribution<int64_t>(0, n - 1)(rng);
            col = std::uniform_int_distribution<int64_t>(
                0, static_cast<int64_t>(ref.lines[static_cast<size_t>(line)].size()))(rng);
            continue;
        }
        col = std::min(col, length);
        Text typed;
        int64_t taken = 0;
        if (kind < 60) {
            typed = Text(1, static_cast<char>(letter(rng)));
        } else if (kind < 85) {
            taken = std::min<int64_t>(col, 1); // Backspace
            col -= taken;
        } else if (kind < 90) {
            typed = Text(static_cast<size_t>(70000 + op(rng)), 'p'); // wider than the gap
        } else if (kind < 92) {
            taken = std::min<int64_t>(length - col, length / 2); // megabytes deleted
        } else if (kind < 93) {
            typed = "\r\n"; // a break typed: the line becomes two
        } else {
            taken = std::min<int64_t>(length - col, op(rng)); // a selection typed over
            typed = "[i]";
        }
        store.Replace(line, col, line, col + taken, typed);
        const int64_t closedBefore = LineStore::GapsClosed();
        if (typed == "\r\n") {
            const Text rest = target.substr(static_cast<size_t>(col));
            target.resize(static_cast<size_t>(col));
            ref.lines.insert(ref.lines.begin() + line + 1, rest);
            ++line;
            col = 0;
        } else {
            target.replace(static_cast<size_t>(col), static_cast<size_t>(taken), typed);
            col += static_cast<int64_t>(typed.size());
            // Read as the editor reads while typing: the length, the line in parts, a part
            // around the caret, the undo record's range.
            const Text& now = ref.lines[static_cast<size_t>(line)];
            ASSERT_EQ(store.LineLength(line), static_cast<int64_t>(now.size())) << round;
            const LineStore::LineView parts = store.LineParts(line);
            ASSERT_EQ(parts.size(), now.size()) << round;
            ASSERT_TRUE(Text(parts.before) + Text(parts.after) == now) << round;
            Text room;
            const auto from = static_cast<size_t>(std::max<int64_t>(0, col - 40));
            ASSERT_EQ(parts.Part(from, from + 80, room), TextView(now).substr(from, 80)) << round;
            if (col > 0) {
                ASSERT_EQ(parts[static_cast<size_t>(col - 1)], now[static_cast<size_t>(col - 1)]);
            }
            const auto back = static_cast<size_t>(std::max<int64_t>(0, col - 3));
            Text around = now.substr(back, 8);
            if (around.size() < 8 && line + 1 < static_cast<int64_t>(ref.lines.size()))
                around += ("\r\n" + ref.lines[static_cast<size_t>(line + 1)])
                              .substr(0, 8 - around.size());
            const int64_t at = ref.Start(line) + static_cast<int64_t>(back);
            ASSERT_EQ(store.Range(at, at + static_cast<int64_t>(around.size())), around) << round;
            ASSERT_EQ(LineStore::GapsClosed(), closedBefore) << "read in parts at " << round;
        }
        if (round % 250 == 0) {
            ExpectSame(store, ref); // reads whole: closes the gap
        } else if (round % 250 == 100) {
            Text joined;
            store.ForEachPiece(0, store.TextLength(), [&](TextView piece, bool last) {
                joined += piece;
                if (!last)
                    joined += "\r\n";
            });
            ASSERT_TRUE(joined == ref.All()) << round;
        } else if (round % 250 == 200) {
            const LineStore upper =
                store.Mapped(0, store.TextLength(), [](char* b, size_t n, bool) {
                    for (size_t i = 0; i < n; ++i)
                        b[i] = b[i] == 'x' ? 'X' : b[i];
                });
            Text expected = ref.All();
            std::replace(expected.begin(), expected.end(), 'x', 'X');
            ASSERT_TRUE(upper.Range(0, upper.TextLength()) == expected) << round;
        }
    }
    ExpectSame(store, ref);
}

} // namespace
