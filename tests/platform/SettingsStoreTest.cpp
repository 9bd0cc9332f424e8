/*
 * Checks how settings pass between an ini file and the values a SettingsStore holds. Constant rows
 * give each setting its section, key, fallback and range; Load, Save and Changed all work in terms
 * of those rows. The tests cover reading with fallbacks and limits, one signal for each real
 * change, the exact bytes written, and a read of the file that leaves the held value alone.
 */
#include "platform/SettingsStore.h"
#include "platform/FileError.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

constexpr auto kName = TextSetting({.section = "S", .key = "name", .fallbackText = "Courier"});
constexpr auto kSize =
    IntegerSetting({.section = "S", .key = "size", .fallback = 10, .min = 0, .max = 100});
// This row has no fixed fallback: Load works it out from the window size it is given. It sets no
// limits either, and the tests rely on negative values being kept.
constexpr auto kWide = IntegerSetting(
    {.section = "W", .key = "left", .fallbackFrom = SettingRow::Fallback::HalfWindowWidth});
constexpr auto kOn = FlagSetting({.section = "F", .key = "on", .fallback = 1});
// The order matters: Save writes the rows in it and Load reports changes in it, and the tests
// compare both exactly.
constexpr std::array<const SettingRow*, 4> kAll = {&kName.row, &kSize.row, &kWide.row, &kOn.row};

class SettingsStoreTest : public ::testing::Test {
protected:
    QString Path() const { return m_dir.filePath("p.ini"); }
    void Write(const QByteArray& bytes) {
        QFile f(Path());
        // A failed ASSERT here leaves only this helper; the calling test records the failure and
        // runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray Read() const {
        QFile f(Path());
        // The marker keeps a file that cannot be opened distinct from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir m_dir;
};

TEST_F(SettingsStoreTest, ValuesReadAsTheirRowsSay) {
    struct Case {
        const char* name;
        QByteArray file;
        QString font;
        int size, left;
        bool on;
    };
    const Case cases[] = {
        {"no file: the fallbacks, half the window", "", "Courier", 10, 376, true},
        {"stored values", "[S]\r\nname=Arial\r\nsize=12\r\n[W]\r\nleft=-5\r\n[F]\r\non=0\r\n",
         "Arial", 12, -5, false},
        {"a number is held to its range", "[S]\r\nsize=1000\r\n", "Courier", 100, 376, true},
        {"hexadecimal, and any number but 0 is true", "[S]\r\nsize=0x0C\r\n[F]\r\non=7\r\n",
         "Courier", 12, 376, true},
        {"not a number: the fallback", "[S]\r\nsize=ten\r\n[W]\r\nleft=x\r\n", "Courier", 10, 376,
         true},
        {"names regardless of case", "[s]\r\nNAME=Tahoma\r\n", "Tahoma", 10, 376, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.file);
        SettingsStore store(Path());
        // Half of 753 is 376 with the fraction dropped, the value expected wherever the file has
        // no usable number for left.
        store.Load(kAll, QSize(753, 536));
        EXPECT_EQ(store.Get(kName), c.font);
        EXPECT_EQ(store.Get(kSize), c.size);
        EXPECT_EQ(store.Get(kWide), c.left);
        EXPECT_EQ(store.Get(kOn), c.on);
    }
}

TEST_F(SettingsStoreTest, AChangeIsToldOncePerKeyThatChanged) {
    SettingsStore store(Path());
    QSignalSpy changed(&store, &SettingsStore::Changed);
    store.Set(kOn, true); // what it read as already
    store.Set(kSize, 10);
    EXPECT_EQ(changed.count(), 0);
    store.Set(kSize, 11);
    store.Set(kSize, 11);
    store.Toggle(kOn);
    ASSERT_EQ(changed.count(), 2);
    // Rows are told apart by address, so the signal must carry the pointer to the constant itself,
    // not to a copy.
    EXPECT_EQ(changed[0][0].value<const SettingRow*>(), &kSize.row);
    EXPECT_EQ(changed[1][0].value<const SettingRow*>(), &kOn.row);
    // A load tells only what it changed, once every row has been read.
    Write("[S]\r\nsize=11\r\nname=Arial\r\n");
    changed.clear();
    store.Load(kAll, QSize(100, 100));
    QList<const SettingRow*> rows;
    for (const auto& call : changed)
        rows << call[0].value<const SettingRow*>();
    // The size was 11 already, so it is not reported. The name becomes Arial, left becomes 100 / 2
    // = 50, and the flag, turned off above and absent from the file, returns to its fallback of 1.
    EXPECT_EQ(rows, (QList<const SettingRow*>{&kName.row, &kWide.row, &kOn.row}));
}

TEST_F(SettingsStoreTest, AGroupIsWrittenInItsOrderAndAFailureStopsIt) {
    SettingsStore store(Path());
    store.Set(kName, QString::fromUtf8("Ариал"));
    store.Set(kWide, -3);
    store.Save(kAll);
    // The name is written in Windows-1251, one byte for each letter. The size and the flag were
    // never set, yet they are written too, with their fallbacks.
    EXPECT_EQ(Read(), QByteArray("[S]\r\nname=\xC0\xF0\xE8\xE0\xEB\r\nsize=10\r\n[W]\r\nleft=-3\r\n"
                                 "[F]\r\non=1\r\n"));
    SettingsStore broken(m_dir.filePath("missing/p.ini"));
    EXPECT_THROW(broken.Save(kAll), FileError);
}

TEST_F(SettingsStoreTest, AStoredFlagIsReadAfreshWithoutKeepingIt) {
    SettingsStore store(Path());
    // Held as false so that the last check can tell the held value from the stored 1.
    store.Set(kOn, false);
    EXPECT_TRUE(store.ReadStored(kOn)) << "no file: the fallback";
    Write("[F]\r\non=0\r\n");
    EXPECT_FALSE(store.ReadStored(kOn));
    Write("[F]\r\non=1\r\n");
    EXPECT_TRUE(store.ReadStored(kOn));
    EXPECT_FALSE(store.Get(kOn)) << "the held value stays";
}

} // namespace
