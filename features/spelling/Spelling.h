#pragma once
#include "platform/Text.h"

#include <QString>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Hunspell;

// A word of a line to check, read as the game shows it: the game's tags inside it do not part
// it ("[b]прив[/b]ет" is one word), so it may lie in several pieces of the line.
struct SpellWord {
    int64_t col = 0;    // where its first letter stands
    int64_t length = 0; // up to its last letter, the tags inside included
    Text text;          // its letters, tags left out
    // Its letters' runs in the line (column, length), between the tags inside it.
    std::vector<std::pair<int64_t, int64_t>> pieces;
    bool operator==(const SpellWord&) const = default;
};

namespace Spelling {

// The words of a line that spelling looks at, in the line as the game shows it (its tags left
// out): runs of letters (Cyrillic and Latin, ё included, a hyphen joining two runs into one
// word, an apostrophe inside a Latin word) outside anything else in square brackets, %…%
// placeholders, smiley codes and addresses (a dot between letters then a slash, or an @ between
// letters); words holding digits, words in capitals of up to 4 letters (abbreviations) and the
// nicknames given (letter case aside) are left out. `nicknames` are in lower case.
std::vector<SpellWord> WordsToCheck(TextView line, const std::unordered_set<Text>& nicknames);

// A word written over with another where it stands: the tags inside it stay before the same
// letter (by its index) as far as the new word's letters go, the rest after its last letter.
// `span` is the word's part of the line (from its first letter to its last).
Text Respell(TextView span, const SpellWord& word, TextView replacement);

// Lower case, as the code page's letters take it.
Text Lower(TextView word);

// Suggestions for a typed word in the dictionaries' order, those one slip away (a letter
// changed, added or dropped, or two swapped, letter case aside) moved first, each group in
// that order; at most `count`.
std::vector<Text> SlipsFirst(TextView typed, std::vector<Text> suggestions, size_t count);

// The dictionaries looked for, in the system's folder: Russian and American English.
QStringList DictionaryNames();

} // namespace Spelling

// Hunspell with the system's Russian and English dictionaries: a word is right when either
// accepts it, or when it is in the player's own dictionary, or skipped for this run. Words
// are code page 1251; each dictionary is spoken to in its own encoding.
class SpellChecker {
public:
    // `folder`: where the dictionaries are (/usr/share/hunspell on Debian).
    explicit SpellChecker(const QString& folder = QStringLiteral("/usr/share/hunspell"));
    ~SpellChecker();

    bool Available() const { return !m_dictionaries.empty(); }
    // Right when the word as written, with its first letter small, or (a word in capitals) in
    // small letters is known, to a dictionary or to the player's own.
    bool Correct(TextView word) const;
    // Up to `count` suggestions: the dictionaries' own, in their order, except that those one
    // slip away from the word (a letter changed, added or dropped, or two swapped) come first.
    // A word of Cyrillic letters asks the Russian dictionary first, any other the English one.
    std::vector<Text> Suggest(TextView word, size_t count = 5) const;
    // The dictionaries' own suggestions, in their own order (the measure Suggest is held to).
    std::vector<Text> Unordered(TextView word) const;

    // The player's own dictionary, `словарь.txt`: one word a line, code page 1251.
    void LoadPersonal(const QString& path);
    // Added for good (the file is written at once, atomically); raises FileError on failure.
    void AddToPersonal(TextView word);
    // Right for the rest of this run.
    void Skip(TextView word);

private:
    struct Dictionary;
    bool Known(const Text& word) const;
    std::vector<Dictionary*> InOrderFor(TextView word) const;

    std::vector<std::unique_ptr<Dictionary>> m_dictionaries;
    std::unordered_set<Text> m_personal;
    std::unordered_set<Text> m_skipped;
    QString m_personalPath;
    std::vector<Text> m_personalOrder;
    mutable std::unordered_map<Text, bool> m_known; // the dictionaries' answers, by word
};
