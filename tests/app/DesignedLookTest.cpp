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
    form->findChild<ColorBox*>(QStringLiteral("ComboBoxColor"))->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    Settle(bar);
    EXPECT_EQ(bar->sizeHint(), hintNow);
    EXPECT_EQ(Places(bar), placesNow);
    EXPECT_TRUE(bar->grab().toImage() == now);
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
    QListWidget* list = form->Panel_EveryWord->ListBox_DoColorEveryWord;
    for (const char* colour : {"red", "gold", "lime"})
        list->addItem(QString::fromLatin1(colour));
    list->doItemsLayout();
    const QImage now = list->grab().toImage();
    const QRect row = list->visualItemRect(list->item(1));
    EXPECT_EQ(row.height(), 13);

    DropStyles(list);
    list->setStyleSheet(QStringLiteral("QListWidget::item { height: 13px; }"));
    list->doItemsLayout();
    EXPECT_EQ(list->visualItemRect(list->item(1)), row);
    EXPECT_TRUE(list->grab().toImage() == now);
}

} // namespace
