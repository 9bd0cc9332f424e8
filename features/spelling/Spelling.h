#pragma once
#include "platform/Text.h"

#include <QString>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Hunspell;

// A word of a line to check: where it starts and how long it is (code page 1251 bytes).
struct SpellWord {
    int64_t col = 0;
    int64_t length = 0;
    bool operator==(const SpellWord&) const = default;
};

namespace Spelling {

// The words of a line that spelling looks at: runs of letters (Cyrillic and Latin, ё included,
// a hyphen joining two runs into one word) outside anything in square brackets, %…%
// placeholders, smiley codes and web addresses; words holding digits, words in capitals of up
// to 4 letters (abbreviations) and the nicknames given are left out.
std::vector<SpellWord> WordsToCheck(TextView line, const std::unordered_set<Text>& nicknames);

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
    bool Correct(TextView word) const;
    // Up to `count` suggestions, the first dictionary's first.
    std::vector<Text> Suggest(TextView word, size_t count = 5) const;

    // The player's own dictionary, `словарь.txt`: one word a line, code page 1251.
    void LoadPersonal(const QString& path);
    // Added for good (the file is written at once, atomically); raises FileError on failure.
    void AddToPersonal(TextView word);
    // Right for the rest of this run.
    void Skip(TextView word);

private:
    struct Dictionary;
    std::vector<std::unique_ptr<Dictionary>> m_dictionaries;
    std::unordered_set<Text> m_personal;
    std::unordered_set<Text> m_skipped;
    QString m_personalPath;
    std::vector<Text> m_personalOrder;
    mutable std::unordered_map<Text, bool> m_known; // the dictionaries' answers, by word
};
