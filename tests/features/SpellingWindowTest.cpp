#include "MainWindowFixture.h"
#include "features/spelling/SpellMarks.h"
#include "platform/Cp1251.h"

#include <QMenu>

namespace {

Text W(const char* utf8) {
    return Cp1251::FromUnicode(QString::fromUtf8(utf8));
}

class SpellingWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_spellChecker = [] { return std::make_unique<SpellChecker>(); };
    }
    std::unique_ptr<TForm1> MakeChecked() {
        auto form = Make();
        form->Feature<SpellingFeature>()->FinishLoading();
        return form;
    }
    static std::vector<std::pair<int64_t, int64_t>> Marks(TForm1& form, int64_t line) {
        std::vector<std::pair<int64_t, int64_t>> out;
        SpellMarks* marks = form.Feature<SpellingFeature>()->Marks();
        if (form.Memo1->HasLineMarker(marks))
            marks->MarksOf(line, out);
        return out;
    }
    using Marked = std::vector<std::pair<int64_t, int64_t>>;
    // The spelling menu on screen, once it pops up.
    static QMenu* ShownMenu(TForm1& form) {
        for (QMenu* menu : form.findChildren<QMenu*>("SpellingMenu"))
            if (menu->isVisible())
                return menu;
        return nullptr;
    }
};

// Only the unknown word is marked: tags, placeholders and known words stay plain; the word
// being typed waits until the caret leaves it.
TEST_F(SpellingWindowTest, MarksUnknownWordsOnlyAndNotTheOneBeingTyped) {
    auto form = MakeChecked();
    ASSERT_NE(form->Feature<SpellingFeature>()->Marks(), nullptr);
    EXPECT_TRUE(Named(*form, "ActionSpelling")->isChecked()) << "on by default";
    form->Memo1->Model().SetText(W("превет [b]мир[/b] %Вася%"));
    EXPECT_EQ(Marks(*form, 0), (Marked{{0, 6}}));
    form->Memo1->Model().MoveCaret({0, 24}, false);
    form->Memo1->TypeUnicode(QStringLiteral(" ашибка"));
    EXPECT_EQ(Marks(*form, 0), (Marked{{0, 6}})) << "typed, the caret still in it";
    form->Memo1->TypeUnicode(QStringLiteral(" "));
    EXPECT_EQ(Marks(*form, 0), (Marked{{0, 6}, {25, 6}})) << "left behind: marked";
}

// A line of megabytes is read around what the view shows: the marks there are right, at the
// line's own columns, and follow the view along the line.
TEST_F(SpellingWindowTest, ALongLineIsCheckedWhereItIsShown) {
    auto form = MakeChecked();
    form->show();
    form->Memo1->resize(500, 300);
    Text line = W("превет ");
    while (line.size() < 2 * 1024 * 1024)
        line += W("мир ");
    const auto far = static_cast<int64_t>(line.size());
    line += W("ашибка мир");
    form->Memo1->Model().SetText(line);
    form->Memo1->Model().MoveCaret({0, 0}, false);
    form->Memo1->EnsureCaretVisible();
    EXPECT_EQ(Marks(*form, 0), (Marked{{0, 6}}));
    form->Memo1->Model().MoveCaret({0, far + 10}, false);
    form->Memo1->EnsureCaretVisible();
    EXPECT_EQ(Marks(*form, 0), (Marked{{far, 6}})) << "the far end, where the view went";
}

// The context menu on a marked word: suggestions first; one replaces the word as one undoable
// step; the dictionary's entries follow, then the design's.
TEST_F(SpellingWindowTest, TheContextMenuFixesAddsAndSkips) {
    auto form = MakeChecked();
    form->show();
    form->Memo1->Model().SetText(W("превет мир малако"));
    const QPoint at =
        form->Memo1->viewport()->mapToGlobal(form->Memo1->PointOf({0, 2}) + QPoint(1, 2));
    QMenu* menu = nullptr;
    QMetaObject::invokeMethod(form->Memo1, [&] { emit form->Memo1->ContextMenuRequested(at); });
    QTRY_VERIFY((menu = ShownMenu(*form)) != nullptr);
    QStringList captions;
    for (QAction* a : menu->actions())
        captions << a->text();
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_TRUE(captions.first() == "привет" || captions.mid(0, 5).contains("привет"))
        << captions.join(',').toStdString();
    EXPECT_TRUE(captions.contains("добавить в словарь"));
    EXPECT_TRUE(captions.contains("пропустить"));
    EXPECT_EQ(captions.last(), form->PopupMenu1->actions().last()->text());
    menu->actions()[captions.indexOf("привет")]->trigger();
    menu->close();
    EXPECT_EQ(form->Memo1->Model().GetText(), W("привет мир малако"));
    form->Memo1->Model().Undo();
    EXPECT_EQ(form->Memo1->Model().GetText(), W("превет мир малако"));
    // Added to the dictionary: not marked, now and after a restart.
    form->Feature<SpellingFeature>()->Marks()->Refresh();
    ASSERT_EQ(Marks(*form, 0), (Marked{{0, 6}, {11, 6}}));
    QMetaObject::invokeMethod(form->Memo1, [&] {
        emit form->Memo1->ContextMenuRequested(
            form->Memo1->viewport()->mapToGlobal(form->Memo1->PointOf({0, 13}) + QPoint(1, 2)));
    });
    QTRY_VERIFY((menu = ShownMenu(*form)) != nullptr);
    for (QAction* a : menu->actions())
        if (a->text() == "добавить в словарь")
            a->trigger();
    menu->close();
    EXPECT_EQ(Marks(*form, 0), (Marked{{0, 6}}));
    form.reset();
    auto next = MakeChecked();
    next->Memo1->Model().SetText(W("превет мир малако"));
    EXPECT_EQ(Marks(*next, 0), (Marked{{0, 6}})) << "the word added is known after a restart";
}

// Switched off, the editor has no marker at all, and so it stays at the next start.
TEST_F(SpellingWindowTest, SwitchedOffNothingIsMarkedAndItIsRemembered) {
    {
        auto form = MakeChecked();
        form->Memo1->Model().SetText(W("превет"));
        Named(*form, "ActionSpelling")->trigger();
        EXPECT_FALSE(Named(*form, "ActionSpelling")->isChecked());
        EXPECT_FALSE(form->Memo1->HasLineMarker(form->Feature<SpellingFeature>()->Marks()));
    }
    auto form = MakeChecked();
    EXPECT_FALSE(Named(*form, "ActionSpelling")->isChecked());
    EXPECT_FALSE(form->Memo1->HasLineMarker(form->Feature<SpellingFeature>()->Marks()));
}

// Without dictionaries the entry is disabled and says which packages to install.
TEST_F(SpellingWindowTest, WithoutDictionariesTheEntryNamesThePackages) {
    m_spellChecker = [] { return std::make_unique<SpellChecker>(QStringLiteral("/nonexistent")); };
    auto form = MakeChecked();
    QAction* entry = Named(*form, "ActionSpelling");
    EXPECT_FALSE(entry->isEnabled());
    EXPECT_TRUE(entry->toolTip().contains("hunspell-ru"));
    EXPECT_FALSE(form->Memo1->HasLineMarker(form->Feature<SpellingFeature>()->Marks()));
}

} // namespace
