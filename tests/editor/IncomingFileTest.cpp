#include "editor/DocumentFile.h"
#include "editor/TextModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Texts that come in through a file: one in the game's code page opens byte for byte as it
// always did; one in UTF-8 or UTF-16 is converted, and what became of it is reported.
class IncomingFileTest : public ::testing::Test {
protected:
    struct Opened {
        Text text;
        IncomingText report;
        int reports = 0;
    };
    Opened Open(const QByteArray& bytes) {
        const QString path = m_dir.filePath("file.txt");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        TextModel model;
        Opened opened;
        QObject::connect(&model, &TextModel::TextCameIn, [&](const IncomingText& r) {
            opened.report = r;
            ++opened.reports;
        });
        DocumentFile::Load(model, path);
        opened.text = model.Save();
        return opened;
    }
    QTemporaryDir m_dir;
};

TEST_F(IncomingFileTest, AFileInAnotherEncodingIsConvertedAndSaid) {
    using E = IncomingText::Encoding;
    struct Case {
        const char* name;
        QByteArray bytes;
        Text text; // as the editor then holds and saves it
        E converted;
        QString unmapped;
    };
    const QString privet = QStringLiteral("Привет ✓\r\n😀 ок");
    auto utf16 = [&](bool little) {
        QByteArray out = little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        for (const QChar c : privet) {
            const char lo = static_cast<char>(c.unicode() & 0xFF), hi = static_cast<char>(c.unicode() >> 8);
            out.append(little ? lo : hi).append(little ? hi : lo);
        }
        return out;
    };
    const Text converted = "\xCF\xF0\xE8\xE2\xE5\xF2 ?\r\n? \xEE\xEA";
    const Case cases[] = {
        {"UTF-8", privet.toUtf8(), converted, E::Utf8, QStringLiteral("✓😀")},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + privet.toUtf8(), converted, E::Utf8,
         QStringLiteral("✓😀")},
        {"UTF-8 of letters the code page has", QStringLiteral("ёлка").toUtf8(),
         "\xB8\xEB\xEA\xE0", E::Utf8, {}},
        {"UTF-16, low byte first", utf16(true), converted, E::Utf16, QStringLiteral("✓😀")},
        {"UTF-16, high byte first", utf16(false), converted, E::Utf16, QStringLiteral("✓😀")},
        {"code page 1251", "\xCF\xF0\xE8\xE2\xE5\xF2\r\n", "\xCF\xF0\xE8\xE2\xE5\xF2\r\n",
         E::Cp1251, {}},
        {"plain ASCII, LF", "one\ntwo", "one\ntwo", E::Cp1251, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Opened opened = Open(c.bytes);
        EXPECT_EQ(opened.text, c.text);
        EXPECT_EQ(opened.report.converted, c.converted);
        EXPECT_EQ(opened.report.unmapped, c.unmapped);
        EXPECT_FALSE(opened.report.binary);
        EXPECT_EQ(opened.reports, c.converted != E::Cp1251 || !c.unmapped.isEmpty() ? 1 : 0);
    }
}

// Every byte from 0x00 to 0xFF: a code page 1251 file, opened exactly as before, and said to
// look binary for its NUL.
TEST_F(IncomingFileTest, EveryByteOpensAsItIsAndANulIsSaid) {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    TextModel before;
    before.Load(TextView(bytes.constData(), static_cast<size_t>(bytes.size())));
    const Opened opened = Open(bytes);
    EXPECT_EQ(opened.text, before.Save());
    EXPECT_TRUE(opened.report.binary);
    EXPECT_EQ(opened.report.converted, IncomingText::Encoding::Cp1251);
}

// A large file is read in two parts at once: each is looked at on its own.
TEST_F(IncomingFileTest, ALargeUtf8FileIsConvertedWhole) {
    QByteArray bytes;
    while (bytes.size() < (9 << 20))
        bytes += QStringLiteral("строка текста\n").toUtf8();
    const Opened opened = Open(bytes);
    EXPECT_EQ(opened.report.converted, IncomingText::Encoding::Utf8);
    EXPECT_EQ(opened.text.substr(0, 14), "\xF1\xF2\xF0\xEE\xEA\xE0 \xF2\xE5\xEA\xF1\xF2\xE0\n");
    EXPECT_EQ(opened.text.size(), size_t(QString::fromUtf8(bytes).size()));
}

} // namespace
