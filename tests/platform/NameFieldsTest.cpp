#include "platform/NameFields.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include <string>

namespace {

// The shapes of name the program reads, each with the regular expression that says the same:
// the reference the hand reading is held to.
struct Shape {
    const char* prefix;
    char separator;
    const char* suffix;
    const char* kinds;
    const char* pattern;
};
const Shape kShapes[] = {
    {"kept-", '-', ".txt", "ddx", R"(^kept-(\d+)-(\d+)-([0-9a-f]{16})\.txt$)"},
    {"running-", '-', ".txt", "dddx", R"(^running-(\d+)-(\d+)-(\d+)-([0-9a-f]{16})\.txt$)"},
    {"live-", '-', "", "d", R"(^live-(\d+)$)"},
    {"save.", '.', ".journal", "dd", R"(^save\.(\d+)\.(\d+)\.journal$)"},
    {".", '.', ".tmp", "*dd", R"(^\.(.+)\.(\d+)\.(\d+)\.tmp$)"},
};

// Whether both readings agree on `name`: the same verdict and the same fields.
::testing::AssertionResult Agree(const Shape& shape, const QString& name,
                                 const QRegularExpressionMatch& m) {
    const auto fields =
        NameFields(name, QLatin1StringView(shape.prefix), QLatin1Char(shape.separator),
                   QLatin1StringView(shape.suffix), shape.kinds);
    const bool expected = m.hasMatch();
    if (expected != fields.has_value())
        return ::testing::AssertionFailure()
               << shape.pattern << " on \"" << name.toStdString() << "\": expected "
               << (expected ? "a match" : "none");
    if (!expected)
        return ::testing::AssertionSuccess();
    for (size_t i = 0; i < fields->size(); ++i)
        if ((*fields)[i] != m.captured(int(i) + 1))
            return ::testing::AssertionFailure()
                   << shape.pattern << " on \"" << name.toStdString() << "\": field " << i
                   << " is \"" << (*fields)[i].toString().toStdString() << "\", expected \""
                   << m.captured(int(i) + 1).toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

TEST(NameFieldsTest, ReadsTheNamesThePatternsRead) {
    const char* const names[] = {
        "kept-1712345678901-42-0123456789abcdef.txt",
        "kept-1-2-0123456789ABCDEF.txt",  // hexadecimal in capitals is not ours
        "kept-1-2-0123456789abcde.txt",   // fifteen digits
        "kept-1-2-0123456789abcdef0.txt", // seventeen
        "kept--2-0123456789abcdef.txt",
        "kept-1-2-3-0123456789abcdef.txt",
        "kept-1-2-0123456789abcdef.txt.bak",
        "running-77-1-2-0123456789abcdef.txt",
        "running-77-1-0123456789abcdef.txt",
        "live-123",
        "live-",
        "live-12a",
        "live-1-2",
        "save.4242.7.journal",
        "save.4242.journal",
        "save..7.journal",
        ".draft.txt.4242.3.tmp",
        ".draft.txt.old.4242.3.tmp",
        "..4242.3.tmp",
        ".a.4242.3.tmp",
        ".x.4242.tmp",
        ".tmp",
        ".1.2.tmp",
        "..1.2.tmp",
        "...1.2.tmp",
        ".a\nb.1.2.tmp",
        ".a\rb.1.2.tmp",
        ".draft.txt.1.2.tmp\n",
        ".draft.txt.1.2.tmp\n\n",
        "live-7\n",
        "parameters.ini",
        "",
    };
    for (const Shape& shape : kShapes)
        for (const char* name : names)
            EXPECT_TRUE(Agree(shape, QString::fromUtf8(name),
                              QRegularExpression(QString::fromLatin1(shape.pattern))
                                  .match(QString::fromUtf8(name))));
}

TEST(NameFieldsTest, AgreesWithThePatternsOnRandomNames) {
    // Names of each shape, mostly well made, with one thing or another wrong now and then: a
    // field empty, too long, in capitals or holding a stray character, a field more or fewer,
    // another separator, a prefix or suffix missing. Where the readings part, one is wrong.
    std::mt19937 rng(1251);
    auto chance = [&](int in) { return std::uniform_int_distribution<int>(0, in - 1)(rng) == 0; };
    auto pick = [&](const char* from) {
        return QLatin1Char(from[std::uniform_int_distribution<size_t>(0, strlen(from) - 1)(rng)]);
    };
    auto field = [&](char kind) {
        QString f;
        const int length = kind == 'x' ? 16 : std::uniform_int_distribution<int>(1, 4)(rng);
        for (int i = 0; i < length; ++i)
            f += pick(kind == 'd' ? "0123456789" : kind == 'x' ? "0123456789abcdef" : "ab7.-");
        if (chance(12))
            f.chop(1);
        if (chance(12))
            f.insert(std::uniform_int_distribution<qsizetype>(0, f.size())(rng), pick("7aF.-\n\r"));
        return f;
    };
    for (const Shape& shape : kShapes) {
        const QRegularExpression pattern(QString::fromLatin1(shape.pattern));
        size_t matched = 0;
        for (int run = 0; run < 10000; ++run) {
            std::string kinds = shape.kinds;
            if (chance(12))
                kinds.pop_back();
            if (chance(12))
                kinds += 'd';
            QString name = chance(12) ? QString() : QString::fromLatin1(shape.prefix);
            for (size_t i = 0; i < kinds.size(); ++i) {
                if (i > 0)
                    name += chance(12) ? pick(".-_") : QLatin1Char(shape.separator);
                name += field(kinds[i]);
            }
            if (!chance(12))
                name += QString::fromLatin1(shape.suffix);
            if (chance(12))
                name += QLatin1Char('\n');
            const QRegularExpressionMatch m = pattern.match(name);
            ASSERT_TRUE(Agree(shape, name, m));
            matched += m.hasMatch();
        }
        // Both sides of the verdict are reached often enough to mean something.
        EXPECT_GT(matched, 1000u) << shape.pattern;
        EXPECT_LT(matched, 9000u) << shape.pattern;
    }
}

} // namespace
