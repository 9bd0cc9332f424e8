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
        out += Cp1251::ToUnicode(w.text).toStdString();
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
        // The game's tags inside a word do not part it; other brackets do.
        {"[red]П[/red][blue]р[/blue][lime]и[/lime][red]в[/red][blue]е[/blue][lime]т[/lime]",
         "Привет"},
        {"[b]прив[/b]ет и [I]мир[/i]", "привет|и|мир"},
        {"прив[zz]ет", "прив|ет"},
        // An apostrophe inside a Latin word belongs to it, typed or typographic.
        {"isn't doesn\u2019t 'quoted' rock'n'roll", "isn't|doesn\u2019t|quoted|rock'n'roll"},
        // Addresses: a dot between letters then a slash, or an @ between letters.
        {"vk.com/gildiya admin@gildiya.ru site.ru/ конец. Начало", "конец|Начало"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Checked(c.line), c.words) << c.line;
    // A word lies in pieces of the line, between the tags inside it.
    const Text coloured = W("[b]прив[/b]ет");
    const std::vector<SpellWord> words = Spelling::WordsToCheck(coloured, {});
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].col, 3);
    EXPECT_EQ(words[0].length, 10);
    EXPECT_EQ(words[0].pieces, (std::vector<std::pair<int64_t, int64_t>>{{3, 4}, {11, 2}}));
    // Nicknames are known words, in any letter case (the set holds them in small letters).
    EXPECT_EQ(Checked("привет Вася ВАСЯ", {Spelling::Lower(W("Вася"))}), "привет");
}

// A word written over with a suggestion keeps the tags inside it before the same letters, as
// far as the new word's letters go.
TEST(Spelling, ARespelledWordKeepsItsTagsByLetter) {
    const struct {
        const char* line;
        const char* replacement;
        const char* result;
    } cases[] = {
        {"[red]п[/red][blue]р[/blue][lime]е[/lime][red]в[/red][blue]е[/blue][lime]т[/lime]",
         "привет",
         "[red]п[/red][blue]р[/blue][lime]и[/lime][red]в[/red][blue]е[/blue][lime]т[/lime]"},
        {"[b]прев[/b]ет", "привет", "[b]прив[/b]ет"},
        // Shorter: the tags past the last letter follow it.
        {"[b]разберу[/b]ться", "разберутся", "[b]разберу[/b]тся"},
        {"[b]п[/b][i]р[/i][u]ивветт[/u]", "привет", "[b]п[/b][i]р[/i][u]ивет[/u]"},
        // Longer: the new letters go on after the last piece.
        {"[red]пр[/red]ивт", "привет", "[red]пр[/red]ивет"},
        {"[b]сл[/b][i]в[/i]о", "слово", "[b]сл[/b][i]о[/i]во"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Text line = W(c.line);
        const std::vector<SpellWord> words = Spelling::WordsToCheck(line, {});
        ASSERT_EQ(words.size(), 1u);
        const SpellWord& word = words[0];
        const Text span = line.substr(static_cast<size_t>(word.col), static_cast<size_t>(word.length));
        const Text respelled = line.substr(0, static_cast<size_t>(word.col)) +
                               Spelling::Respell(span, word, W(c.replacement)) +
                               line.substr(static_cast<size_t>(word.col + word.length));
        EXPECT_EQ(Cp1251::ToUnicode(respelled).toStdString(), c.result);
    }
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
    const std::vector<Text> suggestions = checker.Suggest(W("разберуться"));
    EXPECT_LE(suggestions.size(), 5u);
    ASSERT_FALSE(suggestions.empty());
    EXPECT_EQ(suggestions.front(), W("разберутся"));
}

// Common slips of Russian and English players, each with the word it should have been (the
// source of truth: a word the dictionaries accept). Suggestions one slip away come first,
// each group in the dictionaries' own order; that order is kept only while it finds the right
// word first at least as often as the dictionaries' own order does.
TEST_F(SpellCheckerTest, SuggestionsFindTheRightWordAtLeastAsOftenAsTheDictionaries) {
    const std::pair<const char*, const char*> typos[] = {
    {"превет", "привет"}, {"разберуться", "разберутся"}, {"интерестно", "интересно"},
    {"вобщем", "в общем"}, {"карова", "корова"}, {"сабака", "собака"}, {"малако", "молоко"},
    {"здраствуйте", "здравствуйте"}, {"пожалуста", "пожалуйста"}, {"извените", "извините"},
    {"симпотичный", "симпатичный"}, {"прийдти", "прийти"}, {"агенство", "агентство"},
    {"асвальт", "асфальт"}, {"будующий", "будущий"}, {"граматика", "грамматика"},
    {"девчёнка", "девчонка"}, {"деревяный", "деревянный"}, {"жолтый", "желтый"},
    {"зделать", "сделать"}, {"извени", "извини"}, {"инциндент", "инцидент"}, {"калидор", "коридор"},
    {"медлено", "медленно"}, {"немогу", "не могу"}, {"оскарбить", "оскорбить"},
    {"паралельный", "параллельный"}, {"подчерк", "почерк"}, {"предпологать", "предполагать"},
    {"прецендент", "прецедент"}, {"расчитать", "рассчитать"}, {"сдесь", "здесь"},
    {"севодня", "сегодня"}, {"скачёк", "скачок"}, {"скушно", "скучно"}, {"тоесть", "то есть"},
    {"ушол", "ушел"}, {"учавствовать", "участвовать"}, {"вообщем", "в общем"},
    {"всмысле", "в смысле"}, {"какбы", "как бы"}, {"чтоли", "что ли"}, {"потомучто", "потому что"},
    {"спосибо", "спасибо"}, {"харашо", "хорошо"}, {"хорошл", "хорошо"}, {"сичас", "сейчас"},
    {"камната", "комната"}, {"вчира", "вчера"}, {"завтро", "завтра"}, {"чорный", "черный"},
    {"шеколад", "шоколад"}, {"ристоран", "ресторан"}, {"тилифон", "телефон"}, {"денги", "деньги"},
    {"празник", "праздник"}, {"чуство", "чувство"}, {"лесница", "лестница"}, {"сонце", "солнце"},
    {"щастливый", "счастливый"}, {"интелегент", "интеллигент"}, {"поздровляю", "поздравляю"},
    {"канешно", "конечно"}, {"пожалуйсто", "пожалуйста"}, {"апять", "опять"},
    {"обьявление", "объявление"}, {"подьезд", "подъезд"}, {"жызнь", "жизнь"}, {"шыть", "шить"},
    {"цырк", "цирк"}, {"чяща", "чаща"}, {"щюка", "щука"}, {"teh", "the"}, {"recieve", "receive"},
    {"definately", "definitely"}, {"seperate", "separate"}, {"occured", "occurred"},
    {"untill", "until"}, {"wich", "which"}, {"thier", "their"}, {"becuase", "because"},
    {"beleive", "believe"}, {"accomodate", "accommodate"}, {"acheive", "achieve"},
    {"adress", "address"}, {"arguement", "argument"}, {"begining", "beginning"},
    {"comming", "coming"}, {"commited", "committed"}, {"concious", "conscious"},
    {"embarass", "embarrass"}, {"enviroment", "environment"}, {"existance", "existence"},
    {"foriegn", "foreign"}, {"goverment", "government"}, {"grammer", "grammar"},
    {"happend", "happened"}, {"immediatly", "immediately"}, {"independant", "independent"},
    {"knowlege", "knowledge"}, {"libary", "library"}, {"neccessary", "necessary"},
    {"noticable", "noticeable"}, {"occassion", "occasion"}, {"persistant", "persistent"},
    {"posession", "possession"}, {"prefered", "preferred"}, {"recomend", "recommend"},
    {"refered", "referred"}, {"relevent", "relevant"}, {"succesful", "successful"},
    {"tommorow", "tomorrow"}, {"truely", "truly"}, {"wierd", "weird"}, {"writting", "writing"},
    {"freind", "friend"}, {"alot", "a lot"}, {"isnt", "isn't"}, {"doesnt", "doesn't"},
    {"didnt", "didn't"}, {"youre", "you're"}, {"thats", "that's"}, {"helo", "hello"},
    {"wrold", "world"}, {"pleese", "please"}, {"thnaks", "thanks"}, {"realy", "really"},
    {"beacuse", "because"}, {"sucess", "success"},
    };
    ASSERT_GE(std::size(typos), 100u);
    auto hit = [](const std::vector<Text>& list, const Text& right, size_t within) {
        for (size_t i = 0; i < list.size() && i < within; ++i)
            if (Spelling::Lower(list[i]) == Spelling::Lower(right))
                return true;
        return false;
    };
    int oursFirst = 0, oursFive = 0, theirsFirst = 0, theirsFive = 0;
    for (const auto& [typo, right] : typos) {
        SCOPED_TRACE(typo);
        for (const QString& word : QString::fromUtf8(right).split(QLatin1Char(' ')))
            ASSERT_TRUE(checker.Correct(Cp1251::FromUnicode(word))) << "the right word is known";
        ASSERT_FALSE(checker.Correct(W(typo)));
        const std::vector<Text> theirs = checker.Unordered(W(typo));
        const std::vector<Text> ours = Spelling::SlipsFirst(W(typo), theirs, 5);
        EXPECT_LE(ours.size(), 5u);
        oursFirst += hit(ours, W(right), 1);
        oursFive += hit(ours, W(right), 5);
        theirsFirst += hit(theirs, W(right), 1);
        theirsFive += hit(theirs, W(right), 5);
    }
    std::printf("%zu slips: right word first %d (the dictionaries' order: %d), within five %d (%d)\n",
                std::size(typos), oursFirst, theirsFirst, oursFive, theirsFive);
    EXPECT_GE(oursFirst, theirsFirst);
    EXPECT_GE(oursFive, theirsFive);
}

// A word starting a sentence or written in capitals is the word the player knows, whether
// the dictionary or the player's own list knows it.
TEST_F(SpellCheckerTest, CapitalsAndApostrophesAreTheWordsThePlayerKnows) {
    for (const char* right : {"Привет", "ПРИВЕТ", "isn't", "doesn\u2019t", "Didn't", "DON'T"})
        EXPECT_TRUE(checker.Correct(W(right))) << right;
    EXPECT_FALSE(checker.Correct(W("прИвет"))) << "odd capitals inside stay wrong";
    QTemporaryDir dir;
    checker.LoadPersonal(dir.filePath("my.txt"));
    checker.AddToPersonal(W("скилы"));
    for (const char* right : {"скилы", "Скилы", "СКИЛЫ"})
        EXPECT_TRUE(checker.Correct(W(right))) << right;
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
