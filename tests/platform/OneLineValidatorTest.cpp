#include "platform/OneLineValidator.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(OneLineValidator, APasteOfSeveralLinesInsertsItsFirstLineOnly) {
    const struct {
        const char* before;
        int cursor;
        const char* pasted;
        const char* after;
        int cursorAfter;
    } cases[] = {
        {"abc", 1, "X\nY", "aXbc", 2},
        {"abc", 3, "X\r\nY\r\nZ", "abcX", 4},
        {"", 0, "\r\nY", "", 0},
        {"abc", 0, "one\rtwo", "oneabc", 3},
        {"abc", 2, "plain", "abplainc", 7},
    };
    for (const auto& c : cases) {
        QLineEdit edit;
        edit.setValidator(new OneLineValidator(&edit));
        edit.setText(QString::fromLatin1(c.before));
        edit.setCursorPosition(c.cursor);
        edit.insert(QString::fromLatin1(c.pasted));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.after)) << c.pasted;
        EXPECT_EQ(edit.cursorPosition(), c.cursorAfter) << c.pasted;
    }
}

} // namespace
