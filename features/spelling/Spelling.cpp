#include "features/spelling/Spelling.h"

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
            const size_t end = line.find(']', at);
            mask(at, end == TextView::npos ? line.size() : end + 1);
        } else if (c == '%') {
            const size_t end = line.find('%', at + 1);
            if (end != TextView::npos) {
                mask(at, end + 1);
                at = end;
            }
        }
    }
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

std::vector<SpellWord> WordsToCheck(TextView line, const std::unordered_set<Text>& nicknames) {
    std::vector<SpellWord> words;
    const std::vector<bool> masked = Masked(line);
    const auto letter = [&](size_t i) {
        return i < line.size() && !masked[i] && IsWordLetter(static_cast<unsigned char>(line[i]));
    };
    const auto wordChar = [&](size_t i) {
        return i < line.size() && !masked[i] &&
               (IsWordLetter(static_cast<unsigned char>(line[i])) ||
                (line[i] >= '0' && line[i] <= '9'));
    };
    for (size_t at = 0; at < line.size();) {
        if (!wordChar(at)) {
            ++at;
            continue;
        }
        size_t end = at;
        // Letters and digits, a hyphen inside joining two parts.
        while (wordChar(end) || (line.size() > end + 1 && line[end] == '-' && !masked[end] &&
                                 end > at && letter(end - 1) && letter(end + 1)))
            ++end;
        const TextView word = line.substr(at, end - at);
        bool digits = false, lower = false;
        size_t letters = 0;
        for (const char c : word) {
            const auto b = static_cast<unsigned char>(c);
            digits = digits || (c >= '0' && c <= '9');
            lower = lower || Cp1251::IsLower(b);
            letters += Cp1251::IsLetter(b) ? 1 : 0;
        }
        const bool abbreviation = !lower && letters <= 4;
        if (!digits && !abbreviation && !nicknames.count(Text(word)))
            words.push_back({static_cast<int64_t>(at), static_cast<int64_t>(end - at)});
        at = end;
    }
    return words;
}

QStringList DictionaryNames() {
    return {QStringLiteral("ru_RU"), QStringLiteral("en_US")};
}

} // namespace Spelling

struct SpellChecker::Dictionary {
    std::unique_ptr<Hunspell> hunspell;
    QStringEncoder encode;
    QStringDecoder decode;
};

SpellChecker::SpellChecker(const QString& folder) {
    for (const QString& name : Spelling::DictionaryNames()) {
        const QString aff = folder + QLatin1Char('/') + name + QStringLiteral(".aff");
        const QString dic = folder + QLatin1Char('/') + name + QStringLiteral(".dic");
        if (!QFileInfo(aff).isReadable() || !QFileInfo(dic).isReadable())
            continue;
        auto d = std::make_unique<Dictionary>();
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

SpellChecker::~SpellChecker() = default;

bool SpellChecker::Correct(TextView word) const {
    const Text key(word);
    if (m_personal.count(key) || m_skipped.count(key))
        return true;
    if (const auto it = m_known.find(key); it != m_known.end())
        return it->second;
    const QString unicode = Cp1251::ToUnicode(word);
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
    m_known.emplace(key, right);
    return right;
}

std::vector<Text> SpellChecker::Suggest(TextView word, size_t count) const {
    std::vector<Text> out;
    const QString unicode = Cp1251::ToUnicode(word);
    for (const auto& d : m_dictionaries) {
        const QByteArray bytes = d->encode.encode(unicode);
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
    // A letter mistyped is the commonest slip: suggestions as long as the word come first,
    // each group in the dictionaries' own order.
    const auto distance = [&word](const Text& s) {
        return std::abs(static_cast<long>(s.size()) - static_cast<long>(word.size()));
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const Text& a, const Text& b) { return distance(a) < distance(b); });
    if (out.size() > count)
        out.resize(count);
    return out;
}

void SpellChecker::LoadPersonal(const QString& path) {
    m_personalPath = path;
    // None yet: the first word added makes it.
    m_personalOrder = FileIo::Exists(path) ? LineList::LoadFile(path) : std::vector<Text>();
    m_personal.clear();
    for (const Text& word : m_personalOrder)
        if (!word.empty())
            m_personal.insert(word);
}

void SpellChecker::AddToPersonal(TextView word) {
    if (m_personal.count(Text(word)))
        return;
    std::vector<Text> words = m_personalOrder;
    words.emplace_back(word);
    if (!m_personalPath.isEmpty())
        LineList::SaveFile(m_personalPath, words); // raises FileError: nothing is changed then
    m_personalOrder = std::move(words);
    m_personal.emplace(word);
}

void SpellChecker::Skip(TextView word) {
    m_skipped.emplace(word);
}
