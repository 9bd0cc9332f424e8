#include "FakeSettingsControls.h"
#include "FakeSoundPlayer.h"
#include "app/SettingsKeys.h"
#include "app/Unit_Settings.h"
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
    QTemporaryDir m_dir;
    FakeSoundPlayer m_player;
    Settings m_settings{ParametersFolder(m_dir.path()), m_player};
    FakeSettingsControls m_controls;
};

TEST_F(SettingsTest, DefaultsWithoutAnyFile) {
    m_settings.LoadSettings(m_controls);
    EXPECT_EQ(m_controls.fontName, "Courier New");
    EXPECT_EQ(m_controls.fontSize, 10);
    EXPECT_EQ(m_controls.colorIndex, 0);
    EXPECT_EQ(m_controls.left, 376);
    EXPECT_EQ(m_controls.top, 268);
    EXPECT_TRUE(m_controls.sound);
    EXPECT_TRUE(m_controls.confirm);
    EXPECT_EQ(m_controls.templates, std::vector<Text>{""});
    EXPECT_TRUE(m_controls.nicknames.empty());
    EXPECT_EQ(m_controls.calls, QStringList({"left", "top"}));
}

TEST_F(SettingsTest, SaveWritesEveryKeyInOrderWithExactNames) {
    m_controls.fontName = "Arial";
    m_controls.fontSize = 12;
    m_controls.colorIndex = 16;
    m_controls.left = 10;
    m_controls.top = -5;
    m_controls.sound = false;
    m_controls.confirm = true;
    m_settings.SaveSettings(m_controls);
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

    FakeSettingsControls loaded;
    m_settings.LoadSettings(loaded);
    EXPECT_EQ(loaded.fontName, "Arial");
    EXPECT_EQ(loaded.fontSize, 12);
    EXPECT_EQ(loaded.colorIndex, 16);
    EXPECT_EQ(loaded.left, 10);
    EXPECT_EQ(loaded.top, -5);
    EXPECT_FALSE(loaded.sound);
    EXPECT_TRUE(loaded.confirm);
}

TEST_F(SettingsTest, FirstLoadWithoutSettingsWindowLeavesOptionsAlone) {
    m_settings.SaveSettings(m_controls); // sound and confirm off
    FakeSettingsControls early;
    early.settingsWindow = false;
    early.sound = early.confirm = true;
    m_settings.LoadSettings(early);
    EXPECT_TRUE(early.sound);
    EXPECT_TRUE(early.confirm);
}

TEST_F(SettingsTest, UnknownFontKeepsBoxAndEditor) {
    m_controls.fontName = "Courier New";
    m_settings.Ini().WriteString(SettingsKeys::kFontSection, SettingsKeys::kFontName,
                                 "No Such Font");
    m_settings.LoadSettings(m_controls);
    EXPECT_EQ(m_controls.fontName, "Courier New");
}

TEST_F(SettingsTest, ListFiles) {
    // A list with entries is written, its file created if missing.
    m_controls.templates = {"[b]hi[/b]", ""};
    m_controls.nicknames = {"\xC2\xE0\xF1\xFF"};
    m_settings.SaveSettings(m_controls);
    EXPECT_EQ(Read("patterns.txt"), "[b]hi[/b]\r\n\r\n");
    EXPECT_EQ(Read("nicknames.txt"), "\xC2\xE0\xF1\xFF\r\n");
    // An empty list leaves its file unchanged.
    m_controls.nicknames.clear();
    m_settings.SaveSettings(m_controls);
    EXPECT_EQ(Read("nicknames.txt"), "\xC2\xE0\xF1\xFF\r\n");
    // An empty list with no file creates nothing.
    QFile::remove(m_dir.filePath("nicknames.txt"));
    m_settings.SaveSettings(m_controls);
    EXPECT_EQ(Read("nicknames.txt"), "<missing>");

    // Loading replaces a list only when its file exists; any break style is read.
    Write("nicknames.txt", "a\nb\rc\r\n");
    FakeSettingsControls loaded;
    loaded.templates = {"keep"};
    QFile::remove(m_dir.filePath("patterns.txt"));
    m_settings.LoadSettings(loaded);
    EXPECT_EQ(loaded.templates, std::vector<Text>{"keep"});
    EXPECT_EQ(loaded.nicknames, (std::vector<Text>{"a", "b", "c"}));
}

TEST_F(SettingsTest, FailedWriteStopsAtFirstKey) {
    Settings broken(ParametersFolder(m_dir.filePath("missing")), m_player);
    try {
        broken.SaveSettings(m_controls);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + m_dir.filePath("missing/parameters.ini"));
    }
    // Reads from the missing folder give the defaults.
    broken.LoadSettings(m_controls);
    EXPECT_EQ(m_controls.fontSize, 10);
    EXPECT_THROW(broken.SavePosition(1, 2), FileError);
}

TEST_F(SettingsTest, SoundCueObeysTheStoredSwitchOnEveryCall) {
    m_settings.PlaySoundCue("RUN");
    m_settings.Ini().WriteBool(SettingsKeys::kSoundSection, SettingsKeys::kSoundEffects, false);
    m_settings.PlaySoundCue("SELECT1");
    m_settings.Ini().WriteString(SettingsKeys::kSoundSection, SettingsKeys::kSoundEffects, "7");
    m_settings.PlaySoundCue("BACK");
    EXPECT_EQ(m_player.played, QStringList({"RUN", "BACK"}));
}

// The window stores its position whenever it is placed, as the main window's bounds do.
class WritingBackControls : public FakeSettingsControls {
public:
    explicit WritingBackControls(const Settings& s) : m_settings(s) {}
    void SetWindowLeft(int value) override {
        left = value;
        m_settings.SavePosition(left, top);
    }
    void SetWindowTop(int value) override {
        top = value;
        m_settings.SavePosition(left, top);
    }

private:
    const Settings& m_settings;
};

TEST_F(SettingsTest, StoredPositionSurvivesTheWindowWritingItBack) {
    m_settings.SavePosition(100, 200);
    WritingBackControls window(m_settings);
    m_settings.LoadSettings(window);
    EXPECT_EQ(window.left, 100);
    EXPECT_EQ(window.top, 200);
    EXPECT_EQ(
        m_settings.Ini().ReadInteger(SettingsKeys::kWindowSection, SettingsKeys::kWindowTop, 0),
        200);
}

TEST_F(SettingsTest, PositionKeysAreWrittenAlone) {
    m_settings.SavePosition(100, 200);
    using namespace SettingsKeys;
    EXPECT_EQ(Read("parameters.ini"), Text("[") + kWindowSection + "]\r\n" + kWindowLeft +
                                          "=100\r\n" + kWindowTop + "=200\r\n");
}

} // namespace
