#include "MainWindowFixture.h"
#include "app/ImageList.h"
#include "app/MainHeader.h"
#include "app/SettingsKeys.h"
#include "app/Unit1.h"
#include "app/Unit8.h"
#include "editor/EditorView.h"
#include "lists/Unit5.h"
#include "platform/IniFile.h"
#include "platform/SharpPicture.h"
#include <QMenu>

#include "app/CommandContext.h"
#include "features/count/CountSettings.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using namespace SettingsKeys;

TEST_F(MainWindowTest, StartsWithRunAndLoadsTheSettingsOnCreateShowAndAfterTheFade) {
    Ini().WriteInteger(kWindowSection, kWindowLeft, 40);
    Ini().WriteInteger(kWindowSection, kWindowTop, 50);
    Ini().WriteInteger(kFontSection, kFontSize, 11);
    auto form = Make();
    EXPECT_FALSE(form->TerminationRequested());
    EXPECT_EQ(m_sound.played, QStringList{"RUN"});
    EXPECT_EQ(form->pos(), QPoint(40, 50));
    EXPECT_EQ(form->Settings().Get(DesignSettings::kSize), 11);
    EXPECT_EQ(form->Palette().Lines().size(), 2u);
    EXPECT_EQ(form->size(), QSize(753, 536));
    // Showing loads again; so does the end of the fade-in.
    Ini().WriteInteger(kFontSection, kFontSize, 12);
    form->show();
    EXPECT_EQ(form->Settings().Get(DesignSettings::kSize), 12);
    EXPECT_EQ(form->Opacity(), 0);
    EXPECT_EQ(form->Timer1.interval(), 1);
    Ini().WriteInteger(kFontSection, kFontSize, 14);
    m_clock.Advance(84 * 15);
    EXPECT_EQ(form->Opacity(), 252) << "85 steps of 3";
    EXPECT_EQ(form->Settings().Get(DesignSettings::kSize), 12);
    m_clock.Advance(15);
    EXPECT_EQ(form->Opacity(), 255);
    EXPECT_TRUE(form->Timer1.isActive());
    m_clock.Advance(15);
    EXPECT_FALSE(form->Timer1.isActive());
    EXPECT_EQ(form->Settings().Get(DesignSettings::kSize), 14);
    EXPECT_EQ(form->Memo1->FontPoints(), 14);
    EXPECT_EQ(m_sound.played, QStringList{"RUN"}); // loading plays nothing
}

// A position stored for a larger screen: the window comes onto this one, whole, and the file
// keeps the position for the screen it was meant for.
TEST_F(MainWindowTest, AStoredPositionOffTheScreenIsBroughtOntoIt) {
    Ini().WriteInteger(kWindowSection, kWindowLeft, 5000);
    Ini().WriteInteger(kWindowSection, kWindowTop, -300);
    auto form = Make();
    FadeIn(*form);
    const QRect room = form->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(form->geometry()))
        << form->x() << "," << form->y() << " on " << room.width() << "x" << room.height();
    EXPECT_EQ(Ini().ReadInteger(kWindowSection, kWindowLeft, 0), 5000);
    EXPECT_EQ(Ini().ReadInteger(kWindowSection, kWindowTop, 0), -300);
    ASSERT_TRUE(form->RunSaveSettings());
    EXPECT_EQ(Ini().ReadInteger(kWindowSection, kWindowLeft, 0), 5000) << "a save keeps it too";
}

TEST_F(MainWindowTest, DefaultsWithoutASettingsFile) {
    auto form = Make();
    EXPECT_EQ(form->pos(), QPoint(376, 268));
    form->show();
    const SettingsStore& v = form->Settings();
    EXPECT_EQ(v.Get(DesignSettings::kFont), "Courier New");
    EXPECT_EQ(v.Get(DesignSettings::kSize), 10);
    EXPECT_EQ(v.Get(DesignSettings::kColor), 0);
    EXPECT_TRUE(v.Get(DesignSettings::kSound));
    EXPECT_TRUE(v.Get(DesignSettings::kConfirmClose));
    // One empty template at the first start, no nickname.
    EXPECT_EQ(form->Lists().Entries(QuickListStore::Kind::Templates), std::vector<Text>{""});
    EXPECT_EQ(form->Lists().Entries(QuickListStore::Kind::Nicknames), std::vector<Text>{});
}

TEST_F(MainWindowTest, AStoredFontThatIsNotInstalledShowsItsNameAndIsKept) {
    Ini().WriteString(kFontSection, kFontName, "No Such Font At All");
    auto form = Make();
    auto* box = form->findChild<QComboBox*>("FontComboBox2");
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(box->placeholderText(), "No Such Font At All");
    EXPECT_TRUE(QFontInfo(form->Memo1->EditorFont()).fixedPitch()) << "a monospaced stand-in";
    // Saving other settings keeps the stored name until the player chooses a font.
    ASSERT_TRUE(form->RunSaveSettings());
    EXPECT_EQ(Ini().ReadString(kFontSection, kFontName, ""), "No Such Font At All");
}

TEST_F(MainWindowTest, TheFontBoxTakesNoTypingAndNoStrayWheel) {
    auto form = Make();
    FadeIn(*form);
    auto* box = form->findChild<QComboBox*>("FontComboBox2");
    EXPECT_FALSE(box->isEditable());
    const int before = box->currentIndex();
    QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    EXPECT_EQ(box->currentIndex(), before);
    EXPECT_TRUE(m_dialogs.errors.isEmpty());
    // Typing into it selects no made-up name: only entries can be chosen.
    box->setFocus();
    QTest::keyClicks(box, "zzzz");
    EXPECT_GE(box->currentIndex(), 0);
    EXPECT_EQ(box->findText(box->currentText()), box->currentIndex());
}

TEST_F(MainWindowTest, AnUnwritableSettingsFileIsReportedOnceWhenTheWindowIsUp) {
    Ini().WriteInteger(kFontSection, kFontSize, 12);
    QFile::setPermissions(m_dir.filePath("parameters.ini"), QFileDevice::ReadOwner);
    auto form = Make();
    form->show();
    EXPECT_TRUE(m_dialogs.errors.isEmpty()) << "nothing before and over the window";
    FadeIn(*form);
    // Creation, showing and the end of the fade-in each place the window and stop there; the
    // one message names the file and says why, after the fade-in.
    ASSERT_EQ(m_dialogs.errors.size(), 1);
    EXPECT_EQ(m_dialogs.errors[0], "Unable to write to " + m_dir.filePath("parameters.ini") +
                                       "\nПричина: файл только для чтения.");
    EXPECT_EQ(form->Settings().Get(DesignSettings::kSize), 12)
        << "what came before the failure is done";
    // Once the window is up, a failing handler reports at once, each time.
    form->RunSaveSettings();
    EXPECT_EQ(m_dialogs.errors.size(), 2);
}

TEST_F(MainWindowTest, EveryToolbarButtonSaysInRussianWhatItDoesAndItsKey) {
    auto form = Make();
    FadeIn(*form);
    const std::pair<const char*, const char*> hints[] = {
        {"tbBold", "Жирный — F5"},
        {"tbItalic", "Курсив — F6"},
        {"tbUnderline", "Подчёркнутый — F7"},
        {"ToolButton3", "Замена — Ctrl+R"},
        {"ToolButton5", "Смайлы — F4"},
        {"ToolButton1", "Чередование цветов"},
        {"ToolButton37", "Вырезать — Ctrl+X"},
    };
    for (const auto& [name, hint] : hints) {
        SCOPED_TRACE(name);
        auto* button = form->findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr);
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &help);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(hint));
    }
    // Every button of the toolbar has one, not the caption the toolkit would make up.
    for (const ToolbarSlot& slot : Commands::Toolbar())
        if (slot.kind == ToolbarSlot::Button || slot.kind == ToolbarSlot::DropDownButton) {
            EXPECT_FALSE(Commands::Row(slot.command).hint.empty()) << slot.object;
        }
    EXPECT_EQ(form->findChild<QWidget*>("ComboBoxColor")->toolTip(),
              "Цвет выделенного — Ctrl+Space");
}

TEST_F(MainWindowTest, BeforeTheSettingsWindowExistsItsOptionsAreSavedAsStored) {
    Ini().WriteBool(kSoundSection, kSoundEffects, false);
    Ini().WriteBool(kCloseSection, kCloseConfirmation, false);
    TForm1 form(Services()); // no settings window yet
    ASSERT_TRUE(form.RunSaveSettings());
    EXPECT_FALSE(Ini().ReadBool(kSoundSection, kSoundEffects, true));
    EXPECT_FALSE(Ini().ReadBool(kCloseSection, kCloseConfirmation, true));
}

TEST_F(MainWindowTest, TheEditorLeavesExactlyTheWindowsKeysAlone) {
    auto form = Make();
    // The editor leaves exactly the window's keys alone: the commands' and the pop-ups'.
    const QList<QKeySequence> reserved = form->Memo1->ReservedKeys();
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_F4), QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R),
          QKeySequence(Qt::CTRL | Qt::Key_Space), QKeySequence(Qt::CTRL | Qt::Key_Delete),
          QKeySequence(Qt::SHIFT | Qt::Key_Space), QKeySequence(Qt::ALT | Qt::Key_Space)})
        EXPECT_TRUE(reserved.contains(key)) << key.toString().toStdString();
    EXPECT_FALSE(reserved.contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
}

TEST_F(MainWindowTest, TheEditorHasTheKeyboardAndTheWindowKeysStillWork) {
    auto form = Make();
    FadeIn(*form);
    form->activateWindow();
    QTRY_VERIFY(form->Memo1->hasFocus());
    // Typing right after the start writes into the text.
    ASSERT_EQ(QApplication::focusWidget(), form->Memo1);
    QTest::keyClicks(QApplication::focusWidget(), "hi");
    EXPECT_EQ(form->Memo1->Model().GetText(), "hi");
    // A window key pressed in the editor reaches its action (Ctrl+Delete: the caret's line
    // goes), not the editor's own Delete.
    int fired = 0;
    QObject::connect(form->Action(Command::Action28), &QAction::triggered, [&] { ++fired; });
    QTest::keyClick(form->Memo1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(form->Memo1->Model().GetText(), "");
    // After the font controls the keyboard is back in the editor.
    form->findChild<QComboBox*>("FontComboBox2")->setFocus();
    form->findChild<QWidget*>("UpDown1")->findChildren<QToolButton*>().at(0)->click();
    EXPECT_TRUE(form->Memo1->hasFocus());
}

TEST_F(MainWindowTest, ASecondInstanceEndsSilently) {
    auto first = Make();
    m_sound.played.clear();
    TForm1 second(Services());
    EXPECT_TRUE(second.TerminationRequested());
    EXPECT_TRUE(m_sound.played.isEmpty());
    EXPECT_TRUE(m_dialogs.shown.empty());
    first.reset(); // once the first has ended, a start succeeds
    TForm1 third(Services());
    EXPECT_FALSE(third.TerminationRequested());
}

TEST_F(MainWindowTest, MissingPreviewColorsShowsTheErrorAndSkipsTheRestOfCreation) {
    QFile::remove(m_dir.filePath("preview colors.txt"));
    Ini().WriteInteger(kFontSection, kFontSize, 16);
    Ini().WriteBool(CountSettings::kSection, CountSettings::kChat.row.key, true);
    auto form = Make();
    // The shipped colours are put back and drawn, and every feature of our own starts.
    QFile shipped(ORNIVO_SOURCE_DIR "/resources/parameters/preview colors.txt");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QFile restored(m_dir.filePath("preview colors.txt"));
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_EQ(restored.readAll(), shipped.readAll());
    EXPECT_EQ(form->Palette().Lines().size(), 129u);
    EXPECT_TRUE(form->Action(Command::ChatLimit)->isChecked());
    EXPECT_TRUE(Named(*form, "ActionTagMarks")->isChecked());
    EXPECT_TRUE(m_sound.played.isEmpty());
    EXPECT_EQ(form->Settings().Get(DesignSettings::kSize), 10); // creation's load did not run
    form->show();                                               // showing still loads
    EXPECT_EQ(form->Settings().Get(DesignSettings::kSize), 16);
    FadeIn(*form); // the error box comes once the window is up
    ASSERT_EQ(m_dialogs.errors.size(), 1);
    EXPECT_EQ(m_dialogs.errors[0], "Не удалось открыть файл «" +
                                       m_dir.filePath("preview colors.txt") +
                                       "»: нет такого файла или папки.");
}

TEST_F(MainWindowTest, EveryCommandExistsAndOnlyThoseWithHandlersAreEnabled) {
    auto form = Make();
    struct Case {
        Command command;
        const char* name;
        const char* category;
        const char* caption;
        QKeySequence shortcut;
        bool enabled;
    };
    const Case cases[] = {
        {Command::Action1, "Action1", "Файл", "создать новый", {}, false},
        {Command::Action2, "Action2", "Файл", "открыть файл | полная загрузка", {}, true},
        {Command::Action9, "Action9", "Правка", "отменить действие", {}, true},
        {Command::Action10, "Action10", "Правка", "вернуть данные", {}, true},
        {Command::Action24, "Action24", "Правка", "Запретить редактирование", {}, true},
        {Command::Action26,
         "Action26",
         "Количество символов",
         " для топика на форуме - 4096",
         {},
         true},
        {Command::Action59, "Action59", "&регистр", "как в предложениях", {}, false},
        {Command::Action_ExSymbols, "Action_ExSymbols", "Вид", "показать спец. символы", {}, true},
        {Command::ActionFormatBold, "ActionFormatBold", "Hot Keys", "FormatBold",
         QKeySequence(Qt::Key_F5), true},
        {Command::Action27, "Action27", "Hot Keys", "заливка цветом",
         QKeySequence(Qt::CTRL | Qt::Key_Space), true},
        {Command::ActionReplace, "ActionReplace", "Hot Keys", "Замена",
         QKeySequence(Qt::CTRL | Qt::Key_R), true},
        {Command::ActionSmile, "ActionSmile", "Hot Keys", "Смайлы", QKeySequence(Qt::Key_F4), true},
        {Command::Action28, "Action28", "Hot Keys", "удалить строку",
         QKeySequence(Qt::CTRL | Qt::Key_Delete), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* a = form->Action(c.command);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->objectName(), c.name);
        EXPECT_EQ(a->property("category").toString(), QString::fromUtf8(c.category));
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(a->shortcut(), c.shortcut);
        EXPECT_EQ(a->isEnabled(), c.enabled);
    }
    // Every row makes its action under its design name, enabled exactly when it has a handler.
    for (const CommandRow& row : Commands::Rows()) {
        QAction* a = form->Action(row.id);
        ASSERT_NE(a, nullptr) << row.name;
        EXPECT_EQ(a->objectName().toStdString(), row.name);
        EXPECT_EQ(a->isCheckable(), row.checkedWhen != nullptr) << row.name;
        EXPECT_EQ(form->actions().count(a), 1) << row.name;
    }
}

// Every entry's enabled state and check mark are its row's, whatever changed the state they
// read: a selection made in the editor, the read-only switch, a stored setting, a feature.
TEST_F(MainWindowTest, EveryEntryShowsTheStateItsRowReads) {
    auto form = Make();
    FadeIn(*form);
    const CommandContext& context = form->Context();
    auto agree = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const CommandRow& row : Commands::Rows()) {
            const QAction* a = form->Action(row.id);
            EXPECT_EQ(a->isEnabled(),
                      row.handler != nullptr && (!row.enabledWhen || row.enabledWhen(context)))
                << row.name;
            if (row.checkedWhen) {
                EXPECT_EQ(a->isChecked(), row.checkedWhen(context)) << row.name;
            }
        }
    };
    agree("at start");
    EXPECT_FALSE(form->Action(Command::AddToTemplates)->isEnabled()) << "nothing selected";
    form->Memo1->Model().SetText("one two");
    QTest::keyClick(form->Memo1, Qt::Key_End, Qt::ShiftModifier);
    agree("a selection by keys");
    EXPECT_TRUE(form->Action(Command::AddToNicknames)->isEnabled());
    Trigger(*form, Command::ReadOnly);
    agree("read-only");
    EXPECT_TRUE(form->Action(Command::ReadOnly)->isChecked());
    form->Settings().Set(CountSettings::kChat, true);
    agree("a limit stored elsewhere");
    EXPECT_TRUE(form->Action(Command::ChatLimit)->isChecked());
    Named(*form, "ActionTagMarks")->trigger();
    EXPECT_FALSE(Named(*form, "ActionTagMarks")->isChecked());
    EXPECT_FALSE(Named(*form, "ActionNextTagProblem")->isEnabled());
    Named(*form, "ActionPreview")->trigger();
    EXPECT_TRUE(Named(*form, "ActionPreview")->isChecked());
    Preview(*form).close(); // by its own frame
    EXPECT_FALSE(Named(*form, "ActionPreview")->isChecked());
    form->Memo1->Model().MoveCaret({0, 0}, false);
    agree("the selection gone");
}

TEST_F(MainWindowTest, MenuBarAsDesigned) {
    auto form = Make();
    auto* bar = form->findChild<QMenuBar*>("ActionMainMenuBar1");
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    EXPECT_EQ(titles,
              QStringList({"Файл", "Правка", "Вид", "Текст", "Шаблоны", "Настройки", "Справка"}));
    auto entries = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            out << (a->isSeparator() ? "-" : a->text());
        return out;
    };
    const auto menus = bar->actions();
    EXPECT_EQ(entries(menus[0]->menu()),
              QStringList({"создать новый", "-", "открыть файл | полная загрузка", "-",
                           "сохранить в файл как...", "-", "восстановить текст прошлого запуска"}));
    EXPECT_EQ(entries(menus[1]->menu()),
              QStringList({"отменить действие", "вернуть данные", "копировать", "вставить",
                           "вырезать", "выделить все", "&регистр", "-", "Копировать для игры"}));
    QMenu* view = menus[2]->menu();
    EXPECT_EQ(entries(view),
              QStringList({"показать спец. символы", "количество символов", "предпросмотр",
                           "проверка орфографии", "подсветка тегов"}));
    EXPECT_TRUE(view->actions()[2]->isCheckable());
    EXPECT_TRUE(view->actions()[4]->isCheckable());
    const QStringList text = entries(menus[3]->menu());
    EXPECT_EQ(text.mid(text.size() - 4),
              QStringList({"следующая ошибка в тегах", "-", "разбить на сообщения",
                           "копировать следующую часть"}));
    EXPECT_EQ(menus[3]->menu()->actions()[text.size() - 4]->shortcut(), QKeySequence(Qt::Key_F9));
    QMenu* limits = view->actions()[1]->menu();
    EXPECT_EQ(entries(limits),
              QStringList({"без ограничений", "-", "для подарка - &201",
                           " для топика на форуме - &4096", "для смс в чате - 4&51"}));
    EXPECT_EQ(entries(menus[6]->menu()), QStringList({"О программе"}));
    // An entry shown under its own caption toggles its action's check mark, and follows it.
    QAction* gift = limits->actions()[2];
    gift->trigger();
    EXPECT_TRUE(form->Action(Command::Action23)->isChecked());
    EXPECT_TRUE(gift->isChecked());
    form->Action(Command::Action23)->trigger();
    EXPECT_FALSE(gift->isChecked());
}

TEST_F(MainWindowTest, UndoCommandsPlayBackAlwaysAndReadOnlyBlocksTheUser) {
    auto form = Make();
    EditorView* memo = form->Memo1;
    m_sound.played.clear();
    QTest::keyClicks(memo, "abc");
    EXPECT_EQ(m_sound.played, QStringList({"SELECT1", "SELECT1", "SELECT1"}));
    m_sound.played.clear();
    Trigger(*form, Command::Action10); // "вернуть данные" undoes as well
    EXPECT_EQ(memo->Model().GetText(), "");
    Trigger(*form, Command::Action9); // nothing left: the cue plays all the same
    EXPECT_EQ(m_sound.played, QStringList({"BACK", "BACK"}));

    memo->Model().SetText("text");
    m_sound.played.clear();
    Trigger(*form, Command::Action24);
    EXPECT_TRUE(memo->Model().ReadOnly());
    EXPECT_TRUE(form->Action(Command::Action24)->isChecked());
    EXPECT_EQ(form->Action(Command::Action24)->icon().cacheKey(),
              ImageList::Picture(140).cacheKey());
    m_clipboard.content = Text("pasted");
    QTest::keyClicks(memo, "x");
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    Trigger(*form, Command::Action52);
    EXPECT_EQ(memo->Model().GetText(), "text");
    memo->Model().SelectAll();
    memo->Model().SetSelText("[b]text[/b]"); // commands still write
    EXPECT_EQ(memo->Model().GetText(), "[b]text[/b]");
    Trigger(*form, Command::Action9);
    EXPECT_EQ(memo->Model().GetText(), "[b]text[/b]");
    Trigger(*form, Command::Action24);
    EXPECT_FALSE(memo->Model().ReadOnly());
    EXPECT_EQ(form->Action(Command::Action24)->icon().cacheKey(),
              ImageList::Picture(141).cacheKey());
    EXPECT_EQ(m_sound.played, QStringList({"MESSAGE", "SELECT1", "BACK", "MESSAGE"}));
}

TEST_F(MainWindowTest, ClipboardCommandsPlayNothing) {
    auto form = Make();
    EditorView* memo = form->Memo1;
    memo->Model().SetText("one two");
    m_sound.played.clear();
    Trigger(*form, Command::Action54);
    Trigger(*form, Command::Action50);
    EXPECT_EQ(m_clipboard.content, Text("one two"));
    Trigger(*form, Command::Action53);
    EXPECT_EQ(memo->Model().GetText(), "");
    Trigger(*form, Command::Action52);
    Trigger(*form, Command::Action52);
    EXPECT_EQ(memo->Model().GetText(), "one twoone two");
    EXPECT_TRUE(m_sound.played.isEmpty());
}

TEST_F(MainWindowTest, FontControlsApplyPlayAndSave) {
    auto form = Make();
    form->show();
    auto* spinner = form->findChild<QWidget*>("UpDown1");
    ASSERT_NE(spinner, nullptr);
    m_sound.played.clear();
    auto* up = spinner->findChildren<QToolButton*>().at(0);
    up->click();
    up->click();
    EXPECT_EQ(form->Memo1->FontPoints(), 12);
    EXPECT_EQ(form->findChild<QLineEdit*>("Edit2")->text(), "12");
    EXPECT_EQ(Ini().ReadInteger(kFontSection, kFontSize, 0), 12);
    EXPECT_EQ(m_sound.played, QStringList({"SELECT1", "SELECT1"}));

    auto* fonts = form->findChild<QComboBox*>("FontComboBox2");
    // The first frame shows the chosen font alone; the list of all comes right after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fonts->count() > 1; }, 5000));
    EXPECT_EQ(fonts->currentText(), form->Memo1->FontFamily());
    const int arial = fonts->findText("Arial");
    ASSERT_GE(arial, 0);
    m_sound.played.clear();
    fonts->setCurrentIndex(arial);
    EXPECT_EQ(form->Memo1->FontFamily(), "Arial");
    EXPECT_EQ(Ini().ReadString(kFontSection, kFontName, ""), "Arial");
    EXPECT_EQ(m_sound.played, QStringList({"SELECT"}));
}

TEST_F(MainWindowTest, TheSpecialCharacterViewSwitchesItsCaptionNotTheText) {
    auto form = Make();
    form->Memo1->Model().SetText("a b");
    m_sound.played.clear();
    Trigger(*form, Command::Action_ExSymbols);
    EXPECT_TRUE(form->Memo1->Model().HasOption(eoShowSpecialChars));
    EXPECT_EQ(form->Action(Command::Action_ExSymbols)->text(), "скрыть спец. символы");
    Trigger(*form, Command::Action_ExSymbols);
    EXPECT_FALSE(form->Memo1->Model().HasOption(eoShowSpecialChars));
    EXPECT_EQ(form->Action(Command::Action_ExSymbols)->text(), "показать спец. символы");
    EXPECT_TRUE(form->Memo1->Model().HasOption(eoGroupUndo)); // the other options stay
    EXPECT_EQ(form->Memo1->Model().GetText(), "a b");
    EXPECT_TRUE(m_sound.played.isEmpty());
}

TEST_F(MainWindowTest, TheCharacterLimitEntriesOnlyToggle) {
    auto form = Make();
    form->Memo1->Model().SetText("x");
    for (Command c : {Command::Action25, Command::Action23, Command::Action26, Command::Action29}) {
        Trigger(*form, c);
        EXPECT_TRUE(form->Action(c)->isChecked());
    }
    Trigger(*form, Command::Action23);
    EXPECT_FALSE(form->Action(Command::Action23)->isChecked());
    EXPECT_EQ(form->Memo1->Model().GetText(), "x");
}

TEST_F(MainWindowTest, EveryCloseRequestBecomesTheSplitAnimation) {
    auto form = Make();
    FadeIn(*form);
    m_sound.played.clear();
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(m_sound.played, QStringList({"SHOW"}));
    EXPECT_TRUE(form->Timer2.isActive());
    m_clock.Advance(2 * 15);
    EXPECT_EQ(form->SplitOffset(), 20);
    const int half = form->width() / 2;
    const QRegion mask = form->mask();
    EXPECT_FALSE(mask.contains(QPoint(half, 10)));
    EXPECT_TRUE(mask.contains(QPoint(0, 10)));
    EXPECT_TRUE(mask.contains(QPoint(form->width() - 1, 10)));
    EXPECT_TRUE(form->Timer3.isActive());
    EXPECT_EQ(form->Timer3.interval(), 1000);
    // A second request plays the cue again and changes nothing else.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(m_sound.played, QStringList({"SHOW", "SHOW"}));
    // Once fully split nothing of the window is left on the screen; the program's end comes
    // a second after the first step, whatever the gap.
    m_clock.Advance(35 * 15);
    EXPECT_TRUE(form->isVisible()) << "753 pixels take 38 steps";
    m_clock.Advance(15);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->Timer3.isActive());
    m_clock.Advance(1000 + 15 - 38 * 15 - 1);
    EXPECT_TRUE(form->Timer3.isActive());
    m_clock.Advance(1);
    EXPECT_FALSE(form->Timer3.isActive());
}

// The one test of the split close's real pace: a step every 15 ms, 38 of them for the designed
// width.
TEST_F(MainWindowTest, TheSplitCloseStepsAtItsRealPace) {
    AnimationClock real;
    TForm1 form(AppServices{ParametersFolder(m_dir.path()), m_sound, m_dialogs, m_clipboard, real,
                            m_lockDir.path()});
    form.show();
    QElapsedTimer elapsed;
    elapsed.start();
    form.close();
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 20000);
    EXPECT_GE(elapsed.elapsed(), 38 * 15);
    EXPECT_GE(form.SplitOffset(), 380);
}

// The header's picture read on another core while the window is built is the picture read
// directly; the header takes it when it shows, or when a window asks it for its picture first.
TEST(HeaderPicture, ReadOnAnotherCoreItIsThePictureReadDirectly) {
    const QImage direct = SharpPicture(QStringLiteral(":/pictures/header.png")).toImage();
    ASSERT_FALSE(direct.isNull());
    ImageList::StartReadingHeader();
    MainHeader asked(nullptr);
    EXPECT_EQ(asked.Picture().toImage(), direct);
    ImageList::StartReadingHeader();
    MainHeader shown(nullptr);
    EXPECT_TRUE(shown.Image1->pixmap().isNull()) << "not before it shows";
    shown.show();
    EXPECT_EQ(shown.Image1->pixmap().toImage(), direct);
    EXPECT_EQ(ImageList::Header().toImage(), direct) << "asked again, read again";
}

// The command pictures read on another core draw as the pictures read from their files, in
// every mode a button or a menu shows them in.
TEST(CommandPictures, ReadOnAnotherCoreTheyDrawAsTheirFiles) {
    ImageList::StartReadingHeader();
    for (const Picture picture : kAllPictures) {
        const int index = PictureIndex(picture);
        const QIcon read = ImageList::Picture(index);
        const QIcon direct(QStringLiteral(":/pictures/%1.png").arg(index));
        EXPECT_EQ(read.availableSizes(), direct.availableSizes()) << index;
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active,
                                       QIcon::Selected})
            for (const int size : {16, 24})
                EXPECT_EQ(read.pixmap(size, mode).toImage(), direct.pixmap(size, mode).toImage())
                    << index << " mode " << mode << " size " << size;
    }
    ImageList::FinishReadingHeader();
}

// The program's icon read on another core is the icon made from its files, in every size a
// window manager is given.
TEST(WindowIcon, ReadOnAnotherCoreItIsTheIconOfItsFiles) {
    ImageList::StartReadingHeader();
    const QIcon read = ImageList::WindowIcon();
    QIcon direct;
    for (const int size : {16, 24, 32, 48, 64})
        direct.addFile(QStringLiteral(":/pictures/ornivo-%1.png").arg(size), QSize(size, size));
    ASSERT_EQ(read.availableSizes(), direct.availableSizes());
    for (const QSize& size : direct.availableSizes())
        EXPECT_EQ(read.pixmap(size).toImage(), direct.pixmap(size).toImage()) << size.width();
    ImageList::FinishReadingHeader();
}

// Every picture that a command, a menu, the toolbar or a context menu names is drawn: a
// missing one would only show as an empty place.
TEST_F(MainWindowTest, EveryPictureNamedByACommandOrMenuExists) {
    auto form = Make();
    auto drawn = [](Picture picture) {
        return !QPixmap(QStringLiteral(":/pictures/%1.png").arg(PictureIndex(picture))).isNull();
    };
    // Every picture of the set is drawn, so no row of any table can name one that is not.
    for (Picture picture : kAllPictures)
        EXPECT_TRUE(drawn(picture)) << PictureIndex(picture);
    for (const CommandRow& row : Commands::Rows())
        if (row.picture != Picture::None) {
            EXPECT_FALSE(form->Action(row.id)->icon().pixmap(16, 16).isNull()) << row.name;
        }
    // The editor's context menu gives every entry a picture; the templates window's, all but
    // "удалить повторяющиеся шаблоны".
    TForm_Pattern pattern(form.get(), m_clock,
                          PatternWindowServices{form->Lists(),
                                                m_dialogs,
                                                m_clipboard,
                                                {},
                                                {},
                                                [](int index) { return ImageList::Picture(index); },
                                                QPixmap()});
    QList<QAction*> pictured = form->PopupMenu1->actions();
    for (const char* name : {"N1", "N5", "N6"})
        pictured << pattern.findChild<QAction*>(QString::fromLatin1(name));
    for (QAction* action : pictured) {
        ASSERT_NE(action, nullptr);
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().pixmap(16, 16).isNull()) << action->text().toStdString();
        }
    }
}

TEST_F(MainWindowTest, ThePictureCloseAsksWhileConfirmationIsOn) {
    auto form = Make();
    FadeIn(*form);
    m_sound.played.clear();
    m_dialogs.answers = {DialogResult::No};
    auto* picture = form->findChild<QWidget*>("Image3");
    QTest::mouseClick(picture, Qt::LeftButton);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].text, "Закрыть программу сейчас?");
    EXPECT_EQ(m_dialogs.shown[0].caption, "");
    EXPECT_EQ(m_dialogs.shown[0].icon, DialogIcon::Information);
    EXPECT_EQ(m_dialogs.shown[0].buttons, DialogButtons::YesNo);
    EXPECT_TRUE(m_sound.played.isEmpty());
    EXPECT_FALSE(form->Timer2.isActive());
    // With the option off, the picture closes without asking.
    form->Settings().Set(DesignSettings::kConfirmClose, false);
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(form->Timer2.isActive());
    EXPECT_EQ(m_sound.played, QStringList({"SHOW"}));
}

TEST_F(MainWindowTest, ThePositionIsStoredOnEveryProgrammaticChangeAndRestored) {
    auto form = Make();
    // Within this screen (800 x 600): a position that leaves part of the window off the screen
    // is brought onto it at the next start.
    form->SetBounds(20, 30, 753, 536);
    EXPECT_EQ(Ini().ReadInteger(kWindowSection, kWindowLeft, 0), 20);
    EXPECT_EQ(Ini().ReadInteger(kWindowSection, kWindowTop, 0), 30);
    form.reset();
    auto again = Make();
    EXPECT_EQ(again->pos(), QPoint(20, 30));
}

TEST_F(MainWindowTest, ThePictureButtonMaximisesAndRestores) {
    auto form = Make();
    FadeIn(*form);
    const QRect work = form->screen()->availableGeometry();
    QTest::mouseClick(form->findChild<QWidget*>("Image2"), Qt::LeftButton);
    EXPECT_EQ(form->geometry(), QRect(work.topLeft(), work.size()));
    EXPECT_EQ(form->findChild<QWidget*>("Panel2")->geometry(), form->rect());
    QTest::mouseClick(form->findChild<QWidget*>("Image2"), Qt::LeftButton);
    EXPECT_EQ(form->size(), QSize(753, 507));
    EXPECT_EQ(form->findChild<QWidget*>("Panel2")->geometry(), QRect(4, 4, 744, 497));
    EXPECT_EQ(Ini().ReadInteger(kWindowSection, kWindowLeft, -1), form->x());
}

TEST_F(MainWindowTest, AFailedSettingsWriteShowsTheErrorAndTheCommandStops) {
    auto form = Make();
    FadeIn(*form);
    QFile::setPermissions(m_dir.filePath("parameters.ini"), QFileDevice::ReadOwner);
    m_sound.played.clear();
    form->findChild<QWidget*>("UpDown1")->findChildren<QToolButton*>().at(0)->click();
    ASSERT_EQ(m_dialogs.errors.size(), 1);
    EXPECT_TRUE(
        m_dialogs.errors[0].startsWith("Unable to write to " + m_dir.filePath("parameters.ini")));
    EXPECT_EQ(form->Memo1->FontPoints(), 11); // done before the save stays done
    EXPECT_EQ(m_sound.played, QStringList({"SELECT1"}));
}

} // namespace
