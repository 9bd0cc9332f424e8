#include "components/zkOpenDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QTreeView>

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
    const QStringList filters = NameFilters();
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    if (!FileName.isEmpty()) {
        const QFileInfo info(FileName);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    // Every change of folder, however it came about (a double click, Back and Forward, a path
    // typed into the name field), sets the dialog model's root; entering a folder alone is
    // only some of them.
    if (auto* model = dialog.findChild<QFileSystemModel*>()) {
        connect(model, &QFileSystemModel::rootPathChanged, this,
                [this, &dialog](const QString& folder) {
                    emit OnFolderChange(folder);
                    ApplyStyleView(dialog, StyleView);
                });
    }
    // The first folder is a folder change too.
    ApplyStyleView(dialog, StyleView);
    const int result = runner ? runner(dialog) : dialog.exec();
    // A name typed with its completion list showing accepts the dialog but leaves the list on
    // screen, holding the keyboard: close every completion list with the dialog.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
        if (completer->popup())
            completer->popup()->hide();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().first();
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
