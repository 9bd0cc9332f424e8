#include "FakeSoundPlayer.h"
#include "app/SettingsKeys.h"
#include "app/Unit_Settings.h"
#include "lists/QuickListStore.h"
#include "platform/FileError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    Text Read(const QString& name) const {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        return f.readAll().toStdString();
    }
    void Write(const QString& name, const Text& bytes) {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    SettingsValues Load() {
        m_settings.LoadSettings(QSize(753, 536));
        return m_settings.Values();
    }
    using Kind = QuickListStore::Kind;
    QTemporaryDir m_dir;
    FakeSoundPlayer m_player;
    QuickListStore m_lists{ParametersFolder(m_dir.path())};
    SettingsStore m_settings{ParametersFolder(m_dir.path()), m_player, m_lists};
};

TEST_F(SettingsTest, DefaultsWithoutAnyFile) {
    const SettingsValues v = Load();
    EXPECT_EQ(v.fontName, "Courier New");
    EXPECT_EQ(v.fontSize, 10);
    EXPECT_EQ(v.colorIndex, 0);
    // Half the window's own size, not the centre of the screen.
    EXPECT_EQ(v.left, 376);
    EXPECT_EQ(v.top, 268);
    EXPECT_TRUE(v.soundEffects);
    EXPECT_TRUE(v.closeConfirmation);
    // At the first start the template list holds one empty entry, the nickname list none.
    EXPECT_EQ(m_lists.Entries(Kind::Templates), std::vector<Text>{""});
    EXPECT_TRUE(m_lists.Entries(Kind::Nicknames).empty());
}

TEST_F(SettingsTest, SaveWritesEveryKeyInOrderWithExactNames) {
    m_settings.SetFontName("Arial");
    m_settings.SetFontSize(12);
    m_settings.SetColorIndex(16);
    m_settings.SetPosition(10, -5);
    m_settings.SetSoundEffects(false);
    m_settings.SetCloseConfirmation(true);
    m_settings.SaveSettings();
    using namespace SettingsKeys;
    const Text expected = Text("[") + kFontSection + "]\r\n" + kFontName + "=Arial\r\n" +
                          kFontSize + "=12\r\n[" + kColorSection + "]\r\n" + kColorIndex +
                          "=16\r\n[" + kWindowSection + "]\r\n" + kWindowLeft + "=10\r\n" +
                          kWindowTop + "=-5\r\n[" + kSoundSection + "]\r\n" + kSoundEffects +
                          "=0\r\n[" + kCloseSection + "]\r\n" + kCloseConfirmation + "=1\r\n";
    EXPECT_EQ(Read("parameters.ini"), expected);
    // The position keys end in Cyrillic Ха and Latin Y.
    EXPECT_EQ(Text(kWindowLeft).back(), '\xD5');
    EXPECT_EQ(Text(kWindowTop).back(), 'Y');

    SettingsStore fresh(ParametersFolder(m_dir.path()), m_player, m_lists);
    fresh.LoadSettings(QSize(753, 536));
    const SettingsValues loaded = fresh.Values();
    EXPECT_EQ(loaded.fontName, "Arial");
    EXPECT_EQ(loaded.fontSize, 12);
    EXPECT_EQ(loaded.colorIndex, 16);
    EXPECT_EQ(loaded.left, 10);
    EXPECT_EQ(loaded.top, -5);
    EXPECT_FALSE(loaded.soundEffects);
    EXPECT_TRUE(loaded.closeConfirmation);
}

TEST_F(SettingsTest, ALatinXInThePositionKeyIsNotFound) {
    using namespace SettingsKeys;
    m_settings.Ini().WriteInteger(kWindowSection, "\xEA\xEE\xEE\xF0\xE4\xE8\xED\xE0\xF2\xE0 X", 50);
    EXPECT_EQ(Load().left, 376);
}

TEST_F(SettingsTest, ListFiles) {
    // A list with entries is written, its file created if missing.
    m_lists.Set(Kind::Templates, {"[b]hi[/b]", ""});
    m_lists.Set(Kind::Nicknames, {"\xC2\xE0\xF1\xFF"});
    m_settings.SaveSettings();
    EXPECT_EQ(Read("patterns.txt"), "[b]hi[/b]\r\n\r\n");
    EXPECT_EQ(Read("nicknames.txt"), "\xC2\xE0\xF1\xFF\r\n");
    // An empty list leaves its file unchanged.
    m_lists.Set(Kind::Nicknames, {});
    m_settings.SaveSettings();
    EXPECT_EQ(Read("nicknames.txt"), "\xC2\xE0\xF1\xFF\r\n");
    // An empty list with no file creates nothing.
    QFile::remove(m_dir.filePath("nicknames.txt"));
    m_settings.SaveSettings();
    EXPECT_EQ(Read("nicknames.txt"), "<missing>");
    // A list written since its last change is not written again.
    Write("patterns.txt", "changed elsewhere\r\n");
    m_settings.SaveSettings();
    EXPECT_EQ(Read("patterns.txt"), "changed elsewhere\r\n");

    // Nor does the first start's template list, a single empty entry; an existing file takes it.
    QuickListStore first(ParametersFolder(m_dir.path()));
    SettingsStore firstStart(ParametersFolder(m_dir.path()), m_player, first);
    QFile::remove(m_dir.filePath("patterns.txt"));
    firstStart.SaveSettings();
    EXPECT_EQ(Read("patterns.txt"), "<missing>");
    Write("patterns.txt", "old\r\n");
    firstStart.SaveSettings();
    EXPECT_EQ(Read("patterns.txt"), "\r\n");
    // The first real template replaces the placeholder: no blank template is ever written with it.
    QFile::remove(m_dir.filePath("patterns.txt"));
    QuickListStore fresh(ParametersFolder(m_dir.path()));
    SettingsStore freshStart(ParametersFolder(m_dir.path()), m_player, fresh);
    fresh.Append(Kind::Templates, "hello");
    freshStart.SaveSettings();
    EXPECT_EQ(Read("patterns.txt"), "hello\r\n");

    // A list is read only when its file exists; any break style is read.
    Write("nicknames.txt", "a\nb\rc\r\n");
    QFile::remove(m_dir.filePath("patterns.txt"));
    m_lists.Set(Kind::Templates, {"kept"});
    Load();
    EXPECT_EQ(m_lists.Entries(Kind::Templates), std::vector<Text>{"kept"});
    EXPECT_EQ(m_lists.Entries(Kind::Nicknames), (std::vector<Text>{"a", "b", "c"}));
}

TEST_F(SettingsTest, FailedWriteStopsAtFirstKey) {
    SettingsStore broken(ParametersFolder(m_dir.filePath("missing")), m_player, m_lists);
    try {
        broken.SaveSettings();
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + m_dir.filePath("missing/parameters.ini"));
    }
    // Reads from the missing folder give the defaults.
    broken.LoadSettings(QSize(100, 50));
    EXPECT_EQ(broken.Values().left, 50);
    broken.SetPosition(1, 2);
    EXPECT_THROW(broken.SavePosition(), FileError);
}

TEST_F(SettingsTest, SoundCueObeysTheStoredSwitchOnEveryCall) {
    m_settings.PlaySoundCue("RUN");
    m_settings.Ini().WriteBool(SettingsKeys::kSoundSection, SettingsKeys::kSoundEffects, false);
    m_settings.PlaySoundCue("SELECT1");
    m_settings.Ini().WriteString(SettingsKeys::kSoundSection, SettingsKeys::kSoundEffects, "7");
    m_settings.PlaySoundCue("BACK");
    EXPECT_EQ(m_player.played, QStringList({"RUN", "BACK"}));
}

TEST_F(SettingsTest, PositionKeysAreWrittenAlone) {
    m_settings.SetPosition(100, 200);
    m_settings.SavePosition();
    using namespace SettingsKeys;
    EXPECT_EQ(Read("parameters.ini"), Text("[") + kWindowSection + "]\r\n" + kWindowLeft +
                                          "=100\r\n" + kWindowTop + "=200\r\n");
}

} // namespace
