#include "MainWindowFixture.h"
#include "SplitProperties.h"
#include "features/splitter/SplitterFeature.h"
#include "features/splitter/SplitterWindow.h"
#include "features/tagcheck/TagMarks.h"

#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

namespace splitter_test {

Text W(const char* utf8) {
    return Cp1251::FromUnicode(QString::fromUtf8(utf8));
}

// A decorated announcement of about a thousand characters: a long red paragraph with bold
// inside, crossing the first cut, then a blue one.
Text Announcement() {
    Text red, blue;
    for (int i = 0; i < 12; ++i)
        red += W("Сегодня вечером на площади [b]большой турнир[/b], приходите все. ");
    for (int i = 0; i < 7; ++i)
        blue += W("Призы получат лучшие игроки клана! ");
    return "[red]" + red + "[/red]\r\n\r\n[blue]" + blue + "[/blue]";
}

class SplitterTest : public ShownMainWindowTest {
protected:
    SplitterFeature& Splitter() { return *form->Feature<SplitterFeature>(); }
    SplitterWindow& Window() { return *Splitter().Window(); }
    QString Summary() { return Window().Summary()->text(); }
    // Whether the editor draws a cut: its blue shows among the pixels.
    bool EditorShowsCuts() {
        const QImage image = memo->viewport()->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(0, 82, 204))
                    return true;
        return false;
    }
};

// The scenario a player runs: a thousand characters cut at the chat's 451 into three parts,
// copied by the key one after another, each a message with no tag problem of its own and
// every letter in the colour and style it had.
TEST_F(SplitterTest, AnAnnouncementIsCutIntoMessagesAndCopiedPartByPart) {
    const Text text = Announcement();
    ASSERT_GT(text.size(), 1000u);
    memo->Model().SetText(text);
    Named(*form, "ActionSplitMessages")->trigger();
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(Named(*form, "ActionSplitMessages")->isChecked());
    EXPECT_EQ(Window().Limit(), 451) << "no limit checked: the chat's";
    const MessageSplit::Result parts = Splitter().Parts();
    ASSERT_EQ(parts.parts.size(), 3u) << parts.error.toStdString();
    EXPECT_EQ(Summary(), "Весь текст: 3 части");
    EXPECT_EQ(Window().PartsList()->count(), 3);
    EXPECT_TRUE(Window().PartsList()->item(0)->text().startsWith("Часть 1 из 3, "));
    EXPECT_TRUE(EditorShowsCuts());

    QAction* next = Named(*form, "ActionCopyNextPart");
    EXPECT_EQ(next->shortcut(), QKeySequence("Ctrl+Shift+K"));
    for (size_t i = 0; i < 3; ++i) {
        next->trigger();
        ASSERT_TRUE(m_clipboard.content.has_value());
        EXPECT_EQ(*m_clipboard.content, parts.parts[i].text) << "part " << i + 1;
        EXPECT_TRUE(Splitter().Copied(i));
        EXPECT_EQ(form->Status->Notice(),
                  QStringLiteral("часть %1 из 3 скопирована").arg(i + 1));
    }
    EXPECT_TRUE(Summary().endsWith("скопировано 3"));
    next->trigger();
    EXPECT_EQ(*m_clipboard.content, parts.parts[0].text) << "all sent: round again";

    // Each part, put into the editor on its own, has no tag problem; every letter of every
    // part keeps its colour and style, as the preview renders them.
    for (const MessageSplit::Part& part : parts.parts) {
        EXPECT_LE(part.Length(), 451);
        Named(*form, "ActionSplitMessages")->trigger(); // closed: the text is the part's alone
        memo->Model().SetText(part.text);
        Marks(*form).CountNow();
        EXPECT_EQ(Marks(*form).ProblemCount(), 0) << part.text;
        memo->Model().SetText(text);
        Named(*form, "ActionSplitMessages")->trigger();
    }
    EXPECT_EQ(SplitProperties::Violation(text, {451, false, {}}), "");
}

TEST_F(SplitterTest, TheSelectionIsCutAndFollowsTheEditsAroundIt) {
    memo->Model().SetText("before\r\naaaa bbbb cccc\r\ndddd eeee\r\nafter");
    form->Action(Command::Action23)->trigger(); // "для подарка - 201": the smallest checked
    memo->Model().Select({1, 0}, {2, 9});
    Named(*form, "ActionSplitMessages")->trigger();
    EXPECT_EQ(Window().Limit(), 201);
    Window().SetLimit(12);
    EXPECT_EQ(Summary(), "Выделение, строки 2–3: 3 части");
    auto texts = [&] {
        std::vector<Text> out;
        for (const MessageSplit::Part& part : Splitter().Parts().parts)
            out.push_back(part.text);
        return out;
    };
    // "cccc" alone would fill the part less than half as far as the space after "dddd" does.
    EXPECT_EQ(texts(), (std::vector<Text>{"aaaa bbbb", "cccc\r\ndddd", "eeee"}));
    // Typing before the range moves it; typing in it is cut with it; the caret moving away
    // leaves it where it is.
    memo->Model().MoveCaret({0, 0}, false);
    memo->Model().TypeText("xx");
    EXPECT_EQ(texts(), (std::vector<Text>{"aaaa bbbb", "cccc\r\ndddd", "eeee"}));
    memo->Model().MoveCaret({1, 4}, false);
    memo->Model().TypeText("a");
    EXPECT_EQ(texts(), (std::vector<Text>{"aaaaa bbbb", "cccc\r\ndddd", "eeee"}));
    memo->Model().MoveCaret({3, 5}, false);
    memo->Model().TypeText("z");
    EXPECT_EQ(texts(), (std::vector<Text>{"aaaaa bbbb", "cccc\r\ndddd", "eeee"}))
        << "typed after the range: not in it";
    // The command again with nothing selected closes it, and the cuts go from the editor.
    Named(*form, "ActionSplitMessages")->trigger();
    EXPECT_FALSE(Window().isVisible());
    EXPECT_FALSE(EditorShowsCuts());
}

TEST_F(SplitterTest, ALimitTooSmallForTheTagsSaysSoAndCopiesNothing) {
    memo->Model().SetText("[darkOliveGreen]abc def[/darkOliveGreen]");
    Named(*form, "ActionSplitMessages")->trigger();
    Window().LimitBox()->setValue(20);
    EXPECT_TRUE(Summary().startsWith("Весь текст: Лимит 20 слишком мал")) << Summary().toStdString();
    EXPECT_FALSE(Window().PartsList()->isEnabled());
    Named(*form, "ActionCopyNextPart")->trigger();
    EXPECT_FALSE(m_clipboard.content.has_value());
    EXPECT_TRUE(form->Status->Notice().startsWith("Лимит 20 слишком мал"));
    Window().LimitBox()->setValue(39);
    EXPECT_EQ(Summary(), "Весь текст: 2 части");
}

TEST_F(SplitterTest, NumberingAndPrefixAreKeptForTheNextStart) {
    memo->Model().SetText("aaa bbb ccc");
    Named(*form, "ActionSplitMessages")->trigger();
    Window().SetNumbered(true);
    Window().SetPrefix(QStringLiteral("Клан: "));
    Window().SetLimit(17);
    EXPECT_EQ(Splitter().Parts().parts.front().text, W("Клан: aaa (1/3)"));
    form.reset();
    form = Make();
    FadeIn(*form);
    auto* window = form->Feature<SplitterFeature>()->Window();
    EXPECT_TRUE(window->Numbered());
    EXPECT_EQ(window->Prefix(), QStringLiteral("Клан: "));
}

TEST_F(SplitterTest, CopyForGameDropsTheBlanksAtTheEndsAndOpensTheSplitterWhenTooLong) {
    QAction* copy = Named(*form, "ActionCopyForGame");
    EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+Shift+G"));
    memo->Model().SetText("abc  \r\ndef \r\n\r\n"); // the last break makes no line of its own
    const Text text = memo->Model().GetText();
    copy->trigger();
    EXPECT_EQ(m_clipboard.content, Text("abc\r\ndef"));
    EXPECT_EQ(form->Status->Notice(),
              "скопировано для игры (убрано: 3 пробела в конце строк, 1 пустая строка в конце)");
    EXPECT_EQ(memo->Model().GetText(), text) << "the text itself is left as it was";
    EXPECT_FALSE(Window().isVisible());
    // The selection alone, when there is one.
    memo->Model().Select({1, 0}, {1, 4});
    copy->trigger();
    EXPECT_EQ(m_clipboard.content, Text("def"));
    // Longer than the smallest checked limit: the parts instead of one copy.
    m_clipboard.content.reset();
    form->Action(Command::Action23)->trigger(); // 201
    memo->Model().SetText(Text(150, 'a') + " " + Text(150, 'b'));
    copy->trigger();
    EXPECT_FALSE(m_clipboard.content.has_value());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Summary(), "Весь текст: 2 части");
    EXPECT_TRUE(form->Status->Notice().startsWith("длиннее 201 символов"));
}

// Unused, the splitter leaves the window as the classic editor has it: no cuts drawn, no
// section of its own written.
TEST_F(SplitterTest, UnusedItChangesNothing) {
    memo->Model().SetText(Announcement());
    EXPECT_FALSE(EditorShowsCuts());
    form.reset();
    QFile ini(m_dir.filePath("parameters.ini"));
    const QByteArray stored = ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    EXPECT_FALSE(stored.contains(
        "[\xD0\xE0\xE7\xE1\xE8\xE2\xEA\xE0 \xED\xE0 \xF1\xEE\xEE\xE1\xF9\xE5\xED\xE8\xFF]"));
}

} // namespace splitter_test
