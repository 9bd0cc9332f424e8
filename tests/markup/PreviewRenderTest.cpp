#include "markup/ClearFormatting.h"
#include "markup/Palette.h"
#include "markup/PreviewRender.h"
#include "markup/Smileys.h"
#include "platform/Cp1251.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// One run as {look|text}: b, i, u, a palette name, @ for a link, * for a smiley, ! for a tag the
// tag check calls broken; lines joined by " / ". Written in UTF-8 so that the tables read as the
// player sees them.
std::string Describe(const std::vector<PreviewLine>& lines) {
    std::string out;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (l > 0)
            out += " / ";
        for (const PreviewRun& run : lines[l]) {
            out += '{';
            out += run.bold ? "b" : "";
            out += run.italic ? "i" : "";
            out += run.underline ? "u" : "";
            if (run.color >= 0)
                out += Palette::kNames[static_cast<size_t>(run.color)];
            out += run.link ? "@" : "";
            out += run.smiley >= 0 ? "*" : "";
            out += run.problem.empty() ? "" : "!";
            out += '|';
            out += Cp1251::ToUnicode(run.text).toStdString();
            out += '}';
        }
    }
    return out;
}

std::string Rendered(const char* utf8) {
    return Describe(RenderPreview(Cp1251::FromUtf8(utf8)));
}

TEST(RenderPreview, TheTable) {
    const std::pair<const char*, const char*> cases[] = {
        // The player's example.
        {"[b]Привет[/b], [red]мир[/red] :)", "{b|Привет}{|, }{red|мир}{| }{*|:)}"},
        // Nesting and crossing, in any order.
        {"[b][i]x[/i][/b]", "{bi|x}"},
        {"[b][i]x[/b]y[/i]", "{bi|x}{i!|[/b]}{i|y}"},
        {"[u]a[b]b[/u]c[/b]", "{u|a}{bu|b}{b!|[/u]}{b|c}"},
        {"[red]a[blue]b[/blue]c[/red]", "{red|a}{blue|b}{red|c}"},
        {"[red][blue]x[/red]y[/blue]z", "{blue|x}{blue!|[/red]}{blue|y}{|z}"},
        {"[b][red]x[/b]y[/red]", "{bred|x}{red!|[/b]}{red|y}"},
        // Names letter case aside, exactly as clear formatting recognises them.
        {"[B]x[/b][RED]y[/Red][GreenYellow]z[/greenyellow]", "{b|x}{red|y}{greenYellow|z}"},
        // Unknown names and unbalanced tags stay as they are typed.
        {"[purple]x[/purple]", "{|[purple]x[/purple]}"},
        {"[b]x", "{!|[b]}{|x}"},
        {"x[/b]", "{|x}{!|[/b]}"},
        {"[b]x[/b][/b]", "{b|x}{!|[/b]}"},
        {"[b][b]x[/b]", "{!|[b]}{b|x}"},
        {"[red]x[/blue]", "{!|[red]}{|x}{!|[/blue]}"},
        // Stray brackets and tags that are not quite tags.
        {"[[b]x]y[/b]", "{|[}{b|x]y}"},
        {"[ b ]x[/ b ]", "{|[ b ]x[/ b ]}"},
        {"[]x[/]", "{|[]x[/]}"},
        {"x]", "{|x]}"},
        {"[", "{|[}"},
        // Empty pairs leave nothing behind.
        {"[b][/b]x", "{|x}"},
        {"[red][/red]", ""},
        // Line breaks are kept, whichever form they take; a style runs on over them.
        {"[b]a\r\nb[/b]", "{b|a} / {b|b}"},
        {"a\nb\rc", "{|a} / {|b} / {|c}"},
        {"a\r\n", "{|a} / "},
        {"\r\n\r\n", " /  / "},
        // Links: a nick between two percent signs, single spaces inside allowed.
        {"%Вася%", "{@|%Вася%}"},
        {"[b]%Вася Пупкин%[/b]", "{b@|%Вася Пупкин%}"},
        {"50% и 30%", "{|50% и 30%}"},
        {"%%", "{|%%}"},
        {"%a[b]c%[/b]", "{|%a}{b|c%}"},
        // Smileys, longest code first; "%)" is a smiley, not a link's start.
        {"[red]:)[/red]", "{red*|:)}"},
        {";-])", "{*|;-]}{|)}"},
        {"%Ник%)", "{@|%Ник%}{|)}"},
        {"(:P)", "{*|(:P)}"},
        {":О ёЁ", "{*|:О}{| ёЁ}"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Rendered(text), expected) << text;
    // A broken tag carries the check's own reason.
    const auto lines = RenderPreview(Cp1251::FromUtf8("[b][i]жирный курсив[/b][/i]"));
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[0][1].problem, "[/b] закрывает [b], но внутри открыт [i]");
}

// What the preview must show as characters: the text without the tags that pair, found by
// trying every position and pairing each closing tag with the nearest unpaired opening of its
// name before it; but a closing that closes its pair while an opening inside it is still open
// (it pairs later) is broken, and shown as it is written.
Text WithoutPairedTags(TextView text) {
    struct Found {
        size_t at;
        RecognizedTag tag;
        int64_t partner = -1;
    };
    std::vector<Found> found;
    for (size_t at = 0; at < text.size(); ++at)
        if (text[at] == '[') {
            const RecognizedTag tag = RecognizeTag(text, at);
            if (tag.name >= 0)
                found.push_back({at, tag});
        }
    for (size_t i = 0; i < found.size(); ++i) {
        if (!found[i].tag.closing)
            continue;
        for (size_t j = i; j-- > 0;)
            if (found[j].partner < 0 && !found[j].tag.closing &&
                found[j].tag.name == found[i].tag.name) {
                found[i].partner = static_cast<int64_t>(j);
                found[j].partner = static_cast<int64_t>(i);
                break;
            }
    }
    auto crossed = [&](size_t i) {
        for (size_t k = static_cast<size_t>(found[i].partner) + 1; k < i; ++k)
            if (!found[k].tag.closing && found[k].partner > static_cast<int64_t>(i))
                return true;
        return false;
    };
    Text out;
    size_t from = 0;
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i].partner >= 0 && !(found[i].tag.closing && crossed(i))) {
            out += text.substr(from, found[i].at - from);
            from = found[i].at + found[i].tag.length;
        }
    return out + Text(text.substr(from));
}

TEST(RenderPreview, ShowsEveryCharacterButThePairedTags) {
    const char* pieces[] = {"[b]", "[/b]", "[I]", "[/i]", "[u]", "[/U]", "[red]", "[/RED]",
                            "[blue]", "[/blue]", "[purple]", "[/purple]", "[", "]", "[/",
                            "b]", "a", "\xE6", "\xB8", " ", "\r\n", ":)", "%", "%)", "%x%",
                            ";-]", "(:P)", "[[b]"};
    std::mt19937 random(17);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 30);
    for (int round = 0; round < 3000; ++round) {
        Text text;
        for (int n = length(random); n > 0; --n)
            text += pieces[pick(random)];
        const auto lines = RenderPreview(text);
        ASSERT_EQ(PlainOf(lines), WithoutPairedTags(text)) << text;
        for (const PreviewLine& line : lines)
            for (const PreviewRun& run : line)
                ASSERT_FALSE(run.text.empty()) << text;
    }
}

} // namespace
