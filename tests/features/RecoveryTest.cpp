/*
 * Closes a window holding text, opens another and checks that a menu action restores that text as
 * a single undo step, then that an extra instance has no recovery feature.
 */
#include "MainWindowFixture.h"
#include "features/recovery/RecoveryKeeper.h"

namespace {

class RecoveryWindowTest : public MainWindowTest {};

TEST_F(RecoveryWindowTest, TheFileMenuEntryBringsTheLastTextBackAsOneStep) {
    auto first = Make();
    EXPECT_FALSE(Named(*first, "ActionRecover")->isEnabled()) << "nothing to recover yet";
    EXPECT_FALSE(first->Status->text().contains(QStringLiteral("прошлого запуска")));
    first->Memo1->Model().SetText("\xCF\xF0\xE8\xE2\xE5\xF2\r\n[b]world[/b]");
    first->close(); // the close animation's start writes the text
    // Wait while the window still exists, because the keeper is reached through it and the next
    // window needs the finished write.
    first->Feature<RecoveryFeature>()->Keeper().Wait();
    first.reset();
    auto second = Make();
    QAction* recover = Named(*second, "ActionRecover");
    ASSERT_TRUE(recover->isEnabled());
    EXPECT_TRUE(second->Status->text().contains(
        QStringLiteral("есть текст прошлого запуска: Файл → восстановить")));
    EXPECT_EQ(recover->property("category").toString(), "Файл");
    // Different text here lets the single Undo below show that recovery replaced it in one step.
    second->Memo1->Model().SetText("now");
    recover->trigger();
    EXPECT_EQ(second->Memo1->Model().GetText(), "\xCF\xF0\xE8\xE2\xE5\xF2\r\n[b]world[/b]");
    second->Memo1->Model().Undo();
    EXPECT_EQ(second->Memo1->Model().GetText(), "now");
    // A second instance touches no recovery file.
    TForm1 third(Services());
    // `second` is still alive at this point, whereas `first` was destroyed before `second` was
    // made.
    EXPECT_TRUE(third.TerminationRequested());
    EXPECT_EQ(third.Feature<RecoveryFeature>(), nullptr);
}

} // namespace
