#include "MainWindowFixture.h"
#include "app/DocumentController.h"
#include "components/zkOpenDialog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTreeView>
#include <QListView>
#include <QComboBox>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class DocumentsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        form = Make();
        memo = form->Memo1;
        dialog = &form->Documents->Dialog();
        m_sound.played.clear();
    }
    QString Path(const QString& name) const { return m_files.filePath(name); }
    void Write(const QString& name, const Text& bytes) {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    Text Read(const QString& name) {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
    }
    // The user types `name` into the dialog, picks filter `filter` (1-based) and confirms.
    void Answer(const QString& name, int filter) {
        dialog->runner = [this, name, filter](QFileDialog& d) {
            titles << d.windowTitle();
            d.selectNameFilter(d.nameFilters().at(filter - 1));
            d.selectFile(name);
            return int(QDialog::Accepted);
        };
    }
    void Cancel() {
        dialog->runner = [this](QFileDialog& d) {
            titles << d.windowTitle();
            return int(QDialog::Rejected);
        };
    }
    std::unique_ptr<TForm1> form;
    EditorView* memo = nullptr;
    TzkOpenDialog* dialog = nullptr;
    QTemporaryDir m_files;
    QStringList titles;
};

// A name copied from Windows in code page 1251 is not UTF-8: the dialog offers it in a row of
// its own, read as code page 1251, and the file opens and is saved back under its own bytes.
TEST_F(DocumentsTest, NamesNotInUtf8AreOfferedAndOpenAndSaveUnderTheirOwnBytes) {
    const QByteArray raw = QFile::encodeName(m_files.path()) + "/\xEF\xE8\xF1\xFC\xEC\xEE.txt";
    {
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "hello\r\n", 7), 7);
        ::close(fd);
    }
    Write("plain.txt", "x");
    dialog->FileName = Path("plain.txt");
    QStringList offered;
    dialog->runner = [&](QFileDialog& d) {
        auto* box = d.findChild<QComboBox*>("LegacyNames");
        for (int i = 0; box && i < box->count(); ++i)
            offered << box->itemText(i);
        if (box && box->count() > 0)
            emit box->activated(0);
        return int(QDialog::Accepted);
    };
    form->Action(Command::Action2)->trigger();
    EXPECT_EQ(offered, QStringList{QStringLiteral("письмо.txt")});
    EXPECT_EQ(memo->Model().GetText(), "hello\r\n");
    // Saved back: the next dialog proposes it, and the bytes go to the same file.
    memo->Model().TypeText("more ");
    m_dialogs.answers.push_back(DialogResult::Yes); // "Сохранить в файл?"
    dialog->runner = [](QFileDialog&) { return int(QDialog::Accepted); };
    form->Action(Command::Action4)->trigger();
    struct stat st {};
    ASSERT_EQ(::stat(raw.constData(), &st), 0);
    EXPECT_EQ(st.st_size, 12) << "more hello\r\n";
    EXPECT_FALSE(QFile::exists(Path("письмо.txt"))) << "no UTF-8 twin was made";
}

TEST_F(DocumentsTest, OpeningReplacesTheTextKeepsTheBreaksAndClearsUndo) {
    Write("a.txt", "one\ntwo");
    memo->Model().TypeText("old");
    Answer(Path("a.txt"), 1);
    form->Action(Command::Action2)->trigger();
    EXPECT_EQ(m_sound.played, QStringList{"OPEN"});
    EXPECT_EQ(titles, QStringList{"Укажите файл, который будет открыт"});
    EXPECT_EQ(memo->Model().GetText(), "one\r\ntwo");
    EXPECT_EQ(memo->Model().BreakStyle(), LineBreakStyle::Lf);
    EXPECT_FALSE(memo->Model().CanUndo());
    EXPECT_EQ(memo->Model().Caret(), (TextPos{0, 0}));
    // Saving proposes the path opened last and writes LF, with no break added.
    memo->Model().MoveCaret({1, 3}, false);
    memo->Model().TypeText("!");
    dialog->runner = [this](QFileDialog& d) {
        EXPECT_EQ(d.selectedFiles().value(0), Path("a.txt"));
        return int(QDialog::Accepted);
    };
    form->Action(Command::Action4)->trigger();
    EXPECT_EQ(Read("a.txt"), "one\ntwo!");
    EXPECT_EQ(m_sound.played, QStringList{"OPEN"}) << "saving plays nothing";
    EXPECT_EQ(m_dialogs.shown.back().text, "Сохранить в файл?");
    EXPECT_EQ(m_dialogs.shown.back().icon, DialogIcon::Information);
}

TEST_F(DocumentsTest, AMissingFileIsReportedInFivePieces) {
    memo->Model().SetText("kept");
    Answer(Path("nope.txt"), 1);
    form->Action(Command::Action2)->trigger();
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].text, "Файл \n\r\n\r\"" + Path("nope.txt") +
                                           "\"\n\r\n\rне найден. Выберите существующий файл.");
    EXPECT_EQ(m_dialogs.shown[0].icon, DialogIcon::Error);
    EXPECT_EQ(m_dialogs.shown[0].caption, "");
    EXPECT_EQ(memo->Model().GetText(), "kept");
}

TEST_F(DocumentsTest, WhatCannotBeReadIsReportedAndTheTextStays) {
    memo->Model().SetText("kept");
    ASSERT_EQ(mkfifo(Path("pipe").toLocal8Bit().constData(), 0600), 0);
    for (const QString& name : {m_files.path(), Path("pipe")}) {
        Answer(name, 2);
        form->Action(Command::Action2)->trigger(); // must not block on the pipe
    }
    ASSERT_EQ(m_dialogs.errors.size(), 2);
    EXPECT_TRUE(m_dialogs.errors[0].contains(m_files.path()));
    EXPECT_TRUE(m_dialogs.errors[1].contains("pipe"));
    EXPECT_EQ(memo->Model().GetText(), "kept");
}

TEST_F(DocumentsTest, TheNameRulesOfSaving) {
    struct Case {
        QString chosen;
        int filter;
        QString written;
    };
    const Case cases[] = {
        {"letter", 1, "letter.txt"},     {"letter.txt", 1, "letter.txt"},
        {"Letter.TXT", 1, "Letter.TXT"}, {"letter2", 2, "letter2"},
        {"note.md", 1, "note.md.txt"},
    };
    memo->Model().SetText("x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        Answer(Path(c.chosen), c.filter);
        form->Action(Command::Action4)->trigger();
        EXPECT_EQ(Read(c.written), "x");
        EXPECT_EQ(dialog->FilterIndex, c.filter) << "the filter confirmed last is kept";
    }
    EXPECT_FALSE(QFile::exists(Path("letter2.txt")));
    EXPECT_EQ(titles.first(), "Укажите имя, под которым будет сохранен файл");
}

TEST_F(DocumentsTest, QuestionsAndCancelChangeNothing) {
    m_dialogs.answers = {DialogResult::No};
    Answer(Path("no.txt"), 1);
    form->Action(Command::Action4)->trigger();
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.shown[0].text,
              "Поле редактирования не содержит ни одного символа!\n\r"
              "Вы уверены, что действительно хотите сохранить пустой файл?");
    EXPECT_EQ(m_dialogs.shown[0].buttons, DialogButtons::YesNo);
    EXPECT_TRUE(titles.isEmpty()) << "No: the dialog never opened";
    // Yes and a name: a file of 0 bytes.
    form->Action(Command::Action4)->trigger();
    EXPECT_EQ(Read("no.txt"), "");
    // Cancel keeps the name and filter confirmed last.
    dialog->FileName = Path("kept.txt");
    dialog->FilterIndex = 2;
    Cancel();
    form->Action(Command::Action2)->trigger();
    EXPECT_EQ(dialog->FileName, Path("kept.txt"));
    EXPECT_EQ(dialog->FilterIndex, 2);
}

TEST_F(DocumentsTest, AFailedSaveLosesNothing) {
    Write("old.txt", "old bytes");
    memo->Model().SetText("new text");
    Answer(Path("missing/folder/x.txt"), 2);
    form->Action(Command::Action4)->trigger();
    ASSERT_EQ(m_dialogs.errors.size(), 1);
    EXPECT_TRUE(m_dialogs.errors[0].contains("x.txt"));
    // A full disk: the device refuses the bytes, the error is shown.
    Answer("/dev/full", 2);
    form->Action(Command::Action4)->trigger();
    ASSERT_EQ(m_dialogs.errors.size(), 2);
    EXPECT_TRUE(m_dialogs.errors[1].contains("/dev/full"));
    EXPECT_TRUE(QFileInfo("/dev/full").exists() && !QFileInfo("/dev/full").isFile())
        << "the device is still a device";
    // A read-only target keeps its bytes.
    QFile::setPermissions(Path("old.txt"), QFileDevice::ReadOwner);
    Answer(Path("old.txt"), 2);
    form->Action(Command::Action4)->trigger();
    EXPECT_EQ(m_dialogs.errors.size(), 3);
    EXPECT_EQ(Read("old.txt"), "old bytes");
    EXPECT_EQ(memo->Model().GetText(), "new text");
}

TEST(FileDialog, FiltersAndTheViewApplied) {
    TzkOpenDialog dialog;
    EXPECT_EQ(dialog.StyleView, svList);
    EXPECT_FALSE(dialog.Information().Programmer().isEmpty());
    dialog.Filter = QStringLiteral("Текстовый файл *.txt|*.txt|Отображать все файлы|*.**");
    EXPECT_EQ(dialog.NameFilters(),
              QStringList({"Текстовый файл *.txt (*.txt)", "Отображать все файлы (*)"}));
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("sub");
    dialog.FileName = dir.filePath("x.txt");
    dialog.StyleView = svDetails;
    QStringList folders;
    QObject::connect(&dialog, &TzkOpenDialog::OnFolderChange,
                     [&](const QString& f) { folders << f; });
    dialog.runner = [&](QFileDialog& d) {
        EXPECT_EQ(d.viewMode(), QFileDialog::Detail);
        EXPECT_TRUE(d.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(d.fileMode(), QFileDialog::AnyFile);
        d.setViewMode(QFileDialog::List); // the user picks another view by hand
        // Assigning the style changes nothing now; the next folder applies it.
        dialog.StyleView = svIcons;
        EXPECT_EQ(d.viewMode(), QFileDialog::List);
        EXPECT_TRUE(d.testOption(QFileDialog::HideNameFilterDetails));
        // Back, Forward and a typed path change the folder as this does.
        d.setDirectory(dir.filePath("sub"));
        auto* list = d.findChild<QListView*>("listView");
        EXPECT_EQ(list->viewMode(), QListView::IconMode);
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(folders, QStringList{dir.filePath("sub")});
}

} // namespace

namespace {

// The dialog lists a folder of pipes and devices without reading any of them: a pipe with no
// writer (and /proc/kmsg, where root may read) would wait for ever, and the program with it.
// The list reads as Russian whatever the locale: types by name, sizes, dates; the accept
// button says what the command does.
TEST(FileDialog, ListsPipesAndDevicesWithoutReadingThemInRussian) {
    QTemporaryDir dir;
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    QFile::link("/proc/kmsg", dir.filePath("kmsg"));
    QFile::link("/dev/zero", dir.filePath("zero"));
    QFile letter(dir.filePath("letter.txt"));
    ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
    letter.write(QByteArray(2048, 'x'));
    letter.close();
    QDir(dir.path()).mkdir("folder");
    TzkOpenDialog dialog;
    dialog.Filter = QStringLiteral("Отображать все файлы|*.**");
    dialog.StyleView = svDetails;
    dialog.AcceptLabel = QStringLiteral("Сохранить");
    dialog.FileName = dir.filePath("letter.txt");
    QMap<QString, QStringList> rows;
    QString accept;
    dialog.runner = [&](QFileDialog& d) {
        auto* tree = d.findChild<QTreeView*>("treeView");
        QAbstractItemModel* shown = tree->model();
        auto* files = d.findChild<QFileSystemModel*>();
        // The folder's entries come in from the model's own thread.
        QElapsedTimer waited;
        waited.start();
        // The pipe and the device are not listed (they are no files to open); the link to
        // /proc/kmsg is, a file whose reading waits for the kernel.
        while (shown->rowCount(tree->rootIndex()) < 3 && waited.elapsed() < 10000)
            QTest::qWait(10);
        EXPECT_EQ(shown->rowCount(tree->rootIndex()), 3);
        const QModelIndex root = tree->rootIndex();
        for (int row = 0; row < shown->rowCount(root); ++row) {
            QStringList cells;
            for (int column = 1; column < 4; ++column)
                cells << TzkOpenDialog::DetailsText(*files, shown->index(row, column, root));
            rows[shown->index(row, 0, root).data().toString()] = cells;
        }
        accept = d.labelText(QFileDialog::Accept);
        return int(QDialog::Rejected);
    };
    dialog.Execute();
    ASSERT_TRUE(rows.contains("kmsg"));
    EXPECT_EQ(rows["kmsg"][1], "Файл");
    EXPECT_EQ(rows["folder"][1], "Папка");
    EXPECT_EQ(rows["letter.txt"][0], "2,0 КБ");
    EXPECT_EQ(rows["letter.txt"][1], "Текстовый файл");
    EXPECT_EQ(rows["letter.txt"][2],
              QFileInfo(letter).lastModified().toString("dd.MM.yyyy HH:mm"));
    EXPECT_EQ(accept, "Сохранить");
}

} // namespace
