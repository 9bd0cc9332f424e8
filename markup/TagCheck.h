#pragma once
#include "markup/PreviewRender.h"

#include <QString>
#include <string_view>
#include <vector>

// What goes wrong with the game's tags, as the preview pairs them: an opening that nothing
// closes, a closing that closes nothing, and a pair that closes while a tag opened inside it is
// still open ("[b][i]x[/b][/i]"): the preview styles it, but the game may not.
enum class TagProblemKind { NotClosed, NotOpened, Crossed };

struct TagProblem {
    size_t at = 0;     // where the tag stands in the part
    size_t length = 0;
    TagProblemKind kind = TagProblemKind::NotClosed;
    int name = -1;     // the tag's name
    int inner = -1;    // Crossed: the name opened inside the pair and still open

    bool operator==(const TagProblem&) const = default;
};

// The problems among the tags of a part of a text, in order, with what surrounds the part. A
// pair that begins before the part or ends after it counts as what it is in the whole text.
std::vector<TagProblem> FindTagProblems(TextView text, const TagContext& context = {});
// The same from the part's tags as PairTags paired them.
std::vector<TagProblem> FindTagProblems(const std::vector<PairedTag>& tags);

// The colour of a broken tag's mark (0xRRGGBB), in the editor and the preview alike: a violet
// apart from the red of misspellings, at least 3 to 1 against white and the current line's
// yellow.
inline constexpr unsigned kTagProblemRgb = 0x7A1FD0;
// The same on the preview's dark background.
inline constexpr unsigned kTagProblemOnDarkRgb = 0xC9A0FF;

// A tag name as the game spells it ("red", "greenYellow", "b").
std::string_view TagNameOf(int name);
// "[b] не закрыт", "[/red] без открывающего", "[/b] закрывает [b], но внутри открыт [i]".
QString DescribeTagProblem(const TagProblem& problem);
// "теги: ошибок нет", "теги: 1 ошибка", "теги: 3 ошибки", "теги: 11 ошибок".
QString TagProblemCountText(int64_t count);
