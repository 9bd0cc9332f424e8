#include "MainWindowFixture.h"
#include "features/count/CountFeature.h"

#include <QScrollBar>

namespace {

TEST(CountState, TheMarksStartAtTheSmallestCheckedLimit) {
    CountState s;
    s.total = 230;
    EXPECT_EQ(s.OverflowFrom(), -1) << "no limit checked";
    s.checked = {kGiftLimit, kChatLimit};
    EXPECT_EQ(s.OverflowFrom(), 201);
    s.total = 201;
    EXPECT_EQ(s.OverflowFrom(), -1) << "exactly at the limit is within it";
    s.total = 5000;
    s.marksHidden = true;
    EXPECT_EQ(s.OverflowFrom(), -1);
}

class CharacterCountTest : public MainWindowTest {};

// The limits checked are kept in a section of their own and checked again at the next start,
// where they mark the excess at once.
TEST_F(CharacterCountTest, TheCheckedLimitsComeBackAtTheNextStart) {
    {
        auto form = Make();
        form->Action(Command::Action29)->trigger(); // "для смс в чате - 451"
        form->Action(Command::Action26)->trigger(); // 4096
        form->Action(Command::Action26)->trigger(); // and unchecked again
    }
    EXPECT_TRUE(Ini().ReadBool(
        "\xCA\xEE\xEB\xE8\xF7\xE5\xF1\xF2\xE2\xEE \xF1\xE8\xEC\xE2\xEE\xEB\xEE\xE2", "451", false))
        << "[Количество символов] 451=1";
    auto form = Make();
    EXPECT_TRUE(form->Action(Command::Action29)->isChecked());
    EXPECT_FALSE(form->Action(Command::Action26)->isChecked());
    EXPECT_FALSE(form->Action(Command::Action23)->isChecked());
    form->Memo1->Model().SetText(Text(500, 'a'));
    EXPECT_TRUE(form->Status->text().contains("500 / 451"));
    EXPECT_EQ(form->Memo1->OverflowFrom(), 451);
}

TEST_F(CharacterCountTest, TypingPastTheGiftLimitTurnsTheCountRedAndMarksTheRest) {
    auto form = Make();
    const CountFeature* count = form->Feature<CountFeature>();
    EditorView* memo = form->Memo1;
    EXPECT_TRUE(form->Status->text().contains("символов: 0"));
    form->Action(Command::Action23)->trigger(); // "для подарка - 201"
    memo->Model().SetText(Text(100, 'a') + "\r\n" + Text(128, 'b')); // 230 with the break
    EXPECT_EQ(count->State().total, 230);
    EXPECT_TRUE(form->Status->text().contains("230 / 201"));
    EXPECT_TRUE(form->Status->text().contains("#ff4040"));
    EXPECT_EQ(memo->OverflowFrom(), 201) << "the last 29 characters are marked";
    // The selection is counted too.
    memo->Model().Select({0, 0}, {1, 3});
    EXPECT_EQ(count->State().selected, 105);
    EXPECT_TRUE(form->Status->text().contains("выделено: 105"));
    // The chat limit is not exceeded: not red for it; the marks follow the smallest limit.
    form->Action(Command::Action29)->trigger();
    EXPECT_TRUE(form->Status->text().contains("230 / 451"));
    EXPECT_EQ(memo->OverflowFrom(), 201);
    form->Action(Command::Action23)->trigger();
    EXPECT_EQ(memo->OverflowFrom(), -1);
    // "без ограничений" hides the marks, the count stays.
    form->Action(Command::Action23)->trigger();
    form->Action(Command::Action25)->trigger();
    EXPECT_EQ(memo->OverflowFrom(), -1);
    EXPECT_TRUE(form->Status->text().contains("символов: 230"));
    // ... and no limit shows beside it, whatever else is checked.
    EXPECT_TRUE(form->Action(Command::Action29)->isChecked());
    EXPECT_FALSE(form->Status->text().contains("/ 451")) << form->Status->text().toStdString();
    EXPECT_FALSE(form->Status->text().contains("ff4040"));
    // Nothing is stored about the entries.
    EXPECT_FALSE(QFile::exists(m_dir.filePath("parameters.ini")) &&
                 QFile(m_dir.filePath("parameters.ini")).size() > 200);
}

TEST_F(CharacterCountTest, TheMarkedCharactersArePaintedPaleRed) {
    auto form = Make();
    FadeIn(*form);
    EditorView* memo = form->Memo1;
    form->Action(Command::Action23)->trigger();
    memo->Model().SetText(Text(230, 'x'));
    memo->Model().MoveCaret({0, 0}, false);
    memo->horizontalScrollBar()->setValue(0);
    const QImage image = memo->viewport()->grab().toImage();
    const QPoint before = memo->PointOf({0, 10}) + QPoint(2, 2);
    EXPECT_NE(image.pixelColor(before), QColor(255, 205, 205));
    // Past the limit, on the next visual line... the text is one line: scroll to it.
    memo->horizontalScrollBar()->setValue(memo->PointOf({0, 205}).x() - 20);
    const QImage scrolled = memo->viewport()->grab().toImage();
    const QPoint after = memo->PointOf({0, 210}) + QPoint(1, memo->LineHeight() - 2);
    EXPECT_EQ(scrolled.pixelColor(after), QColor(255, 205, 205));
}

// Whatever the header has to say, it keeps left of the window's buttons.
TEST_F(CharacterCountTest, TheHeaderLineNeverRunsUnderTheWindowsButtons) {
    auto form = Make();
    FadeIn(*form);
    for (Command limit : {Command::GiftLimit, Command::ChatLimit, Command::ForumLimit})
        form->Action(limit)->trigger();
    form->Memo1->Model().SetText(Text(5000, 'x') + "[b]");
    form->Status->ShowNotice(QStringLiteral("есть текст прошлого запуска: Файл → восстановить"));
    const QWidget* maximize = form->findChild<QWidget*>("Image2");
    EXPECT_LT(form->Status->geometry().right(), maximize->geometry().left());
    form->Image2Click(); // maximised, and back
    EXPECT_LT(form->Status->geometry().right(), maximize->geometry().left());
}

} // namespace
