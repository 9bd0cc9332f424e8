#include "FakeSoundPlayer.h"
#include "app/SettingsKeys.h"
#include "app/Unit_Settings.h"
#include "lists/QuickListStore.h"
#include "platform/FileError.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace DesignSettings;

// The design's values as the store holds them.
struct SettingsValues {
    QString fontName;
    int fontSize, colorIndex, left, top;
    bool soundEffects, closeConfirmation;
};
SettingsValues ValuesOf(const SettingsStore& s) {
    return {s.Get(kFont), s.Get(kSize),  s.Get(kColor),       s.Get(kLeft),
            s.Get(kTop),  s.Get(kSound), s.Get(kConfirmClose)};
}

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
        LoadSettings(m_settings, m_lists, QSize(753, 536));
        return ValuesOf(m_settings);
    }
    QString IniPath() const { return m_dir.filePath("parameters.ini"); }
    IniFile Ini() const { return IniFile(IniPath()); }
    void Save() { SaveSettings(m_settings, m_lists); }
    using Kind = QuickListStore::Kind;
    QTemporaryDir m_dir;
    FakeSoundPlayer m_player;
    QuickListStore m_lists{ParametersFolder(m_dir.path())};
    SettingsStore m_settings{m_dir.filePath("parameters.ini")};
    SoundCues m_cues{m_settings, m_player};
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
    m_settings.Set(kFont, "Arial");
    m_settings.Set(kSize, 12);
    m_settings.Set(kColor, 16);
    m_settings.Set(kLeft, 10);
    m_settings.Set(kTop, -5);
    m_settings.Set(kSound, false);
    m_settings.Set(kConfirmClose, true);
    Save();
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

    SettingsStore fresh(IniPath());
    LoadSettings(fresh, m_lists, QSize(753, 536));
    const SettingsValues loaded = ValuesOf(fresh);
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
    Ini().WriteInteger(kWindowSection, "\xEA\xEE\xEE\xF0\xE4\xE8\xED\xE0\xF2\xE0 X", 50);
    EXPECT_EQ(Load().left, 376);
}

TEST_F(SettingsTest, ListFiles) {
    // A list with entries is written, its file created if missing.
    m_lists.Set(Kind::Templates, {"[b]hi[/b]", ""});
    m_lists.Set(Kind::Nicknames, {"\xC2\xE0\xF1\xFF"});
    Save();
    EXPECT_EQ(Read("patterns.txt"), "[b]hi[/b]\r\n\r\n");
    EXPECT_EQ(Read("nicknames.txt"), "\xC2\xE0\xF1\xFF\r\n");
    // An empty list leaves its file unchanged.
    m_lists.Set(Kind::Nicknames, {});
    Save();
    EXPECT_EQ(Read("nicknames.txt"), "\xC2\xE0\xF1\xFF\r\n");
    // An empty list with no file creates nothing.
    QFile::remove(m_dir.filePath("nicknames.txt"));
    Save();
    EXPECT_EQ(Read("nicknames.txt"), "<missing>");
    // A list written since its last change is not written again.
    Write("patterns.txt", "changed elsewhere\r\n");
    Save();
    EXPECT_EQ(Read("patterns.txt"), "changed elsewhere\r\n");

    // Nor does the first start's template list, a single empty entry; an existing file takes it.
    QuickListStore first(ParametersFolder(m_dir.path()));
    QFile::remove(m_dir.filePath("patterns.txt"));
    SaveSettings(m_settings, first);
    EXPECT_EQ(Read("patterns.txt"), "<missing>");
    Write("patterns.txt", "old\r\n");
    SaveSettings(m_settings, first);
    EXPECT_EQ(Read("patterns.txt"), "\r\n");
    // The first real template replaces the placeholder: no blank template is ever written with it.
    QFile::remove(m_dir.filePath("patterns.txt"));
    QuickListStore fresh(ParametersFolder(m_dir.path()));
    fresh.Append(Kind::Templates, "hello");
    SaveSettings(m_settings, fresh);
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
    SettingsStore broken(m_dir.filePath("missing/parameters.ini"));
    try {
        SaveSettings(broken, m_lists);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + m_dir.filePath("missing/parameters.ini"));
    }
    // Reads from the missing folder give the defaults.
    LoadSettings(broken, m_lists, QSize(100, 50));
    EXPECT_EQ(broken.Get(kLeft), 50);
    broken.Set(kLeft, 1);
    EXPECT_THROW(broken.Save(kPosition), FileError);
}

TEST_F(SettingsTest, SoundCueObeysTheStoredSwitchOnEveryCall) {
    m_cues.PlaySoundCue("RUN");
    Ini().WriteBool(SettingsKeys::kSoundSection, SettingsKeys::kSoundEffects, false);
    m_cues.PlaySoundCue("SELECT1");
    Ini().WriteString(SettingsKeys::kSoundSection, SettingsKeys::kSoundEffects, "7");
    m_cues.PlaySoundCue("BACK");
    EXPECT_EQ(m_player.played, QStringList({"RUN", "BACK"}));
}

TEST_F(SettingsTest, PositionKeysAreWrittenAlone) {
    m_settings.Set(kLeft, 100);
    m_settings.Set(kTop, 200);
    m_settings.Save(kPosition);
    using namespace SettingsKeys;
    EXPECT_EQ(Read("parameters.ini"), Text("[") + kWindowSection + "]\r\n" + kWindowLeft +
                                          "=100\r\n" + kWindowTop + "=200\r\n");
}

} // namespace
