// The looks the windows once took from style sheets, now given by a style: each drawn and
// measured exactly as its rule drew it, the rule itself being the reference.
#include "MainWindowFixture.h"
#include "panels/ColorBox.h"
#include "panels/EveryWordPanel.h"

#include <QAbstractItemView>
#include <QLayout>
#include <QListWidget>
#include <QToolBar>

namespace {

class DesignedLookTest : public ShownMainWindowTest {
protected:
    // Back to the application's style, for `widget` and all within it.
    static void DropStyles(QWidget* widget) {
        for (QWidget* child : widget->findChildren<QWidget*>())
            if (child->testAttribute(Qt::WA_SetStyle))
                child->setStyle(nullptr);
        widget->setStyle(nullptr);
    }
    // The font of the widget's parent, as a widget made before its sheet keeps.
    static void MadeBeforeTheSheet(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QFont font = widget->parentWidget()->font();
        font.setResolveMask(QFont::AllPropertiesResolved);
        widget->setFont(font);
    }
    static void Settle(QWidget* widget) {
        for (int i = 0; i < 3; ++i) {
            if (widget->layout())
                widget->layout()->activate();
            QCoreApplication::processEvents();
        }
    }
    // Every child's place, by name and kind, for a failure that says which moved.
    static std::vector<std::pair<std::string, QRect>> Places(QWidget* widget) {
        std::vector<std::pair<std::string, QRect>> places;
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                places.emplace_back(child->metaObject()->className() + std::string(" ") +
                                        child->objectName().toStdString(),
                                    child->geometry());
        return places;
    }
};

TEST_F(DesignedLookTest, TheToolbarAndItsColourBoxAreDrawnAsTheirRulesDrewThem) {
    auto* bar = form->findChild<QToolBar*>(QStringLiteral("ToolBar2"));
    ASSERT_NE(bar, nullptr);
    Settle(bar);
    const QImage now = bar->grab().toImage();
    const auto placesNow = Places(bar);
    const QSize hintNow = bar->sizeHint();

    DropStyles(bar);
    bar->setStyleSheet(
        QStringLiteral("QToolBar { spacing: 0px; } QToolBar::separator { width: 5px; } "
                       "QToolButton { padding: 1px; margin: 0px; }"));
    // A sheet set on a bar already shown takes the bar's own font too; the bar's sheet was set
    // as it was made, which left it its parent's (the test above).
    MadeBeforeTheSheet(bar);
    MadeBeforeTheSheet(bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button")));
    form->findChild<ColorBox*>(QStringLiteral("ComboBoxColor"))
        ->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    Settle(bar);
    EXPECT_EQ(bar->sizeHint(), hintNow);
    EXPECT_EQ(Places(bar), placesNow);
    EXPECT_TRUE(bar->grab().toImage() == now);
}

// Besides its rules a sheet gave its widget and all within the application's palette (over a
// palette of their own: the colour box's list had one), and what was made inside after the
// sheet the application's font, while what was there before kept its parent's: as the build
// with the sheets had them, widget by widget.
TEST_F(DesignedLookTest, FontsAndPalettesAreThoseTheSheetsGave) {
    auto* bar = form->findChild<QToolBar*>(QStringLiteral("ToolBar2"));
    ASSERT_NE(bar, nullptr);
    QWidget* more = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
    ASSERT_NE(more, nullptr);
    form->MakePanels();
    QListWidget* list = form->Panel_EveryWord->ListBox_DoColorEveryWord;
    auto* box = bar->findChild<ColorBox*>(QStringLiteral("ComboBoxColor"));
    ASSERT_NE(box, nullptr);
    for (QWidget* underASheet :
         {static_cast<QWidget*>(bar), more, static_cast<QWidget*>(list), list->viewport(),
          static_cast<QWidget*>(box), static_cast<QWidget*>(box->view())})
        EXPECT_EQ(underASheet->palette(), QApplication::palette(underASheet))
            << underASheet->metaObject()->className();
    for (QWidget* madeBefore : {static_cast<QWidget*>(bar), more})
        EXPECT_EQ(madeBefore->font(), form->font()) << madeBefore->metaObject()->className();
    for (QWidget* madeBefore : {static_cast<QWidget*>(list), list->viewport()})
        EXPECT_EQ(madeBefore->font(), list->parentWidget()->font())
            << madeBefore->metaObject()->className();
    for (const char* name : {"ComboBoxColor", "FontComboBox2", "Edit2", "UpDown1", "tbBold"}) {
        auto* madeAfter = bar->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(madeAfter, nullptr) << name;
        EXPECT_EQ(madeAfter->font(), QApplication::font(madeAfter)) << name;
    }
}

TEST_F(DesignedLookTest, TheColourBoxDropsThePlainListItsRuleAskedFor) {
    auto* box = form->findChild<ColorBox*>(QStringLiteral("ComboBoxColor"));
    ASSERT_NE(box, nullptr);
    auto dropped = [&] {
        box->showPopup();
        QWidget* popup = box->view()->window();
        EXPECT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
        Settle(popup);
        const QImage image = popup->grab().toImage();
        const QRect place = popup->geometry();
        box->hidePopup();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
        return std::make_pair(place, image);
    };
    const auto now = dropped();
    EXPECT_EQ(box->style()->styleHint(QStyle::SH_ComboBox_Popup, nullptr, box), 0);
    DropStyles(form->findChild<QToolBar*>(QStringLiteral("ToolBar2")));
    box->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    const auto then = dropped();
    EXPECT_EQ(now.first, then.first);
    EXPECT_TRUE(now.second == then.second);
}

TEST_F(DesignedLookTest, TheColoursListHasRowsOfItsRule) {
    form->MakePanels();
    QListWidget* list = form->Panel_EveryWord->ListBox_DoColorEveryWord;
    for (const char* colour : {"red", "gold", "lime"})
        list->addItem(QString::fromLatin1(colour));
    list->doItemsLayout();
    const QImage now = list->grab().toImage();
    const QRect row = list->visualItemRect(list->item(1));
    EXPECT_EQ(row.height(), 13);

    DropStyles(list);
    list->setStyleSheet(QStringLiteral("QListWidget::item { height: 13px; }"));
    MadeBeforeTheSheet(list);
    list->doItemsLayout();
    EXPECT_EQ(list->visualItemRect(list->item(1)), row);
    EXPECT_TRUE(list->grab().toImage() == now);
}

} // namespace
