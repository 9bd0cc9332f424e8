// The main window against a broken world: a parameters folder that is missing or holds
// directories and garbage where files should be, and writes that fail half-way. Whatever
// happens: a message, no crash, no hang, and no existing file damaged.
#include "MainWindowFixture.h"
#include "app/DocumentController.h"
#include "components/zkOpenDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QToolButton>
#include <csignal>
#include <sys/resource.h>

namespace {

using namespace SettingsKeys;
using namespace std::string_literals;

Text ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
}

void WriteBytes(const QString& path, const Text& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Files of the process can grow to `bytes` and no further while it lives: a write past that
// fails as it would on a disk that fills up mid-way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

class FaultsTest : public MainWindowTest {
protected:
    QString File(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    // Starts the window, changes the font size (a settings save) and closes it.
    void RunOnce() {
        auto form = Make();
        FadeIn(*form);
        form->findChild<QWidget*>("UpDown1")->findChildren<QToolButton*>().at(0)->click();
        form->RunSaveSettings();
        form->close();
    }
};

TEST_F(FaultsTest, AMissingParametersFolderIsReportedAndNothingIsCreatedElsewhere) {
    QDir(m_dir.path()).removeRecursively();
    auto form = Make();
    FadeIn(*form);
    ASSERT_FALSE(m_dialogs.errors.isEmpty());
    EXPECT_TRUE(m_dialogs.errors[0].contains("preview colors.txt"));
    // Saving tells where it could not write; typing goes on.
    m_dialogs.errors.clear();
    EXPECT_FALSE(form->RunSaveSettings());
    ASSERT_EQ(m_dialogs.errors.size(), 1);
    EXPECT_TRUE(m_dialogs.errors[0].startsWith("Unable to write to "));
    QTest::keyClicks(form->Memo1, "still typing");
    EXPECT_EQ(form->Memo1->Model().GetText(), "still typing");
    EXPECT_FALSE(QDir(m_dir.path()).exists());
}

TEST_F(FaultsTest, DirectoriesWhereFilesShouldBeAreReportedAndLeftAlone) {
    for (const char* name : {"parameters.ini", "patterns.txt", "nicknames.txt"}) {
        SCOPED_TRACE(name);
        m_dialogs.errors.clear();
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(File(name) + "/inside"));
        auto form = Make();
        FadeIn(*form);
        form->Lists().Set(QuickListStore::Kind::Nicknames, {"name"});
        form->Lists().Set(QuickListStore::Kind::Templates, {"template"});
        form->RunSaveSettings();
        EXPECT_FALSE(m_dialogs.errors.isEmpty()) << "a message for the folder in the way";
        for (const QString& e : std::as_const(m_dialogs.errors)) {
            EXPECT_TRUE(e.contains(File(name)) || e.contains(m_dir.path())) << e.toStdString();
            EXPECT_TRUE(e.contains("это папка, а не файл")) << e.toStdString();
        }
        EXPECT_TRUE(QFileInfo(File(name) + "/inside").isDir());
        form.reset();
        QDir(File(name)).removeRecursively();
        QFile::remove(File("parameters.ini"));
        QFile::remove(File("patterns.txt"));
        QFile::remove(File("nicknames.txt"));
    }
    // The colour table as a folder: the message of a missing table.
    m_dialogs.errors.clear();
    QFile::remove(File("preview colors.txt"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("preview colors.txt"));
    auto form = Make();
    FadeIn(*form);
    ASSERT_EQ(m_dialogs.errors.size(), 1);
    EXPECT_TRUE(m_dialogs.errors[0].contains("preview colors.txt"));
}

TEST_F(FaultsTest, GarbageInTheSettingsAndListsStartsCleanlyAndIsKept) {
    // The settings: binary garbage, NUL bytes and a line of 100 000 characters around real keys.
    const Text ini = "\x01\x02garbage\0\0\r\n["s + kFontSection + "]\r\n" + kFontSize + "=14\r\n" +
                     Text(100000, 'z') + "\r\n\xFF\xFE\0=\0\r\n\0tail"s;
    WriteBytes(File("parameters.ini"), ini);
    // The lists: 100 000 entries, one with NUL bytes, one of 100 000 characters.
    Text nicknames;
    for (int i = 0; i < 100000; ++i)
        nicknames += "nick" + std::to_string(i) + "\r\n";
    nicknames += "a\0b\r\n"s + Text(100000, 'n') + "\r\n";
    WriteBytes(File("nicknames.txt"), nicknames);
    WriteBytes(File("patterns.txt"), "\0\0\0\r\n"s);
    {
        auto form = Make();
        FadeIn(*form);
        EXPECT_TRUE(m_dialogs.errors.isEmpty());
        EXPECT_EQ(form->Settings().Get(DesignSettings::kSize), 14);
        EXPECT_EQ(form->Lists().Entries(QuickListStore::Kind::Nicknames).size(), 100002u);
        EXPECT_EQ(form->Lists().Entries(QuickListStore::Kind::Nicknames)[100000], "a\0b"s);
        ASSERT_TRUE(form->RunSaveSettings());
    }
    // The lists come back byte for byte; the settings file keeps every line it did not own.
    EXPECT_EQ(ReadBytes(File("nicknames.txt")), nicknames);
    EXPECT_EQ(ReadBytes(File("patterns.txt")), "\0\0\0\r\n"s);
    const Text after = ReadBytes(File("parameters.ini"));
    EXPECT_NE(after.find(Text(100000, 'z')), Text::npos);
    EXPECT_NE(after.find("\0tail"s), Text::npos);
}

TEST_F(FaultsTest, AWriteFailingHalfWayLeavesTheOldFileWhole) {
    const Text oldIni =
        "[" + Text(kFontSection) + "]\r\n" + Text(kFontSize) + "=12\r\n" + Text(4000, ';') + "\r\n";
    const Text oldNicknames = "old\r\n";
    WriteBytes(File("parameters.ini"), oldIni);
    WriteBytes(File("nicknames.txt"), oldNicknames);
    auto form = Make();
    FadeIn(*form);
    QTemporaryDir documents;
    const QString document = documents.filePath("message.txt");
    WriteBytes(document, "the old message");
    form->Memo1->Model().SetText(Text(100000, 'm'));
    form->Lists().Append(QuickListStore::Kind::Nicknames, Text(100000, 'k'));
    m_dialogs.errors.clear();
    auto fontUp = [&] {
        form->findChild<QWidget*>("UpDown1")->findChildren<QToolButton*>().at(0)->click();
    };
    const Text iniBefore = ReadBytes(File("parameters.ini")); // the start wrote the position
    {
        const FileSizeLimit limit(64); // every write stops after its first 64 bytes
        fontUp();                      // a command that saves the settings
    }
    ASSERT_EQ(m_dialogs.errors.size(), 1);
    EXPECT_EQ(ReadBytes(File("parameters.ini")), iniBefore);
    {
        const FileSizeLimit limit(8192); // room for the settings, not for the long lists
        fontUp();
        form->Documents->Dialog().runner = [&](QFileDialog& d) {
            d.selectFile(document);
            return int(QDialog::Accepted);
        };
        form->Action(Command::Action4)->trigger();
    }
    ASSERT_EQ(m_dialogs.errors.size(), 3) << m_dialogs.errors.join(" | ").toStdString();
    EXPECT_TRUE(m_dialogs.errors[1].contains("nicknames.txt"));
    EXPECT_TRUE(m_dialogs.errors[2].contains("message.txt"));
    EXPECT_EQ(IniFile(File("parameters.ini")).ReadInteger(kFontSection, kFontSize, 0), 14);
    EXPECT_EQ(ReadBytes(File("nicknames.txt")), oldNicknames);
    EXPECT_EQ(ReadBytes(document), "the old message");
    // No half-written file is left behind beside them.
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files), QStringList{"message.txt"});
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files),
              QStringList({"nicknames.txt", "parameters.ini", "preview colors.txt"}));
    // With room again, the same commands write in full.
    m_dialogs.errors.clear();
    form->Action(Command::Action4)->trigger();
    EXPECT_TRUE(m_dialogs.errors.isEmpty());
    EXPECT_EQ(ReadBytes(document), Text(100000, 'm'));
}

} // namespace
