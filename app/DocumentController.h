#pragma once
#include <QObject>

class CuePlayer;
class Dialogs;
class TextModel;
class TzkOpenDialog;
class QWidget;

// Opening and saving documents: the program's one file dialog (each command fills in the name
// the other confirmed last), the questions and messages around it, the ".txt" rule, and the
// document files. Errors of the files raise FileError for the command's handler to report.
class DocumentController : public QObject {
    Q_OBJECT
public:
    // `spareFolder` keeps the copy of a file's old bytes while it is saved in place, when the
    // file's own folder cannot.
    DocumentController(TextModel& text, const CuePlayer& cues, Dialogs& dialogs,
                       QString spareFolder, QObject* parent = nullptr);

    TzkOpenDialog& Dialog() const { return *m_dialog; }
    // "открыть файл": the cue, the dialog, then the file into the editor.
    void Open(QWidget* window);
    // A file named without the dialog (on the command line, or handed over by a later start)
    // into the editor, as the dialog's choice would be; the next dialog proposes it.
    void OpenPath(const QString& path);
    // "сохранить в файл как...": the question, the dialog, then the text into the file.
    void Save(QWidget* window);
    // At start: the saves that a killed run left unfinished are finished (a document written
    // in place gets its old bytes back), and what runs no longer running left in the parameters
    // folder goes. What the player should hear of, one line; empty for nothing.
    QString FinishInterruptedSaves() const;

private:
    TextModel& m_text;
    const CuePlayer& m_cues;
    Dialogs& m_dialogs;
    TzkOpenDialog* m_dialog;
    QString m_spareFolder;
};
