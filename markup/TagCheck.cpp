/*
 * Turns the tags as PairTags paired them into a list of broken ones, and words each finding and
 * their count in Russian. A single walk in text order finds all three kinds of problem. Tags
 * opened before the part join the walk, since a closing inside may cross them, but are not
 * reported themselves.
 */
#include "markup/TagCheck.h"

#include "markup/Palette.h"
#include "platform/RussianPlural.h"

#include <algorithm>

std::vector<TagProblem> FindTagProblems(TextView text, const TagContext& context) {
    return FindTagProblems(PairTags(text, context));
}

std::vector<TagProblem> FindTagProblems(const std::vector<PairedTag>& tags) {
    std::vector<TagProblem> problems;
    // The paired openings still open, in the order they opened: a closing whose partner is not
    // the last of them closes over a tag opened inside its pair.
    std::vector<int64_t> open;
    std::vector<bool> closed(tags.size(), false);
    // Only the end is trimmed: an opening closed out of order stays in the list until those after
    // it are closed too.
    auto dropClosed = [&] {
        while (!open.empty() && closed[static_cast<size_t>(open.back())])
            open.pop_back();
    };
    for (size_t i = 0; i < tags.size(); ++i) {
        const PairedTag& t = tags[i];
        const bool inPart = t.at != PairedTag::kBeforePart;
        if (!t.Paired()) {
            if (inPart)
                problems.push_back({t.at, t.tag.length,
                                    t.tag.closing ? TagProblemKind::NotOpened
                                                  : TagProblemKind::NotClosed,
                                    t.tag.name});
            continue;
        }
        if (!t.tag.closing) {
            open.push_back(static_cast<int64_t>(i));
            continue;
        }
        // Paired closings always have their partner in the list: before the part is index 0 on.
        closed[static_cast<size_t>(t.partner)] = true;
        dropClosed();
        // In "[b][i]x[/b][/i]" the tag [/b] closes index 0 while index 1 is still open, so it is
        // Crossed with i as the inner name; [/i] then finds the list empty and is fine. An opening
        // paired after the part stays open to the end, so it can be crossed as well.
        if (!open.empty() && open.back() > t.partner)
            problems.push_back({t.at, t.tag.length, TagProblemKind::Crossed, t.tag.name,
                                tags[static_cast<size_t>(open.back())].tag.name});
    }
    return problems;
}

std::string_view TagNameOf(int name) {
    static constexpr std::string_view kStyles[] = {"b", "i", "u"};
    // Style names follow the colours: with 129 colours, 129 is b and 131 is u. Other values give
    // an empty name.
    const int colours = static_cast<int>(Palette::kNames.size());
    if (name >= 0 && name < colours)
        return Palette::kNames[static_cast<size_t>(name)];
    if (name >= colours && name < colours + 3)
        return kStyles[name - colours];
    return {};
}

namespace {
QString Tag(int name, bool closing) {
    const std::string_view n = TagNameOf(name);
    return QStringLiteral("[%1%2]")
        .arg(closing ? QStringLiteral("/") : QString(),
             QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size())));
}
} // namespace

QString DescribeTagProblem(const TagProblem& problem) {
    switch (problem.kind) {
    case TagProblemKind::NotClosed:
        return QStringLiteral("%1 не закрыт").arg(Tag(problem.name, false));
    case TagProblemKind::NotOpened:
        return QStringLiteral("%1 без открывающего").arg(Tag(problem.name, true));
    case TagProblemKind::Crossed:
        return QStringLiteral("%1 закрывает %2, но внутри открыт %3")
            .arg(Tag(problem.name, true), Tag(problem.name, false), Tag(problem.inner, false));
    }
    return {};
}

QString TagProblemCountText(int64_t count) {
    // Zero has wording of its own, without a number.
    if (count <= 0)
        return QStringLiteral("теги: ошибок нет");
    const char* word = RussianPlural(count, "ошибка", "ошибки", "ошибок");
    return QStringLiteral("теги: %1 %2").arg(count).arg(QString::fromUtf8(word));
}
