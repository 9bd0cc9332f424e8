#include "features/spelling/Spelling.h"
#include "platform/Cp1251.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

Text W(const char* utf8) {
    return Cp1251::FromUnicode(QString::fromUtf8(utf8));
}

// The words a line offers to the check, written back with "|" between them.
std::string Checked(const char* utf8, const std::unordered_set<Text>& nicks = {}) {
    const Text line = W(utf8);
    std::string out;
    for (const SpellWord& w : Spelling::WordsToCheck(line, nicks)) {
        if (!out.empty())
            out += '|';
        out += Cp1251::ToUnicode(
                   TextView(line).substr(static_cast<size_t>(w.col), static_cast<size_t>(w.length)))
                   .toStdString();
    }
    return out;
}

TEST(Spelling, WhatIsCheckedAndWhatIsLeftAlone) {
    const struct {
        const char* line;
        const char* words;
    } cases[] = {
        {"превет мир", "превет|мир"},
        {"[b]жирный[/b] [red]красный[/red]", "жирный|красный"}, // tags aside
        {"[что угодно] слово", "слово"},                        // anything in brackets
        {"привет %Вася% и %Петя Иванов%", "привет|и"},          // placeholders
        {"ёлка северо-запад -тире- конец-", "ёлка|северо-запад|тире|конец"},
        {"word mixed Слово", "word|mixed|Слово"},
        {"abc123 9мм 2024", ""},            // digits
        {"СССР НАТО МИД ПРИВЕТ", "ПРИВЕТ"}, // abbreviations up to 4
        {"см. https://example.com/страница www.сайт.рф конец", "см|конец"},
        {"(добро) :D хорошо", "хорошо"}, // smiley codes
    };
    for (const auto& c : cases)
        EXPECT_EQ(Checked(c.line), c.words) << c.line;
    EXPECT_EQ(Checked("привет Вася", {W("Вася")}), "привет") << "nicknames are known words";
}

class SpellCheckerTest : public ::testing::Test {
protected:
    SpellChecker checker;
};

// Either dictionary accepts a word; suggestions come back in code page 1251.
TEST_F(SpellCheckerTest, RussianAndEnglishWordsAndSuggestions) {
    ASSERT_TRUE(checker.Available()) << "hunspell-ru and hunspell-en-us are installed by setup";
    for (const char* right : {"привет", "мир", "ёлка", "hello", "world", "Москва"})
        EXPECT_TRUE(checker.Correct(W(right))) << right;
    for (const char* wrong : {"превет", "helo", "малако"})
        EXPECT_FALSE(checker.Correct(W(wrong))) << wrong;
    const std::vector<Text> suggestions = checker.Suggest(W("превет"));
    EXPECT_LE(suggestions.size(), 5u);
    ASSERT_FALSE(suggestions.empty());
    EXPECT_EQ(suggestions.front(), W("привет")) << "a word as long as the one mistyped first";
}

// The player's own words: kept in словарь.txt (code page 1251, one a line) and read back by the
// next run; a skipped word is right for this run only.
TEST_F(SpellCheckerTest, ThePersonalDictionaryAndSkippedWords) {
    QTemporaryDir dir;
    const QString path = dir.filePath("словарь.txt");
    checker.LoadPersonal(path);
    checker.AddToPersonal(W("Орнивушка"));
    checker.Skip(W("превет"));
    EXPECT_TRUE(checker.Correct(W("Орнивушка")));
    EXPECT_TRUE(checker.Correct(W("превет")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), W("Орнивушка") + "\r\n");
    SpellChecker next;
    next.LoadPersonal(path);
    EXPECT_TRUE(next.Correct(W("Орнивушка")));
    EXPECT_FALSE(next.Correct(W("превет"))) << "skipped for one run only";
}

// Without dictionaries nothing is marked and nothing breaks.
TEST(SpellCheckerMissing, NoDictionariesNoCheck) {
    QTemporaryDir empty;
    SpellChecker none(empty.path());
    EXPECT_FALSE(none.Available());
    EXPECT_TRUE(none.Suggest(W("превет")).empty());
}

} // namespace
