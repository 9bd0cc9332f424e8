#pragma once
#include "components/TypeProperty.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

enum TStyleViewContents { svIcons, svList, svDetails, svThumbnails, svTiles };

// The program's file dialog: a non-native file dialog that shows its file list in one chosen
// view, applied again at every change of folder (and only then: assigning StyleView changes
// nothing until the next folder). One instance keeps the name and filter confirmed last, so
// they fill the next dialog; Cancel leaves both. It never asks about overwriting and does not
// require the file or its folder to exist.
class TzkOpenDialog : public QObject {
    Q_OBJECT
public:
    explicit TzkOpenDialog(QObject* owner = nullptr);

    // "description|pattern|description|pattern…"; the pattern "*.**" is every file.
    QString Filter;
    int FilterIndex = 1; // 1-based
    QString FileName;
    QString Title;
    // The accept button's caption ("Сохранить" when saving); empty: the toolkit's own.
    QString AcceptLabel;
    QFileDialog::Options Options;
    TStyleViewContents StyleView = svList;
    TTypeProperty& Information() { return m_information; }

    // Shows the dialog modally; true when the user confirmed a name.
    bool Execute(QWidget* parent = nullptr);
    // The filter pairs as the dialog shows them: "description (patterns)".
    QStringList NameFilters() const;
    // What the details view shows in a cell: sizes in байт, КБ and МБ and dates as
    // 15.12.2026 14:33 whatever the machine's locale; the name and type as the model has them.
    static QString DetailsText(const QFileSystemModel& files, const QModelIndex& index);
    // Applies the view mode to an open dialog; false when it has no file list to apply it to.
    static bool ApplyStyleView(QFileDialog& dialog, TStyleViewContents style);

    // Runs the dialog (tests put their own here); the default shows it and waits.
    std::function<int(QFileDialog&)> runner;

signals:
    void OnFolderChange(const QString& folder);

private:
    TTypeProperty m_information;
};
