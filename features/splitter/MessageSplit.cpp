#include "features/splitter/MessageSplit.h"

#include "markup/PreviewRender.h"

#include <algorithm>
#include <string>

namespace MessageSplit {

namespace {

// How much a cut at a kind of place is wanted, least first.
enum Kind { Inside, Space, Sentence, LineBreak, EmptyLine, kKinds };

size_t BreakAt(TextView text, size_t at) {
    if (at >= text.size() || (text[at] != '\r' && text[at] != '\n'))
        return 0;
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

bool SentenceEnd(char c) {
    return c == '.' || c == '!' || c == '?' || c == '\x85'; // '\x85' is the ellipsis
}

// What the text is made of, for cutting: which places a cut may stand at (none inside a tag, a
// smiley code, a %nick% link or a line break) and which characters are paired tags, which
// nobody sees.
struct Grain {
    std::vector<bool> cuttable; // before each character, and at the end
    std::vector<bool> tagChar;
};

Grain GrainOf(TextView text, const std::vector<PairedTag>& tags) {
    Grain g{std::vector<bool>(text.size() + 1, true), std::vector<bool>(text.size(), false)};
    auto whole = [&](size_t from, size_t length) {
        for (size_t i = from + 1; i < from + length && i < text.size(); ++i)
            g.cuttable[i] = false;
    };
    for (const PairedTag& t : tags) {
        whole(t.at, t.tag.length);
        // An unpaired tag is shown as it is written.
        for (size_t i = t.at; t.Paired() && i < t.at + t.tag.length; ++i)
            g.tagChar[i] = true;
    }
    for (size_t at = 0; at < text.size();) {
        if (!g.cuttable[at]) { // inside a tag
            ++at;
            continue;
        }
        size_t length = BreakAt(text, at);
        if (!length) {
            if (const int smiley = SmileyAt(text, at); smiley >= 0)
                length = Smileys::kAll[static_cast<size_t>(smiley)].code.size();
            else if (text[at] == '%')
                length = LinkAt(text, at);
        }
        length = std::max<size_t>(length, 1);
        whole(at, length);
        at += length;
    }
    return g;
}

// A place a part may end at: where the part ends, where the next begins (the blanks between
// belong to neither), and the tags open there.
struct Candidate {
    int64_t end = -1;
    int64_t next = -1;
    std::vector<const PairedTag*> open;
    size_t nextTag = 0;
};

bool Blank(TextView text) {
    return text.find_first_not_of(" \r\n") == TextView::npos;
}

} // namespace

Result Split(TextView text, const Options& options) {
    Result result;
    if (options.limit <= 0) {
        result.error = QStringLiteral("Лимит должен быть больше нуля");
        return result;
    }
    const std::vector<PairedTag> tags = PairTags(text, {});
    const Grain grain = GrainOf(text, tags);
    const auto count = static_cast<int64_t>(text.size());
    auto at = [&](int64_t i) { return text[static_cast<size_t>(i)]; };
    auto spelled = [&](const PairedTag& t) { return Text(text.substr(t.at, t.tag.length)); };
    // The closing that the text pairs with an opening, spelled as the text spells it.
    auto closing = [&](const PairedTag& opening) {
        return spelled(tags[static_cast<size_t>(opening.partner)]);
    };
    // What a cut at q (in a run of blanks, at its start) leaves out: the run, and when it ends
    // a line, the line break, or all blank lines after it.
    auto blankEnd = [&](int64_t q) -> std::pair<Kind, int64_t> {
        const bool blankStart = (at(q) == ' ' || BreakAt(text, static_cast<size_t>(q))) &&
                                (q == 0 || at(q - 1) != ' ');
        if (!blankStart)
            return {Inside, q};
        int64_t r = q;
        while (r < count && at(r) == ' ')
            ++r;
        if (r < count && !BreakAt(text, static_cast<size_t>(r)))
            return {Space, r};
        int64_t next = r + static_cast<int64_t>(BreakAt(text, static_cast<size_t>(r)));
        int64_t s = next;
        while (s < count && at(s) == ' ')
            ++s;
        if (next >= count || (s < count && !BreakAt(text, static_cast<size_t>(s))))
            return {LineBreak, next};
        while (next < count && (at(next) == ' ' || BreakAt(text, static_cast<size_t>(next))))
            ++next;
        return {EmptyLine, next};
    };
    auto KindOf = [&](int64_t q, char shown) {
        const Kind kind = blankEnd(q).first;
        return kind == Space && SentenceEnd(shown) ? Sentence : kind;
    };
    auto Place = [&](int64_t q, const std::vector<const PairedTag*>& now, size_t k) {
        return Candidate{q, blankEnd(q).second, now, k};
    };

    // The places a part from p may end at, within `budget` characters; and the least a part
    // from p would take with some text in it.
    struct Reach {
        Candidate best[kKinds];
        Candidate last; // the farthest place of any kind
        bool rest = false; // the rest of the text fits
        int64_t need = -1;
    };
    auto reachFrom = [&](int64_t p, const std::vector<const PairedTag*>& open, size_t nextTag,
                         int64_t fixed, int64_t budget) {
        Reach reach;
        std::vector<const PairedTag*> now = open;
        int64_t closeLength = 0;
        for (const PairedTag* t : now)
            closeLength += static_cast<int64_t>(closing(*t).size());
        bool seen = false; // a character seen since p, tags aside
        char shown = 0;    // the last of them
        size_t k = nextTag;
        for (int64_t q = p; q <= count; ++q) {
            // The tags that end by q are in effect at a cut there.
            while (k < tags.size() && static_cast<int64_t>(tags[k].at + tags[k].tag.length) <= q) {
                const PairedTag& t = tags[k++];
                if (!t.Paired())
                    continue;
                if (!t.tag.closing) {
                    now.push_back(&t);
                    closeLength += static_cast<int64_t>(closing(t).size());
                } else if (const auto it = std::find(now.begin(), now.end(),
                                                     &tags[static_cast<size_t>(t.partner)]);
                           it != now.end()) {
                    closeLength -= static_cast<int64_t>(closing(**it).size());
                    now.erase(it);
                }
            }
            if (fixed + (q - p) > budget)
                break;
            // A part shows something: a cut needs a character seen before it (at the end, what
            // is left goes whatever it is).
            if ((seen || q == count) && grain.cuttable[static_cast<size_t>(q)]) {
                const int64_t length = fixed + (q - p) + closeLength;
                if (reach.need < 0 || length < reach.need)
                    reach.need = length;
                if (length <= options.limit) {
                    if (q == count) {
                        reach.rest = true;
                        reach.last = {q, q, now, k};
                        break;
                    }
                    reach.last = Place(q, now, k);
                    reach.best[KindOf(q, shown)] = reach.last;
                }
            }
            if (q < count && !grain.tagChar[static_cast<size_t>(q)]) {
                seen = true;
                shown = at(q);
            }
        }
        return reach;
    };

    // The number's room depends on how many parts there are: cut again until the count holds.
    size_t parts = 1;
    for (int round = 0; round < 8; ++round) {
        result = {};
        const auto digits = static_cast<int64_t>(std::to_string(parts).size());
        const int64_t numberLength = options.numbered ? 4 + 2 * digits : 0; // " (k/n)"
        std::vector<const PairedTag*> open; // the tags open where the part starts, in order
        size_t nextTag = 0;
        int64_t p = 0;
        // Blanks alone are nothing to send.
        while (p < count && !Blank(text.substr(static_cast<size_t>(p)))) {
            Text reopen;
            for (const PairedTag* t : open)
                reopen += spelled(*t);
            const int64_t fixed =
                static_cast<int64_t>(options.prefix.size() + reopen.size()) + numberLength;
            const Reach reach = reachFrom(p, open, nextTag, fixed, options.limit);
            if (reach.last.end < 0) {
                const int64_t need = reachFrom(p, open, nextTag, fixed, options.limit + 4096).need;
                result.parts.clear();
                result.error = QStringLiteral("Лимит %1 слишком мал: ").arg(options.limit);
                result.error += need > 0 ? QStringLiteral("части здесь нужно не меньше %1 симв. "
                                                          "(теги, которые нужно закрыть и "
                                                          "снова открыть, начало и номер части)")
                                               .arg(need)
                                         : QStringLiteral("теги, которые нужно закрыть и снова "
                                                          "открыть, не оставляют места тексту");
                return result;
            }
            // Inside a word only when no blank is within reach. Otherwise the most wanted place
            // among those that fill the part at least half as far as the farthest blank: a
            // paragraph's end is not worth a message of a few words.
            const Candidate* bestOf = reach.best;
            Candidate chosen = reach.last;
            if (!reach.rest) {
                int64_t farthest = -1;
                for (int kind = Space; kind < kKinds; ++kind)
                    farthest = std::max(farthest, bestOf[kind].end);
                if (farthest >= 0)
                    for (int kind = EmptyLine; kind >= Space; --kind)
                        if (bestOf[kind].end >= 0 && 2 * (bestOf[kind].end - p) >= farthest - p) {
                            chosen = bestOf[kind];
                            break;
                        }
            }
            Part part;
            part.from = p;
            part.to = chosen.end;
            part.text = options.prefix + reopen +
                        Text(text.substr(static_cast<size_t>(p), static_cast<size_t>(chosen.end - p)));
            for (auto it = chosen.open.rbegin(); it != chosen.open.rend(); ++it)
                part.text += closing(**it);
            result.parts.push_back(std::move(part));
            open = std::move(chosen.open);
            nextTag = chosen.nextTag;
            p = chosen.next;
        }
        if (!options.numbered || result.parts.size() == parts ||
            std::to_string(result.parts.size()).size() == std::to_string(parts).size())
            break;
        parts = result.parts.size();
    }
    if (options.numbered)
        for (size_t i = 0; i < result.parts.size(); ++i)
            result.parts[i].text += " (" + std::to_string(i + 1) + "/" +
                                    std::to_string(result.parts.size()) + ")";
    return result;
}

} // namespace MessageSplit
