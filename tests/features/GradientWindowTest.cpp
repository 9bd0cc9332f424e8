/*
 * Runs the gradient window and the colour alternation panel inside a real main window and checks
 * that the price shown in advance equals the growth of the text afterwards. Each test puts text in
 * the editor, triggers the action, changes the choices, lets pending events run and reads the
 * price. The gradient tests also follow the result into the preview, the undo and the next start.
 * The form, its editor and the manual clock are shared through the fixture.
 */
#include "features/gradient/GradientWindow.h"
#include "MainWindowFixture.h"
#include "features/gradient/GradientFeature.h"
#include "markup/PreviewRender.h"
#include "panels/EveryWordPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocumentFragment>

namespace gradient_window_test {

// Gives one byte a character, so size() can be compared with the character counts in the prices;
// in UTF-8 each Cyrillic letter would count twice.
Text W(const char* utf8) {
    return Cp1251::FromUnicode(QString::fromUtf8(utf8));
}

class GradientWindowTest : public MainWindowTest {
protected:
    // The main window shown, drawing the colours the program ships.
    void SetUp() override {
        MainWindowTest::SetUp();
        const QString colors = m_dir.filePath("preview colors.txt");
        // QFile::copy does not overwrite, so a file already there has to go first; there may be
        // none, hence no check of the removal. Both steps come before Make(), so the colours are
        // in place when the form is built.
        QFile::remove(colors);
        ASSERT_TRUE(
            QFile::copy(ORNIVO_SOURCE_DIR "/resources/parameters/preview colors.txt", colors));
        form = Make();
        FadeIn(*form);
        form->activateWindow();
        memo = form->Memo1;
    }
    std::unique_ptr<TForm1> form;
    // Borrowed from form: it is valid only until form is reset, and has to be set again for a new
    // form.
    EditorView* memo = nullptr;
    // Looked up afresh on each call, so this and Window() follow form when a test replaces it.
    GradientFeature& Feature() { return *form->Feature<GradientFeature>(); }
    GradientWindow& Window() { return *Feature().Window(); }
    QString Price() { return Window().Price()->text(); }
    // The number after "+" in a price.
    static int64_t Added(const QString& price) {
        // Takes what stands between the plus and the next space: in "чередование: +24 x" the plus
        // is at 13 and the space at 16, so two characters from 14 give 24. Markup has to be
        // stripped first, or a plus or space inside it could be picked up.
        const qsizetype plus = price.indexOf('+');
        return price.mid(plus + 1, price.indexOf(' ', plus) - plus - 1).toLongLong();
    }
    void ClickSwatch(const char* name) {
        QListWidget* swatches = Window().Swatches();
        const auto found = swatches->findItems(name, Qt::MatchExactly);
        // The assertion ends only this helper, not the test that called it; the missing click then
        // shows in the checks that follow.
        ASSERT_EQ(found.size(), 1) << name;
        emit swatches->itemClicked(found.front());
    }
};

// The scenario a player runs: a greeting selected, red to yellow picked, the price seen, applied
// in one step that one undo takes back.
TEST_F(GradientWindowTest, RedToYellowOverAGreetingIsPricedAppliedAndUndoneInOneStep) {
    const Text greeting = W("С днём рождения!");
    memo->Model().SetText(greeting);
    memo->Model().SelectAll();
    Named(*form, "ActionGradient")->trigger();
    ASSERT_TRUE(Window().isVisible());
    // Clears the stops the window opened with, so that the two clicks below are the whole choice.
    Window().SetStops({});
    QCoreApplication::processEvents();
    EXPECT_EQ(Price(), "выберите хотя бы два цвета");
    EXPECT_FALSE(Window().ApplyButton()->isEnabled());
    ClickSwatch("red");
    ClickSwatch("yellow");
    QCoreApplication::processEvents();
    ASSERT_EQ(Window().Stops().size(), 2u);
    EXPECT_TRUE(Price().startsWith("+")) << Price().toStdString();
    const int64_t added = Added(Price());
    // The total is the text with its tags: the greeting is 16 characters, so an addition of 100
    // would have to read as 116.
    EXPECT_TRUE(Price().endsWith(QStringLiteral("всего %1").arg(greeting.size() + added)));
    // The window's preview is the result as the game shows it: red first, yellow last.
    const std::vector<PreviewLine>& shown = Window().Preview()->Lines();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().front().color, 16) << "red";
    EXPECT_EQ(shown.front().back().color, 5) << "yellow";

    Window().ApplyButton()->click();
    EXPECT_FALSE(Window().isVisible());
    const Text coloured = memo->Model().GetText();
    EXPECT_EQ(static_cast<int64_t>(coloured.size()), static_cast<int64_t>(greeting.size()) + added)
        << "the price is what was paid";
    EXPECT_TRUE(coloured.starts_with("[red]"));
    EXPECT_EQ(PlainOf(RenderPreview(coloured)), greeting);
    // Brings the problem count up to date with the coloured text before it is read.
    Marks(*form).CountNow();
    EXPECT_EQ(Marks(*form).ProblemCount(), 0);
    memo->UndoEdit();
    EXPECT_EQ(memo->Model().GetText(), greeting) << "one undo";

    // The stops come back at the next start.
    form.reset();
    // The old form is gone before the new one is made, so the stops can only come from what was
    // stored. From here on memo is stale and is not used.
    form = Make();
    FadeIn(*form);
    EXPECT_EQ(form->Feature<GradientFeature>()->Window()->Stops(), (std::vector<int>{16, 5}));
}

TEST_F(GradientWindowTest, OverTheGiftLimitThePriceIsRedAndCompacterOffersFewerSteps) {
    form->Action(Command::Action23)->trigger(); // "для подарка - 201"
    Text text;
    // Each round adds 25 characters, 100 in all. The bare text fits within 201, so it is the tags
    // alone that push it over.
    for (int i = 0; i < 4; ++i)
        text += W("Поздравляем с праздником ");
    memo->Model().SetText(text);
    memo->Model().SelectAll();
    Named(*form, "ActionGradient")->trigger();
    Window().SetStops({16, 5}); // red, yellow
    QCoreApplication::processEvents();
    EXPECT_TRUE(Price().endsWith(" из 201")) << Price().toStdString();
    EXPECT_TRUE(Window().Price()->styleSheet().contains("#c00000"))
        << Price().toStdString() << " / " << Window().Price()->styleSheet().toStdString();
    EXPECT_TRUE(Window().CompactButton()->isEnabled());
    // Each "компактнее" costs less, until it fits or two steps are left.
    int64_t added = Added(Price());
    // The price is read straight after the click, without running events, so the click itself has
    // to refresh it. The button going disabled is what ends the loop.
    while (Window().CompactButton()->isEnabled()) {
        Window().CompactButton()->click();
        EXPECT_LT(Added(Price()), added);
        added = Added(Price());
    }
    const std::optional<Gradient::Result> result = Feature().Result();
    ASSERT_TRUE(result);
    // The button may stop for either reason: two steps is the floor, and with 100 characters of
    // text the result fits once 101 or fewer are added.
    EXPECT_TRUE(result->levels == 2 || static_cast<int64_t>(text.size()) + added <= 201);
    EXPECT_EQ(result->Added(text), added);
}

TEST_F(GradientWindowTest, NothingSelectedNothingToApply) {
    memo->Model().SetText("abc");
    Named(*form, "ActionGradient")->trigger();
    Window().SetStops({16, 5});
    QCoreApplication::processEvents();
    // Two stops are already set, so the missing selection is the one thing left to ask for.
    EXPECT_EQ(Price(), "выделите текст, который раскрасить");
    EXPECT_FALSE(Window().ApplyButton()->isEnabled());
}

// The colour alternation panel, open with a selection, has its price beside the count: what its
// "Выполнить " then adds, exactly. The panel is as designed.
TEST_F(GradientWindowTest, TheAlternationPanelsPriceIsInTheHeaderBeforeItIsPaid) {
    memo->Model().SetText("ab c\r\nde");
    memo->Model().SelectAll();
    form->Action(Command::ActionEveryWord)->trigger();
    EveryWordPanel* panel = form->Panel_EveryWord;
    // The clock is manual, so the panel's timer has to be driven until it stops; the second
    // trigger of the same action, further down, closes the panel and waits likewise.
    ASSERT_TRUE(m_clock.RunUntil([&] { return !panel->Timer.isActive(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Feature().AlternationPrice(), "") << "no colour in the sequence yet";
    panel->ListBox_DoColorEveryWord->addItem("red");
    panel->ListBox_DoColorEveryWord->addItem("blue");
    QCoreApplication::processEvents();
    const QString price = Feature().AlternationPrice();
    ASSERT_TRUE(price.contains("чередование: +")) << price.toStdString();
    EXPECT_TRUE(form->Status->PlainText().contains("чередование: +"));
    const int64_t before = memo->Model().Lines().TextLength();
    // The header price is HTML, and it is reduced to plain text before the number is cut out of
    // it.
    const QString plain = QTextDocumentFragment::fromHtml(price).toPlainText();
    panel->SpeedButton1->click(); // "Выполнить "
    EXPECT_EQ(memo->Model().Lines().TextLength() - before, Added(plain)) << plain.toStdString();
    // Lines mode too.
    memo->UndoEdit();
    // The second price is worked out from a selection too, so the text is selected again after the
    // undo.
    memo->Model().SelectAll();
    panel->RadioButtonRadugaLine->setChecked(true);
    QCoreApplication::processEvents();
    const QString lines =
        QTextDocumentFragment::fromHtml(Feature().AlternationPrice()).toPlainText();
    panel->SpeedButton1->click();
    // The earlier length still serves as the base, because the undo took the first colouring back;
    // without it the difference would hold both additions.
    EXPECT_EQ(memo->Model().Lines().TextLength() - before, Added(lines)) << lines.toStdString();
    // Closed, the header is as it was.
    form->Action(Command::ActionEveryWord)->trigger();
    ASSERT_TRUE(m_clock.RunUntil([&] { return !panel->Timer.isActive(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Feature().AlternationPrice(), "");
    EXPECT_FALSE(form->Status->PlainText().contains("чередование"));
}

} // namespace gradient_window_test
