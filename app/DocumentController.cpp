/*
 * Moves documents between files and the editor, with one file dialog shared by both directions.
 * Open runs the dialog and passes its choice to OpenPath, which also serves callers that already
 * have a path; Save asks first, then runs the dialog, then writes. Since the dialog is shared,
 * each command sets its title and button before running it, while FileName carries over from one
 * to the other. FinishInterruptedSaves touches neither dialog nor text, only what earlier saves
 * left behind.
 */
#include "app/DocumentController.h"

#include "components/zkOpenDialog.h"
#include "editor/DocumentFile.h"
#include "editor/TextModel.h"
#include "platform/CueNames.h"
#include "platform/CuePlayer.h"
#include "platform/Dialogs.h"

#include "platform/FileIo.h"
#include "platform/SaveJournal.h"

#include <QFileInfo>

// The text, cues and dialogs are kept as references and must outlive this object; the file dialog
// is its child and is deleted with it.
DocumentController::DocumentController(TextModel& text, const CuePlayer& cues, Dialogs& dialogs,
                                       QString spareFolder, QObject* parent)
    : QObject(parent), m_text(text), m_cues(cues), m_dialogs(dialogs),
      m_dialog(new TzkOpenDialog(this)), m_spareFolder(std::move(spareFolder)) {
    m_dialog->setObjectName(QStringLiteral("zkOpenDialog_Save"));
    m_dialog->Filter = QStringLiteral("Текстовый файл *.txt|*.txt|Отображать все файлы|*.**");
    m_dialog->StyleView = svDetails;
}

void DocumentController::Open(QWidget* window) {
    m_cues.PlaySoundCue(Cue::OPEN);
    m_dialog->Title = QStringLiteral("Укажите файл, который будет открыт");
    m_dialog->AcceptLabel = QStringLiteral("Открыть");
    if (!m_dialog->Execute(window))
        return;
    OpenPath(m_dialog->FileName);
}

void DocumentController::OpenPath(const QString& path) {
    // Set before the check, so even a missing file's name is proposed next time.
    m_dialog->FileName = path;
    if (!FileIo::Exists(path)) {
        // Each of these line breaks is written as LF then CR.
        const QString brk = QStringLiteral("\n\r\n\r");
        m_dialogs.Message(QStringLiteral("Файл ") + brk + QLatin1Char('"') +
                              FileIo::ShownPath(path) + QLatin1Char('"') + brk +
                              QStringLiteral("не найден. Выберите существующий файл."),
                          QString(), DialogIcon::Error, DialogButtons::Ok);
        // The text in the editor stays untouched when the file is missing.
        return;
    }
    DocumentFile::Load(m_text, path);
}

void DocumentController::Save(QWidget* window) {
    QString question = QStringLiteral("Сохранить в файл?");
    m_dialog->Title = QStringLiteral("Укажите имя, под которым будет сохранен файл");
    m_dialog->AcceptLabel = QStringLiteral("Сохранить");
    // Empty means one line of length zero; a text of two empty lines gets the ordinary question.
    if (m_text.LineCount() == 1 && m_text.Lines().LineLength(0) == 0)
        question = QStringLiteral("Поле редактирования не содержит ни одного символа!\n\r"
                                  "Вы уверены, что действительно хотите сохранить пустой файл?");
    if (m_dialogs.Message(question, QString(), DialogIcon::Information, DialogButtons::YesNo) !=
        DialogResult::Yes)
        return;
    if (!m_dialog->Execute(window))
        return;
    QString target = m_dialog->FileName;
    // Under the first filter "notes" becomes "notes.txt", while "NOTES.TXT" is kept.
    if (m_dialog->FilterIndex == 1 && !target.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        target += QLatin1String(".txt");
    // If this throws, the dialog keeps the name as it was confirmed, without the added extension.
    DocumentFile::Save(m_text, target, m_spareFolder);
    // The next dialog proposes the name the file was given.
    m_dialog->FileName = target;
}

QString DocumentController::FinishInterruptedSaves() const {
    QStringList said;
    for (const SaveJournal::Outcome& o : SaveJournal::FinishInterrupted(m_spareFolder)) {
        const QString name = QFileInfo(FileIo::ShownPath(o.target)).fileName();
        said << (o.kind == SaveJournal::Outcome::Restored
                     ? QStringLiteral("сохранение файла «%1» было прервано: восстановлено прежнее "
                                      "содержимое")
                           .arg(name)
                     : QStringLiteral("сохранение файла «%1» было прервано: прежнее содержимое "
                                      "в «%2»")
                           .arg(name, FileIo::ShownPath(o.kept)));
    }
    // Comes last, after the interrupted saves have been dealt with, because their old bytes may be
    // kept in this folder.
    SaveJournal::SweepTemporaries(m_spareFolder);
    return said.join(QStringLiteral("; "));
}
