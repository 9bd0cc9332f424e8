#include "components/zkOpenDialog.h"

#include "platform/FileIo.h"

#include <QAbstractFileIconProvider>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <dirent.h>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QMap>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

// Names every entry by its name alone. Telling a file's type from its contents reads it, and
// reading a pipe, a device or a file of /proc can wait for ever: the program would freeze with
// the player's text in it.
class NameOnlyIconProvider : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir())
            return QStringLiteral("Папка");
        const QString suffix = info.suffix();
        if (suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Текстовый файл");
        return suffix.isEmpty() ? QStringLiteral("Файл")
                                : QStringLiteral("Файл %1").arg(suffix.toUpper());
    }
};

// The details view as a Russian player reads it, whatever the machine's locale: sizes in байт,
// КБ and МБ, dates as 15.12.2026 14:33. Only what is shown changes; the list still sorts by the
// model's own values, and the name field's completion is not touched.
class RussianDetailsDelegate : public QStyledItemDelegate {
public:
    RussianDetailsDelegate(QFileSystemModel* files, QObject* parent)
        : QStyledItemDelegate(parent), m_files(files) {}

    QString Shown(const QModelIndex& index) const { return TzkOpenDialog::DetailsText(*m_files, index); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 1 || index.column() == 3)
            option->text = Shown(index);
    }

private:
    QFileSystemModel* m_files;
};

// The entries of a folder whose names are not UTF-8, which the toolkit's list leaves out: the
// name as the player reads it (its bytes as code page 1251) and the path that reaches it.
QMap<QString, QString> NamesNotInUtf8(const QString& folder) {
    QMap<QString, QString> names;
    DIR* dir = ::opendir(FileIo::NativePath(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        const QString kept = FileIo::PathFromNative(name);
        if (kept == QString::fromUtf8(name))
            continue; // UTF-8: listed by the dialog itself
        names.insert(FileIo::ShownPath(kept), folder + QLatin1Char('/') + kept);
    }
    ::closedir(dir);
    return names;
}

} // namespace

QString TzkOpenDialog::DetailsText(const QFileSystemModel& files, const QModelIndex& index) {
    if (index.column() == 1) {
        if (files.isDir(index))
            return {};
        const qint64 bytes = files.size(index);
        if (bytes < 1024)
            return QStringLiteral("%1 байт").arg(bytes);
        const char* const units[] = {"КБ", "МБ", "ГБ", "ТБ"};
        double size = double(bytes) / 1024;
        int unit = 0;
        while (size >= 1024 && unit < 3) {
            size /= 1024;
            ++unit;
        }
        const QLocale ru(QLocale::Russian, QLocale::Russia);
        return QStringLiteral("%1 %2").arg(ru.toString(size, 'f', size < 10 ? 1 : 0),
                                           QString::fromUtf8(units[unit]));
    }
    if (index.column() == 3)
        return files.lastModified(index).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return index.data().toString();
}

TzkOpenDialog::TzkOpenDialog(QObject* owner) : QObject(owner) {
    m_information.SetOwner(this);
    m_information.SetDescription(QStringLiteral("TzkOpenDialog"));
}

QStringList TzkOpenDialog::NameFilters() const {
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            // "*.**" (and "*.*") mean every file, names without a dot included.
            if (p == QLatin1String("*.**") || p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' '))));
    }
    return filters;
}

bool TzkOpenDialog::ApplyStyleView(QFileDialog& dialog, TStyleViewContents style) {
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!list)
        return false;
    switch (style) {
    case svDetails:
        dialog.setViewMode(QFileDialog::Detail);
        break;
    case svList:
        dialog.setViewMode(QFileDialog::List);
        list->setViewMode(QListView::ListMode);
        break;
    case svIcons:
    case svThumbnails:
    case svTiles:
        // Large pictures of the files: the list's icon view.
        dialog.setViewMode(QFileDialog::List);
        list->setViewMode(QListView::IconMode);
        list->setIconSize(style == svTiles ? QSize(48, 48) : QSize(64, 64));
        break;
    }
    return true;
}

bool TzkOpenDialog::Execute(QWidget* parent) {
    QFileDialog dialog(parent, Title);
    // The filters show as their descriptions alone, as the filter text gives them.
    dialog.setOptions(Options | QFileDialog::DontUseNativeDialog |
                      QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!AcceptLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, AcceptLabel);
    static NameOnlyIconProvider names;
    dialog.setIconProvider(&names);
    if (auto* files = dialog.findChild<QFileSystemModel*>())
        if (auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
            tree->setItemDelegate(new RussianDetailsDelegate(files, tree));
    const QStringList filters = NameFilters();
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    if (!FileName.isEmpty()) {
        const QFileInfo info(FileName);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(FileIo::ShownPath(info.fileName()));
    }
    // Names that are not UTF-8 (copied from Windows in code page 1251) are left out of the
    // toolkit's list: they are offered in a row of their own, read as code page 1251, and a
    // name chosen there opens the file it names.
    QMap<QString, QString> legacy; // shown name -> the path that reaches it
    auto* legacyLabel = new QLabel(QStringLiteral("Имена в кодировке 1251:"), &dialog);
    auto* legacyBox = new QComboBox(&dialog);
    legacyBox->setObjectName(QStringLiteral("LegacyNames"));
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(legacyLabel, row, 0);
        grid->addWidget(legacyBox, row, 1);
    }
    const auto offerLegacy = [&](const QString& folder) {
        legacy = NamesNotInUtf8(folder);
        legacyBox->clear();
        legacyBox->addItems(legacy.keys());
        legacyLabel->setVisible(!legacy.isEmpty());
        legacyBox->setVisible(!legacy.isEmpty());
    };
    offerLegacy(dialog.directory().absolutePath());
    // Chosen there, it is the name in the name field and nothing in the list is selected.
    connect(legacyBox, &QComboBox::activated, &dialog, [&dialog, legacyBox](int index) {
        dialog.selectFile(legacyBox->itemText(index));
    });
    // Every change of folder, however it came about (a double click, Back and Forward, a path
    // typed into the name field), sets the dialog model's root; entering a folder alone is
    // only some of them.
    if (auto* model = dialog.findChild<QFileSystemModel*>()) {
        connect(model, &QFileSystemModel::rootPathChanged, this,
                [this, &dialog, &offerLegacy](const QString& folder) {
                    emit OnFolderChange(folder);
                    ApplyStyleView(dialog, StyleView);
                    offerLegacy(folder);
                });
        // Every column as wide as what it shows, once the folder's entries are in.
        connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&dialog] {
            if (auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
                for (int column = 1; column < tree->header()->count(); ++column)
                    tree->resizeColumnToContents(column);
        });
    }
    // The first folder is a folder change too.
    ApplyStyleView(dialog, StyleView);
    // Wide enough for the name, size, type and date of an entry side by side.
    dialog.resize(qMax(dialog.sizeHint().width(), 800), qMax(dialog.sizeHint().height(), 440));
    if (auto* sides = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        sides->setSizes({130, 670}); // the places' names whole ("Компьютер")
    const int result = runner ? runner(dialog) : dialog.exec();
    // A name typed with its completion list showing accepts the dialog but leaves the list on
    // screen, holding the keyboard: close every completion list with the dialog.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
        if (completer->popup())
            completer->popup()->hide();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().first();
    // A name from the row of code page 1251 names: the path that reaches that file.
    const QString folder = QFileInfo(FileName).absolutePath();
    const QString shown = QFileInfo(FileName).fileName();
    if (!FileIo::Exists(FileName)) {
        const QMap<QString, QString> here =
            folder == dialog.directory().absolutePath() ? legacy : NamesNotInUtf8(folder);
        if (here.contains(shown))
            FileName = here.value(shown);
    }
    // With the details hidden the dialog names the chosen filter by its description alone.
    const QString selected = dialog.selectedNameFilter();
    int chosen = -1;
    for (qsizetype i = 0; i < filters.size() && chosen < 0; ++i)
        if (filters[i] == selected || filters[i].startsWith(selected + QStringLiteral(" (")))
            chosen = static_cast<int>(i);
    if (chosen >= 0)
        FilterIndex = chosen + 1;
    return true;
}
