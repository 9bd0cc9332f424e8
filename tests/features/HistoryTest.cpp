#include "MainWindowFixture.h"

#include <QMenu>

namespace {

class HistoryWindowTest : public MainWindowTest {
protected:
    // The entries of "восстановить текст прошлого запуска" as the submenu shows them.
    static QList<QAction*> Entries(TForm1& form) {
        QMenu* menu = Named(form, "ActionRecover")->menu();
        EXPECT_NE(menu, nullptr);
        emit menu->aboutToShow();
        return menu->actions();
    }
    const Text kPrivet = "\xCF\xF0\xE8\xE2\xE5\xF2\r\n[b]world[/b]"; // Привет
};

TEST_F(HistoryWindowTest, TheSubmenuBringsEachKeptTextBackAsOneStep) {
    auto first = Make();
    EXPECT_FALSE(Named(*first, "ActionRecover")->isEnabled()) << "nothing kept yet";
    EXPECT_FALSE(first->Status->text().contains(QStringLiteral("прошлого запуска")));
    first->Memo1->Model().SetText(kPrivet);
    first->close(); // the close animation's start writes the text
    first.reset();
    auto second = Make();
    QAction* recover = Named(*second, "ActionRecover");
    ASSERT_TRUE(recover->isEnabled());
    EXPECT_TRUE(second->Status->text().contains(
        QStringLiteral("есть текст прошлого запуска: Файл → восстановить")));
    EXPECT_EQ(recover->property("category").toString(), "Файл");
    QList<QAction*> entries = Entries(*second);
    ASSERT_EQ(entries.size(), 3); // the text, a separator, "очистить историю"
    EXPECT_TRUE(entries[0]->text().startsWith(QStringLiteral("сегодня ")));
    EXPECT_TRUE(entries[0]->text().contains(QStringLiteral("Привет [b]world[/b] (20 Б)")));
    EXPECT_EQ(entries[2]->text(), QStringLiteral("очистить историю"));
    // Chosen over a typed text: one undo brings the typed text back, and it is kept as well.
    second->Memo1->Model().SetText("typed now");
    entries[0]->trigger();
    EXPECT_EQ(second->Memo1->Model().GetText(), kPrivet);
    second->Memo1->Model().Undo();
    EXPECT_EQ(second->Memo1->Model().GetText(), "typed now");
    entries = Entries(*second);
    ASSERT_EQ(entries.size(), 4);
    EXPECT_TRUE(entries[0]->text().contains(QStringLiteral("typed now")));
    // Clearing asks first.
    m_dialogs.answers.push_back(DialogResult::No);
    entries[3]->trigger();
    EXPECT_EQ(Entries(*second).size(), 4);
    m_dialogs.answers.push_back(DialogResult::Yes);
    Entries(*second)[3]->trigger();
    EXPECT_EQ(Entries(*second).size(), 2);
    EXPECT_FALSE(recover->isEnabled());
    // A second instance touches no text of the history.
    TForm1 third(Services());
    EXPECT_TRUE(third.TerminationRequested());
    EXPECT_EQ(third.Feature<HistoryFeature>(), nullptr);
}

// Opening a file, clearing the field and a replace over the whole text each keep the text
// they replace; a run that closes with an empty editor leaves nothing more.
TEST_F(HistoryWindowTest, WhatLeavesTheEditorWithoutThePlayersSayIsKept) {
    auto form = Make();
    FadeIn(*form);
    TextModel& text = form->Memo1->Model();
    text.SetText("before clearing");
    Trigger(*form, Command::ClearText);
    EXPECT_EQ(text.GetText(), "");
    text.SetText("before the load");
    text.Load(TextView("loaded"));
    auto* keeper = &form->Feature<HistoryFeature>()->Keeper();
    keeper->Wait();
    std::vector<Text> kept;
    for (const auto& k : keeper->History().Texts())
        kept.push_back(*keeper->History().Read(k));
    EXPECT_EQ(kept, (std::vector<Text>{"before the load", "before clearing"}));
}

} // namespace
