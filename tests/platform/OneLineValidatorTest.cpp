/*
 * Inserts text into a QLineEdit that has a OneLineValidator and checks what is kept: the part
 * before the first break goes in at the cursor. LinesLeftOut must come when text after that break
 * is dropped, and must not come for a lone final break.
 */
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
        bool leftOut; // it says that lines were left out
    } cases[] = {
        {"abc", 1, "X\nY", "aXbc", 2, true},
        {"abc", 3, "X\r\nY\r\nZ", "abcX", 4, true},
        {"", 0, "\r\nY", "", 0, true},
        {"abc", 0, "one\rtwo", "oneabc", 3, true},
        {"abc", 2, "plain", "abplainc", 7, false},
        {"abc", 3, "line\r\n", "abcline", 7, false}, // a final break loses nothing
    };
    for (const auto& c : cases) {
        QLineEdit edit;
        auto* oneLine = new OneLineValidator(&edit);
        edit.setValidator(oneLine);
        edit.setText(QString::fromLatin1(c.before));
        edit.setCursorPosition(c.cursor);
        int said = 0;
        // Connected after setText, so that only the insertion is counted.
        QObject::connect(oneLine, &OneLineValidator::LinesLeftOut, [&] { ++said; });
        edit.insert(QString::fromLatin1(c.pasted));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.after)) << c.pasted;
        // The cursor moves past what was kept: "plain" put in at 2 leaves it at 2 + 5 = 7.
        EXPECT_EQ(edit.cursorPosition(), c.cursorAfter) << c.pasted;
        EXPECT_EQ(said > 0, c.leftOut) << c.pasted;
    }
}

} // namespace
