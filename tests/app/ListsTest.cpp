/*
 * Drives the quick lists of nicknames and templates through the real main window: from the
 * editor's context menu, from the completion pop-ups and from the window that manages both lists.
 * Tests put entries in with Lists().Set() or by writing the list files and loading them, then send
 * keys or trigger actions, and compare the editor text, the stored entries, the files on disk and
 * what the fake dialogs and sound player recorded. The recordings add up over a test, so the order
 * of steps matters and the sounds are cleared just before the step under test. The last test
 * builds the templates window alone on its own store and folder.
 */
#include "MainWindowFixture.h"
#include "lists/CompletionPopup.h"
#include "lists/Unit5.h"
#include "platform/Cp1251.h"
#include <QMenu>
#include <QMenuBar>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// «Вася», «ВАСЯ», «Ва»
const Text kVasya = "\xC2\xE0\xF1\xFF";
// Differs from kVasya only in letter case: in this code page the last three bytes are each 0x20
// lower (E0 to C0, F1 to D1, FF to DF). The pair shows where the lists ignore case and where they
// don't.
const Text kVASYA = "\xC2\xC0\xD1\xDF";
// The first two bytes of kVasya, so a prefix of that spelling but not of kVASYA, whose second byte
// is C0.
const Text kVa = "\xC2\xE0";

class ListsTest : public ShownMainWindowTest {
protected:
    // A file that can't be opened reads as "<missing>", so a comparison tells it apart from an
    // empty one.
    Text ReadFile(const char* name) {
        QFile f(m_dir.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
    }
    // A failed ASSERT leaves only this helper, not the calling test. The bytes are on disk on
    // return because the destructor of `f` closes the file.
    void WriteFile(const char* name, const Text& bytes) {
        QFile f(m_dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // Typed as key presses that carry their text (QTest spells only ASCII keys).
    void Type(const Text& bytes) {
        for (const QChar c : Cp1251::ToUnicode(bytes)) {
            // The editor gets the character from the event's text, so key code 0 is enough for
            // letters and dots; the space alone carries its real key code. sendEvent delivers at
            // once, so the text and the pop-up can be checked right after the call.
            QKeyEvent press(QEvent::KeyPress, c == u' ' ? Qt::Key_Space : 0, Qt::NoModifier,
                            QString(c));
            QApplication::sendEvent(memo, &press);
        }
    }
};

TEST_F(ListsTest, TheContextMenuAddsToTheListsAndRefusesAKnownNickname) {
    QMenu* menu = form->PopupMenu1;
    auto entry = [menu](const char* name) { return menu->findChild<QAction*>(name); };
    QStringList captions;
    for (QAction* a : menu->actions())
        captions << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(
        captions,
        QStringList({"добавить в шаблоны", "добавить в список ников", "-", "копировать",
                     "вставить из буфера обмена", "выделить все", "вырезать", "-", "очистить поле",
                     "-", "показать спец. символы", "отменить действие", "вернуть действие", "-"}));
    memo->Model().SetText(kVasya);
    // The entries are enabled or disabled when the menu is about to show. Emitting the signal runs
    // that update without opening the menu.
    emit menu->aboutToShow();
    EXPECT_FALSE(entry("N1")->isEnabled());
    EXPECT_FALSE(entry("N2")->isEnabled());
    memo->Model().SelectAll();
    emit menu->aboutToShow();
    EXPECT_TRUE(entry("N1")->isEnabled());
    entry("N1")->trigger();
    entry("N1")->trigger(); // the same template twice is allowed
    // The first start's blank placeholder gives way to the first real template.
    EXPECT_EQ(form->Lists().Entries(QuickListStore::Kind::Templates),
              (std::vector<Text>{kVasya, kVasya}));
    EXPECT_EQ(ReadFile("patterns.txt"), kVasya + "\r\n" + kVasya + "\r\n");
    form->Lists().Set(QuickListStore::Kind::Nicknames, {kVASYA});
    // The selection is still kVasya while the list holds kVASYA: nicknames are compared without
    // regard to case, and the message quotes the selected spelling, not the stored one.
    entry("N2")->trigger();
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].text, Cp1251::ToUnicode(kVasya) + " уже есть в базе");
    EXPECT_EQ(form->Lists().Entries(QuickListStore::Kind::Nicknames), std::vector<Text>{kVASYA});
    EXPECT_TRUE(m_sound.played.isEmpty());
}

TEST_F(ListsTest, ClearingSwitchingAndTheUndoEntries) {
    QMenu* menu = form->PopupMenu1;
    auto entry = [menu](const char* name) { return menu->findChild<QAction*>(name); };
    memo->Model().SetText("one\r\ntwo");
    form->Action(Command::Action24)->trigger(); // read-only: clearing still works
    entry("N8")->trigger();
    EXPECT_EQ(memo->Model().GetText(), "");
    // Undo does nothing while the editor is read-only, so the switch has to go back before the
    // next step. Its own cue is then cleared, leaving only "BACK" to compare.
    form->Action(Command::Action24)->trigger();
    m_sound.played.clear();
    entry("N12")->trigger(); // "вернуть действие" undoes too
    EXPECT_EQ(memo->Model().GetText(), "one\r\ntwo");
    EXPECT_EQ(m_sound.played, QStringList{"BACK"});
    // The two switches of the special-character view keep both captions in step.
    form->Action(Command::Action_ExSymbols)->trigger();
    EXPECT_EQ(entry("N10")->text(), "скрыть спец. символы");
    // Action_ExSymbols turned the view on and this entry turns it off, which shows that both act
    // on one state instead of each keeping its own.
    entry("N10")->trigger();
    EXPECT_FALSE(memo->Model().HasOption(eoShowSpecialChars));
    EXPECT_EQ(form->Action(Command::Action_ExSymbols)->text(), "показать спец. символы");
    EXPECT_EQ(entry("N10")->text(), "показать спец. символы");
    // The entries run commands, and follow whether those can run.
    form->Action(Command::Action52)->setEnabled(false);
    EXPECT_FALSE(entry("dcnfdbnm1")->isEnabled());
    form->Action(Command::Action52)->setEnabled(true);
    EXPECT_TRUE(entry("dcnfdbnm1")->isEnabled());
}

// The pop-up works on the word before the caret: in "hi Ва" only "Ва" is matched and replaced, and
// "hi " stays. The chosen nickname goes in between percent signs.
TEST_F(ListsTest, ShiftSpaceCompletesANicknameAsAProfileLink) {
    form->Lists().Set(QuickListStore::Kind::Nicknames, {kVasya, kVASYA, "Bob"});
    Type("hi " + kVa);
    QTest::keyClick(memo, Qt::Key_Space, Qt::ShiftModifier);
    CompletionPopup* popup = form->SynCompletionProposal1;
    ASSERT_TRUE(popup->isVisible());
    // Shown() holds indexes into the stored list, not texts. Only entry 0 begins with the typed
    // bytes; kVASYA differs in case and "Bob" does not match, so completion is case-sensitive here
    // although adding a nickname is not.
    EXPECT_EQ(popup->Shown(), std::vector<int>{0});
    EXPECT_GE(popup->height(), 15 * popup->List()->sizeHintForRow(0));
    EXPECT_EQ(popup->width(), 260);
    EXPECT_TRUE(memo->hasFocus()) << "the editor keeps the keyboard";
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(memo->Model().GetText(), "hi %" + kVasya + "%");
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->Model().GetText(), "hi " + kVa) << "choosing was one step";
    // With a selection the list still opens, at the caret; the selected text stays.
    memo->Model().Select({0, 0}, {0, 5});
    // The selection covers the whole five-character line, yet only the two characters before the
    // caret are replaced. Had the selection been overwritten, "hi " would be gone.
    QTest::keyClick(memo, Qt::Key_Space, Qt::ShiftModifier);
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->Model().GetText(), "hi %" + kVasya + "%");
}

// Unlike nicknames, templates are inserted as they are, without percent signs. A closing bracket
// ends a word, so after "[b]" there is nothing to filter by, though two of the templates begin
// with exactly that text.
TEST_F(ListsTest, AltSpaceOffersTemplatesAndTypingNarrowsThem) {
    form->Lists().Set(QuickListStore::Kind::Templates, {"[b]bold[/b]", "[b]big", "[i]x"});
    Type("[b]");
    QTest::keyClick(memo, Qt::Key_Space, Qt::AltModifier);
    CompletionPopup* popup = form->SynCompletionProposal2;
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->Shown().size(), 3u) << "the word after \"]\" is empty: everything shows";
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(memo->Model().GetText(), "[b]");
    // A word narrows the list as it is typed; no match closes it.
    memo->Model().SetText("");
    Type("q");
    QTest::keyClick(memo, Qt::Key_Space, Qt::AltModifier);
    EXPECT_FALSE(popup->isVisible()) << "no template begins with q";
    memo->Model().SetText("");
    QTest::keyClick(memo, Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(popup->Shown().size(), 3u);
    // The highlight starts at entry 0, so one Down gives 1 and the next step reaches 2, the last
    // of three. Tab then chooses it just as Return does.
    QTest::keyClick(memo, Qt::Key_Down);
    EXPECT_EQ(popup->Highlighted(), 1);
    QTest::keyClick(memo, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(popup->Highlighted(), 2);
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(memo->Model().GetText(), "[i]x");
}

TEST_F(ListsTest, AnEndOfWordCharacterChoosesAndADotOpensAgain) {
    form->Lists().Set(QuickListStore::Kind::Nicknames, {"alpha", "beta"});
    Type("al");
    QTest::keyClick(memo, Qt::Key_Space, Qt::ShiftModifier);
    ASSERT_TRUE(form->SynCompletionProposal1->isVisible());
    // One key does three things: it chooses "alpha", types the dot after the closing percent sign
    // and opens the list again for the word that starts there.
    Type(".");
    EXPECT_EQ(memo->Model().GetText(), "%alpha%.");
    EXPECT_TRUE(form->SynCompletionProposal1->isVisible()) << "a typed dot opens the list again";
    Type("b");
    EXPECT_EQ(form->SynCompletionProposal1->Shown(), std::vector<int>{1});
    // The space chooses "beta" (index 1) and is typed too, but unlike the dot it leaves the list
    // closed. The next dot therefore finds no open list and must not open one.
    Type(" ");
    EXPECT_EQ(memo->Model().GetText(), "%alpha%.%beta% ");
    // Without an open list a dot is ordinary typing.
    Type(".");
    EXPECT_FALSE(form->SynCompletionProposal1->isVisible());
}

TEST_F(ListsTest, TheTemplatesAlsoOpenFromTheirMenuAndASecondKey) {
    form->Lists().Set(QuickListStore::Kind::Templates, {"[b]bold[/b]", "[i]x"});
    form->Lists().Set(QuickListStore::Kind::Nicknames, {"alpha"});
    // Ctrl+Shift+Space, which no desktop takes.
    QTest::keyClick(memo, Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(form->SynCompletionProposal2->isVisible());
    EXPECT_EQ(form->SynCompletionProposal2->Shown().size(), 2u);
    QTest::keyClick(memo, Qt::Key_Escape);
    // The "Шаблоны" menu holds both pop-ups, after the templates window.
    QMenu* templates = form->findChild<QMenuBar*>()->actions()[4]->menu();
    QStringList entries;
    for (QAction* a : templates->actions())
        entries << (a->isSeparator() ? "-" : a->text());
    // The keys are part of the caption, after a tab character, which a Qt menu draws in its
    // shortcut column.
    EXPECT_EQ(entries, QStringList({"шаблоны быстрой вставки", "-",
                                    "вставить шаблон\tCtrl+Shift+Space, Alt+Space",
                                    "вставить ник\tShift+Space"}));
    // Separators count as actions, so index 3 is the nickname entry. Focus is checked afterwards
    // because the list is steered by keys that the editor receives.
    templates->actions()[3]->trigger();
    EXPECT_TRUE(form->SynCompletionProposal1->isVisible());
    EXPECT_TRUE(memo->hasFocus());
}

TEST_F(ListsTest, NoPopUpWhileReadOnlyOrWithNothingToOffer) {
    form->Lists().Set(QuickListStore::Kind::Nicknames, {"alpha"});
    form->Action(Command::Action24)->trigger();
    QTest::keyClick(memo, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_FALSE(form->SynCompletionProposal1->isVisible());
    EXPECT_EQ(memo->Model().GetText(), "") << "read-only: nothing typed";
    form->Action(Command::Action24)->trigger();
    // Nothing to offer: Shift+Space types its space, as a player typing in capitals expects.
    Type("ZZ");
    m_sound.played.clear();
    // No nickname begins with "ZZ", so the key falls through to the editor as a space. The sounds
    // were cleared just before, which makes the first recorded cue the one of this key.
    QTest::keyClick(memo, Qt::Key_Space, Qt::ShiftModifier);
    Type("YY");
    EXPECT_FALSE(form->SynCompletionProposal1->isVisible());
    EXPECT_EQ(memo->Model().GetText(), "ZZ YY");
    EXPECT_EQ(m_sound.played.first(), "SELECT1") << "typed as any key";
    memo->Model().SetText("");
    form->Lists().Set(QuickListStore::Kind::Nicknames, {});
    QTest::keyClick(memo, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(memo->Model().GetText(), " ") << "an empty list offers nothing either";
    // Alt+Space types nothing when nothing is offered.
    form->Lists().Set(QuickListStore::Kind::Templates, {});
    memo->Model().SetText("");
    QTest::keyClick(memo, Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(memo->Model().GetText(), "");
    form->Lists().Set(QuickListStore::Kind::Nicknames, {"alpha"});
    // A hundred thousand entries filter as the player types.
    std::vector<Text> many;
    for (int i = 0; i < 100000; ++i)
        many.push_back("name" + std::to_string(i));
    form->Lists().Set(QuickListStore::Kind::Nicknames, many);
    memo->Model().SetText("");
    Type("name9999");
    QTest::keyClick(memo, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(form->SynCompletionProposal1->Shown().size(), 11u); // 9999 and 99990 to 99999
}

TEST_F(ListsTest, TheTemplatesWindowManagesBothListsAndTheirFiles) {
    // The window has the main window as its Qt parent but lives on the stack. It is destroyed at
    // the end of the test body, before the fixture releases `form`, so the parent never deletes
    // it.
    TForm_Pattern window(form.get(), m_clock,
                         PatternWindowServices{form->Lists(), m_dialogs, m_clipboard,
                                               [this] { return form->RunSaveSettings(); },
                                               [this] { form->RunLoadSettings(); },
                                               [](int) { return QIcon(); }, QPixmap()});
    // This replaces the registration made by Make(), so the settings window has to be passed again
    // to stay known to the main window.
    form->SetWindows(nullptr, &window, nullptr, m_settingsWindow.data());
    WriteFile("nicknames.txt", kVASYA + "\r\n");
    form->RunLoadSettings();
    m_dialogs.inputAnswers = {"edited"};
    // Must be queued before the action below is triggered: that call blocks in the window's modal
    // loop, and these steps run inside it.
    WhenModalRuns(&window, [&] {
        EXPECT_EQ(window.size(), QSize(455, 427));
        EXPECT_EQ(window.ComboBox1->currentIndex(), 0);
        EXPECT_EQ(window.Label_CountRecord->text(), "шаблонов: 0") << "patterns.txt is missing";
        // The nicknames: «Вася» is refused, «ВАСЯ» selected.
        window.ComboBox1->setCurrentIndex(1);
        window.ComboBox1Change();
        window.Edit1->setText(Cp1251::ToUnicode(kVasya));
        window.SpeedButton1->click();
        // A refused entry leads to the one it clashes with: row 0, the stored kVASYA, gets
        // selected while the edit field keeps what was typed.
        EXPECT_EQ(window.ListBox1->currentRow(), 0);
        EXPECT_EQ(window.Edit1->text(), Cp1251::ToUnicode(kVasya));
        // Added entries go to the file at once and to the main window's list.
        for (const char* name : {"b", "A", "a", "B", "c"}) {
            window.Edit1->setText(name);
            window.SpeedButton1->click();
        }
        // One entry came from the file, and "b", "A" and "c" were accepted, which makes 4; "a"
        // clashes with "A" and "B" with "b". The label says "шаблонов" for nicknames as well.
        EXPECT_EQ(window.Label_CountRecord->text(), "шаблонов: 4") << "a and B were refused";
        // Remove repeats (none left to remove, but sorted), delete with the question, edit.
        window.findChild<QAction*>("N4")->trigger();
        EXPECT_EQ(window.Rows(), (std::vector<Text>{"A", "b", "c", kVASYA}));
        // In the sorted rows, 1 is "b", which is deleted after the question. Row 0 is then "A",
        // and the double click replaces it with the prepared answer "edited", leaving "edited",
        // "c" and kVASYA.
        window.ListBox1->setCurrentRow(1);
        window.SpeedButton2->click();
        window.ListBox1->setCurrentRow(0);
        window.ListBox1DblClick();
        window.SpeedButton3->click();
        // The clock is manual, so time has to be moved here for the closing window to finish;
        // until the modal loop ends, the trigger below does not return.
        m_clock.RunUntilIdle();
    });
    form->Action(Command::Action18)->trigger();
    EXPECT_EQ(ReadFile("nicknames.txt"), "edited\r\nc\r\n" + kVASYA + "\r\n");
    EXPECT_EQ(form->Lists().Entries(QuickListStore::Kind::Nicknames),
              (std::vector<Text>{"edited", "c", kVASYA}));
    ASSERT_EQ(m_dialogs.shown.size(), 5u);
    EXPECT_EQ(m_dialogs.shown[0].text, Cp1251::ToUnicode(kVasya) + " уже есть в базе");
    EXPECT_EQ(m_dialogs.shown[1].text, "a уже есть в базе");
    EXPECT_EQ(m_dialogs.shown[2].text, "B уже есть в базе");
    EXPECT_EQ(m_dialogs.shown[3].text, "Было удалено: 0 дубликатов шаблонов");
    EXPECT_EQ(m_dialogs.shown[4].text, "Удалить шаблон \"b\"?");
    EXPECT_EQ(m_dialogs.shown[4].buttons, DialogButtons::YesNo);
    // Text prompts are recorded apart from message boxes, so the edit adds nothing to the five
    // boxes counted above.
    EXPECT_EQ(m_dialogs.queries, QStringList{""});
    EXPECT_EQ(m_sound.played.first(), "SHHOWW");
    EXPECT_EQ(m_sound.played.last(), "SHHOWW");
}

TEST(TemplatesWindowRules, RemovingRepeatsFromTheExample) {
    QTemporaryDir dir;
    FakeDialogs dialogs;
    FakeClipboard clipboard;
    QuickListStore lists{ParametersFolder(dir.path())};
    // Declared before `window`, so the child window is destroyed first and its parent does not
    // delete an object on the stack.
    QWidget main;
    AnimationClock clock(AnimationClock::Mode::Manual);
    TForm_Pattern window(
        &main, clock,
        PatternWindowServices{
            lists, dialogs, clipboard, {}, {}, [](int) { return QIcon(); }, QPixmap()});
    QFile f(dir.filePath("patterns.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("b\r\nA\r\na\r\nB\r\nc\r\n");
    // `f` lives to the end of the test, so it is closed by hand: the bytes must be on disk before
    // ChooseTemplates reads them.
    f.close();
    window.ChooseTemplates();
    window.N4Click();
    // From b, A, a, B, c the first spelling of each repeat stays: "a" goes because of "A", and "B"
    // because of "b". That is 2 removed, and the three left are sorted.
    EXPECT_EQ(window.Rows(), (std::vector<Text>{"A", "b", "c"}));
    EXPECT_EQ(lists.Entries(QuickListStore::Kind::Templates), (std::vector<Text>{"A", "b", "c"}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Было удалено: 2 дубликатов шаблонов");
    // Copying the chosen entry.
    window.ListBox1->setCurrentRow(2);
    window.N5Click();
    EXPECT_EQ(clipboard.content, Text("c"));
}

} // namespace
