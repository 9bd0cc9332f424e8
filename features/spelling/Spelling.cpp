/*
 * Picks out the words of a line that are worth checking, judges each one, and proposes
 * replacements for a wrong one. WordsToCheck drops the game's tags, masks what is not prose and
 * yields words with their columns; SpellChecker::Correct judges a word, Suggest ranks the
 * dictionaries' proposals, and Respell fits a replacement back among the tags that split the word.
 * Text is handled as code page 1251, one byte a character, so lengths and columns agree, and is
 * converted to a dictionary's own encoding just for the Hunspell calls. Personal and skipped words
 * are consulted before the cached dictionary answers.
 */
#include "features/spelling/Spelling.h"

#include "markup/ClearFormatting.h"
#include "markup/Smileys.h"
#include "platform/Cp1251.h"
#include "platform/FileIo.h"
#include "platform/LineList.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <hunspell.hxx>

namespace {

bool IsWordLetter(unsigned char c) {
    return Cp1251::IsLetter(c);
}

// Marks what is never checked: square brackets and what they hold, %…% placeholders, smiley
// codes and web addresses.
std::vector<bool> Masked(TextView line) {
    std::vector<bool> masked(line.size(), false);
    auto mask = [&](size_t from, size_t to) {
        for (size_t i = from; i < to && i < line.size(); ++i)
            masked[i] = true;
    };
    for (size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '[') {
            // A bracket that is never closed masks the rest of the line.
            const size_t end = line.find(']', at);
            mask(at, end == TextView::npos ? line.size() : end + 1);
        } else if (c == '%') {
            const size_t end = line.find('%', at + 1);
            // A lone % masks nothing. After a pair the scan resumes past the closing %, so that
            // one cannot open another placeholder: in "%a% b %c%" the b is still checked.
            if (end != TextView::npos) {
                mask(at, end + 1);
                at = end;
            }
        }
    }
    // Each search restarts one character after the last hit, so overlapping codes are all masked.
    for (const Smiley& smiley : Smileys::kAll)
        for (size_t at = line.find(smiley.code); at != TextView::npos;
             at = line.find(smiley.code, at + 1))
            mask(at, at + smiley.code.size());
    // Web addresses, up to the next blank.
    for (const TextView start : {TextView("http://"), TextView("https://"), TextView("www.")}) {
        for (size_t at = line.find(start); at != TextView::npos; at = line.find(start, at + 1)) {
            size_t end = at;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t')
                ++end;
            mask(at, end);
        }
    }
    return masked;
}

} // namespace

namespace Spelling {

namespace {

bool IsLatin(unsigned char c) {
    // Setting bit 0x20 folds A..Z onto a..z. Bytes from 0x80 up stay above 'z', so a Cyrillic
    // letter never passes.
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// An apostrophe, typed or typographic (’ is 0x92 in the code page).
bool IsApostrophe(unsigned char c) {
    return c == '\'' || c == 0x92;
}

// Addresses that no dictionary knows: a dot between letters with a slash after it
// ("vk.com/gildiya"), or an @ between letters ("admin@gildiya.ru"), up to the next blank.
void MaskAddresses(TextView text, std::vector<bool>& masked) {
    // Works on one blank-free stretch from..to at a time and masks it whole, with any punctuation
    // stuck to it.
    for (size_t from = 0; from < text.size();) {
        while (from < text.size() && (text[from] == ' ' || text[from] == '\t'))
            ++from;
        size_t to = from;
        while (to < text.size() && text[to] != ' ' && text[to] != '\t')
            ++to;
        bool dot = false, address = false;
        // Stops short of both ends so that the neighbours i - 1 and i + 1 lie within the stretch.
        // In "vk.com/gildiya" the dot at 2 is remembered, and the slash at 6 then makes it an
        // address; a slash before the dot does not count.
        for (size_t i = from + 1; i + 1 < to && !address; ++i) {
            const auto before = static_cast<unsigned char>(text[i - 1]);
            const auto after = static_cast<unsigned char>(text[i + 1]);
            const bool between = IsWordLetter(before) && IsWordLetter(after);
            dot = dot || (text[i] == '.' && between);
            address = (text[i] == '@' && between) || (dot && text[i] == '/');
        }
        // The loop above never looks at the last character, so a closing slash, as in "vk.com/",
        // is tested here. A plain "vk.com" stays unmasked.
        if (address || (dot && to > 0 && text[to - 1] == '/'))
            for (size_t i = from; i < to; ++i)
                masked[i] = true;
        from = to;
    }
}

} // namespace

// Lowers byte by byte, so the result has the length of the word and the same index means the same
// letter in both; Correct relies on that.
Text Lower(TextView word) {
    Text out(word);
    for (char& c : out)
        c = static_cast<char>(Cp1251::LowerChar(static_cast<unsigned char>(c)));
    return out;
}

// Nicknames must come already lowered, as SpellMarks::SetNicknames stores them, since the lookup
// below lowers the word alone.
std::vector<SpellWord> WordsToCheck(TextView line, const std::unordered_set<Text>& nicknames) {
    // The line as the game shows it: the game's tags left out, each character remembering
    // its column.
    Text shown;
    // Grows in step with shown: columns[i] is where shown[i] stands in the line. With a
    // three-character tag inside "привет" after "при", the columns are 0, 1, 2, 6, 7, 8.
    std::vector<int64_t> columns;
    shown.reserve(line.size());
    columns.reserve(line.size());
    for (size_t at = 0; at < line.size();) {
        if (line[at] == '[') {
            const RecognizedTag tag = RecognizeTag(line, at);
            // A bracket that is no recognized tag is kept as text; Masked then excludes it and
            // what it holds.
            if (tag.name >= 0) {
                at += tag.length;
                continue;
            }
        }
        shown += line[at];
        columns.push_back(static_cast<int64_t>(at));
        ++at;
    }
    // Masking runs on the shown text, so a smiley code or an address with a tag in its middle is
    // still found whole.
    std::vector<bool> masked = Masked(shown);
    MaskAddresses(shown, masked);
    const auto letter = [&](size_t i) {
        // The bounds test comes first, so the look-ahead to end + 1 below may ask about a place
        // past the end.
        return i < shown.size() && !masked[i] && IsWordLetter(static_cast<unsigned char>(shown[i]));
    };
    const auto latin = [&](size_t i) {
        return letter(i) && IsLatin(static_cast<unsigned char>(shown[i]));
    };
    const auto wordChar = [&](size_t i) {
        // Digits are taken into the word so that "2й" is one word and is dropped whole, instead of
        // leaving "й" to be checked alone.
        return i < shown.size() && !masked[i] &&
               (IsWordLetter(static_cast<unsigned char>(shown[i])) ||
                (shown[i] >= '0' && shown[i] <= '9'));
    };
    std::vector<SpellWord> words;
    for (size_t at = 0; at < shown.size();) {
        if (!wordChar(at)) {
            ++at;
            continue;
        }
        size_t end = at;
        // Letters and digits; a hyphen between two letters joins two parts, an apostrophe
        // between two Latin letters belongs to the word ("isn't").
        while (wordChar(end) ||
               (end > at && end + 1 < shown.size() && !masked[end] &&
                ((shown[end] == '-' && letter(end - 1) && letter(end + 1)) ||
                 (IsApostrophe(static_cast<unsigned char>(shown[end])) && latin(end - 1) &&
                  latin(end + 1)))))
            ++end;
        const TextView text = TextView(shown).substr(at, end - at);
        bool digits = false, lower = false;
        size_t letters = 0;
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            digits = digits || (c >= '0' && c <= '9');
            lower = lower || Cp1251::IsLower(b);
            letters += Cp1251::IsLetter(b) ? 1 : 0;
        }
        // Up to four letters with no small one among them pass unchecked: "ГКЧП" is skipped,
        // "МОСКВА" with its six is not.
        const bool abbreviation = !lower && letters <= 4;
        if (!digits && !abbreviation && !nicknames.count(Lower(text))) {
            SpellWord word;
            word.col = columns[at];
            // Counts the line's columns from first letter to last, tags between them included: 8 +
            // 1 - 0 = 9 for the "привет" split above, whose pieces are (0, 3) and (6, 3).
            word.length = columns[end - 1] + 1 - word.col;
            word.text = Text(text);
            // A jump in the columns means a tag was left out there, and starts a new piece. The
            // first letter always starts one, so back() never meets an empty list.
            for (size_t i = at; i < end; ++i)
                if (i > at && columns[i] == columns[i - 1] + 1)
                    ++word.pieces.back().second;
                else
                    word.pieces.emplace_back(columns[i], 1);
            words.push_back(std::move(word));
        }
        at = end;
    }
    return words;
}

// The span must start at the word's first column and cover its whole length. Only differences
// between columns are used, so it does not matter what the columns are counted from.
Text Respell(TextView span, const SpellWord& word, TextView replacement) {
    // What stands between two pieces, by the index of the letter it stands before.
    std::vector<std::pair<size_t, TextView>> between;
    size_t letters = 0;
    for (size_t i = 0; i < word.pieces.size(); ++i) {
        if (i > 0) {
            const int64_t from = word.pieces[i - 1].first + word.pieces[i - 1].second - word.col;
            const int64_t to = word.pieces[i].first - word.col;
            between.emplace_back(letters, span.substr(static_cast<size_t>(from),
                                                       static_cast<size_t>(to - from)));
        }
        letters += static_cast<size_t>(word.pieces[i].second);
    }
    Text out;
    size_t next = 0;
    // Each tag keeps its letter index, not its column. For "привет" split after "при" the tag is
    // stored with index 3 and goes out just before the replacement's fourth letter.
    for (size_t k = 0; k < replacement.size(); ++k) {
        for (; next < between.size() && between[next].first <= k; ++next)
            out += between[next].second;
        out += replacement[k];
    }
    // A replacement too short to reach a tag's index gets the tag at its end, so no tag is lost.
    for (; next < between.size(); ++next)
        out += between[next].second;
    return out;
}

// File names without extension, in the order Known asks them. InOrderFor compares against the same
// names, so a change here must be made there too.
QStringList DictionaryNames() {
    return {QStringLiteral("ru_RU"), QStringLiteral("en_US")};
}

} // namespace Spelling

struct SpellChecker::Dictionary {
    QString name;
    std::unique_ptr<Hunspell> hunspell;
    QStringEncoder encode;
    QStringDecoder decode;
};

SpellChecker::SpellChecker(const QString& folder) {
    for (const QString& name : Spelling::DictionaryNames()) {
        const QString aff = folder + QLatin1Char('/') + name + QStringLiteral(".aff");
        const QString dic = folder + QLatin1Char('/') + name + QStringLiteral(".dic");
        // A dictionary missing either file is passed over. With none loaded, Known accepts every
        // word.
        if (!QFileInfo(aff).isReadable() || !QFileInfo(dic).isReadable())
            continue;
        auto d = std::make_unique<Dictionary>();
        d->name = name;
        d->hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                 QFile::encodeName(dic).constData());
        // The dictionary's own encoding, as its affix file names it.
        const QByteArray encoding = QByteArray::fromStdString(d->hunspell->get_dict_encoding());
        d->encode = QStringEncoder(encoding.constData());
        d->decode = QStringDecoder(encoding.constData());
        if (!d->encode.isValid() || !d->decode.isValid())
            continue; // an encoding this system cannot speak: that dictionary is left out
        m_dictionaries.push_back(std::move(d));
    }
}

// Defaulted here, where Dictionary is a complete type, as destroying the owned dictionaries
// requires.
SpellChecker::~SpellChecker() = default;

namespace {

// The dictionaries write the apostrophe as ASCII.
Text PlainApostrophes(TextView word) {
    Text out(word);
    std::replace(out.begin(), out.end(), '\x92', '\'');
    return out;
}

// Whether two words are one slip apart (or the same, letter case aside): a letter changed,
// added or dropped, or two neighbours swapped.
bool OneSlipApart(const Text& a, const Text& b) {
    // Past this point two words of equal length must differ somewhere, so first stays below la and
    // the compare positions below stay in range.
    if (a == b)
        return true;
    const size_t la = a.size(), lb = b.size();
    if (la == lb) {
        size_t first = 0;
        while (first < la && a[first] == b[first])
            ++first;
        if (a.compare(first + 1, Text::npos, b, first + 1, Text::npos) == 0)
            return true; // one changed
        // For "првиет" and "привет" first is 2: "в" and "и" match crosswise at 2 and 3, and the
        // rest from 4, "ет", is equal.
        return first + 1 < la && a[first] == b[first + 1] && a[first + 1] == b[first] &&
               a.compare(first + 2, Text::npos, b, first + 2, Text::npos) == 0; // two swapped
    }
    if (la + 1 != lb && lb + 1 != la)
        return false;
    const Text& shorter = la < lb ? a : b;
    const Text& longer = la < lb ? b : a;
    size_t i = 0;
    while (i < shorter.size() && shorter[i] == longer[i])
        ++i;
    // Skips the longer word's extra letter: for "кот" and "крот" i is 1, and "от" equals "от".
    // When the extra letter is the last one, two empty rests are compared.
    return shorter.compare(i, Text::npos, longer, i + 1, Text::npos) == 0; // one added
}

// In code page 1251 the letters А to я fill 0xC0 to 0xFF, while Ё and ё stand apart at 0xA8 and
// 0xB8.
bool HasCyrillic(TextView word) {
    return std::any_of(word.begin(), word.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0xC0 ||
                                           static_cast<unsigned char>(c) == 0xA8 ||
                                           static_cast<unsigned char>(c) == 0xB8; });
}

} // namespace

bool SpellChecker::Known(const Text& word) const {
    // Asked before the cache, which may still hold "wrong" for a word added or skipped since;
    // neither AddToPersonal nor Skip clears it.
    if (m_personal.count(word) || m_skipped.count(word))
        return true;
    if (const auto it = m_known.find(word); it != m_known.end())
        return it->second;
    const QString unicode = Cp1251::ToUnicode(PlainApostrophes(word));
    // One dictionary that accepts the word is enough. With no dictionary at all every word counts
    // as right, so nothing gets marked.
    bool right = m_dictionaries.empty();
    for (const auto& d : m_dictionaries) {
        const QByteArray bytes = d->encode.encode(unicode);
        if (d->hunspell->spell(bytes.toStdString())) {
            right = true;
            break;
        }
    }
    if (m_known.size() > 200000)
        m_known.clear(); // a bound on the memory a long session's words take
    m_known.emplace(word, right);
    return right;
}

bool SpellChecker::Correct(TextView word) const {
    const Text written(word);
    if (Known(written))
        return true;
    // A word starting a sentence, or written in capitals, is the word the player knows.
    const Text lower = Spelling::Lower(word);
    // Already in small letters, so there is no other form to try. An empty word also ends here at
    // the latest, which keeps the [0] below valid.
    if (lower == written)
        return false;
    // Lowers the first letter alone: "Привет" is tried as "привет", but "ПрИвет" as "прИвет", so
    // odd capitals inside a word are not excused.
    Text firstSmall = written;
    firstSmall[0] = lower[0];
    if (Known(firstSmall))
        return true;
    const bool capitals = std::none_of(word.begin(), word.end(), [](char c) {
        return Cp1251::IsLower(static_cast<unsigned char>(c));
    });
    return capitals && Known(lower);
}

// The dictionary of the word's script goes first and the others still follow. The pointers are
// borrowed from m_dictionaries.
std::vector<SpellChecker::Dictionary*> SpellChecker::InOrderFor(TextView word) const {
    std::vector<Dictionary*> order;
    const QString first = HasCyrillic(word) ? QStringLiteral("ru_RU") : QStringLiteral("en_US");
    for (const auto& d : m_dictionaries)
        if (d->name == first)
            order.push_back(d.get());
    for (const auto& d : m_dictionaries)
        if (d->name != first)
            order.push_back(d.get());
    return order;
}

std::vector<Text> SpellChecker::Unordered(TextView word) const {
    std::vector<Text> out;
    const QString unicode = Cp1251::ToUnicode(PlainApostrophes(word));
    for (Dictionary* d : InOrderFor(word)) {
        const QByteArray bytes = d->encode.encode(unicode);
        // Hunspell answers in the dictionary's encoding. Converting to code page 1251 and back
        // shows whether a character was lost on the way.
        for (const std::string& s : d->hunspell->suggest(bytes.toStdString())) {
            const QString suggestion = d->decode.decode(QByteArray::fromStdString(s));
            const Text bytes = Cp1251::FromUnicode(suggestion);
            // Only what code page 1251 can hold, once each.
            if (Cp1251::ToUnicode(bytes) != suggestion ||
                std::find(out.begin(), out.end(), bytes) != out.end())
                continue;
            out.push_back(bytes);
        }
    }
    return out;
}

std::vector<Text> Spelling::SlipsFirst(TextView typed, std::vector<Text> suggestions,
                                       size_t count) {
    // The typed apostrophe is made plain as for the dictionaries, or ’ against ' would use up the
    // one slip allowed.
    const Text word = Lower(PlainApostrophes(typed));
    // Reorders the full list before it is cut, so a near match far down still gets in, and keeps
    // the dictionaries' order within both groups.
    std::stable_partition(suggestions.begin(), suggestions.end(),
                          [&](const Text& s) { return OneSlipApart(word, Lower(s)); });
    if (suggestions.size() > count)
        suggestions.resize(count);
    return suggestions;
}

std::vector<Text> SpellChecker::Suggest(TextView word, size_t count) const {
    return Spelling::SlipsFirst(word, Unordered(word), count);
}

void SpellChecker::LoadPersonal(const QString& path) {
    m_personalPath = path;
    // None yet: the first word added makes it.
    m_personalOrder = FileIo::Exists(path) ? LineList::LoadFile(path) : std::vector<Text>();
    // The set serves lookups and leaves out empty lines and repeats; m_personalOrder keeps the
    // list as loaded, so the next save writes it back in its order.
    m_personal.clear();
    for (const Text& word : m_personalOrder)
        if (!word.empty())
            m_personal.insert(word);
}

void SpellChecker::AddToPersonal(TextView word) {
    if (m_personal.count(Text(word)))
        return;
    // The new list is built in a copy and saved first, so memory and file still agree if saving
    // fails. Without a path the word is kept in memory alone.
    std::vector<Text> words = m_personalOrder;
    words.emplace_back(word);
    if (!m_personalPath.isEmpty())
        LineList::SaveFile(m_personalPath, words); // raises FileError: nothing is changed then
    m_personalOrder = std::move(words);
    m_personal.emplace(word);
}

// Kept in memory only; nothing is written to the personal file. Marks already found for a line
// stay until SpellMarks::Refresh drops them.
void SpellChecker::Skip(TextView word) {
    m_skipped.emplace(word);
}
