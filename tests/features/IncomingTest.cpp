#include "MainWindowFixture.h"
#include "editor/DocumentFile.h"

namespace {

class IncomingWindowTest : public ShownMainWindowTest {};

// A paste or a file that lost characters, or was converted, says so on the header.
TEST_F(IncomingWindowTest, WhatBecameOfATextThatCameInIsSaid) {
    m_clipboard.unicode = QStringLiteral("привет 😀 и ✓, ещё ✓");
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->Model().GetText(), "\xEF\xF0\xE8\xE2\xE5\xF2 ? \xE8 ?, \xE5\xF9\xB8 ?");
    EXPECT_TRUE(form->Status->text().contains(QStringLiteral("нет в кодировке игры: 😀 ✓ — заменены на ?")))
        << form->Status->text().toStdString();
    // A paste the code page holds says nothing.
    m_clipboard.unicode = QStringLiteral("всё на месте?");
    m_clock.Advance(10000);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(form->Status->text().contains(QStringLiteral("кодировке")));
    // A file in UTF-8.
    QFile file(m_dir.filePath("utf8.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("ёжик").toUtf8());
    file.close();
    DocumentFile::Load(memo->Model(), file.fileName());
    EXPECT_EQ(memo->Model().GetText(), "\xB8\xE6\xE8\xEA");
    EXPECT_TRUE(form->Status->text().contains(QStringLiteral("файл в UTF-8 перекодирован")));
}

} // namespace
