// The archive's commands over its entries: adding (chosen or dropped),
// removing, viewing, and the entry's voice comment.

#include "media/archives/frmMediaArchiv.h"

#include "launch/PictureCommands.h"

#include "services/dialogs/CommonDialog.h"
#include "services/kit/RecordPictures.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SoundShell.h"
#include "services/records/basVelunda.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/imaging/PictureFormats.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>

namespace media {

// --- adding -------------------------------------------------------------------

void frmMediaArchiv::cmdVonPlatte_Click()
{
    // The dialog is shared with other commands, such as cmdWaveZuBild_Click(), and keeps its
    // settings between uses. Filter, title, flags and file name are therefore all set again before
    // it opens.
    FileDialog& dialog = basVelunda::dlgCMD1();
    if (isPictureArchive()) {
        dialog.Filter = imaging::OpenDialogFilter();
        dialog.DialogTitle = QStringLiteral("Wählen Sie das/die Bild/er aus:");
        dialog.Flags = FileDialog::AllowMultiSelect | FileDialog::FileMustExist;
    } else {
        dialog.Filter = QStringLiteral("Videos (*.avi)|*.avi|MPeg (*.mpg)|*.mpg|Alle Dateien (*.*)|*.*");
        dialog.DialogTitle = QStringLiteral("Wählen Sie die Datei aus:");
        dialog.Flags = FileDialog::FileMustExist;
    }
    dialog.FilterIndex = 1;
    dialog.FileName.clear();
    // With CancelError off, cancelling is no error; it shows as an empty list of files.
    dialog.CancelError = false;
    dialog.ShowOpen();
    // The chosen files as a list of full paths, names exactly as chosen.
    const QStringList files = dialog.FileNames();
    if (files.isEmpty()) {
        if (isPictureArchive())
            Dialogs::MsgBox(QStringLiteral("Es wurde keine Datei gewählt."), Msg::Information);
        return;
    }
    if (isPictureArchive()) {
        AddPictures(files);
    } else {
        // The dialog allows one file here, so the first is the whole choice. AddPictures()
        // requeries and moves by itself, while AddVideoLink() leaves that to the caller.
        AddVideoLink(files.first());
        RequeryList();
        MoveToLastEntry();
    }
}

// Used after adding, to put the current row at the end of the list. The count is tested because an
// empty recordset has no last row to go to.
void frmMediaArchiv::MoveToLastEntry()
{
    if (entryCount() > 0)
        basVelunda::ResumeNext([&] { m_datPando->MoveLast(); }, "last entry");
}

// Qt delivers a drop only where the drag was accepted, so a drag without files is turned away
// here.
void frmMediaArchiv::dragEnterEvent(QDragEnterEvent* event)
{
    if (!basVelunda::DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmMediaArchiv::dropEvent(QDropEvent* event)
{
    const QStringList files = basVelunda::DroppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    if (isPictureArchive()) {
        AddPictures(files);
        return;
    }
    // Dropping can add several videos at once, unlike the dialog. The list is fetched once after
    // the last of them.
    for (const QString& file : files)
        AddVideoLink(file);
    RequeryList();
    MoveToLastEntry();
}

void frmMediaArchiv::cmdBildVomScanner_Click()
{
    basVelunda::StartScanner();
}

// --- removing -----------------------------------------------------------------

void frmMediaArchiv::cmdLoeschen_Click()
{
    if (entryCount() == 0) {
        notice(QString::fromUtf8(m_variant.emptyNotice));
        return;
    }
    // Taken before anything is deleted, because the failure notice at the end still needs it. It
    // is invalid when no row is current, and then nothing is asked.
    const QVariant path = entryValue(pathField());
    if (!path.isValid())
        return;
    const QString question = QString::fromUtf8(m_variant.removeQuestion) + QLatin1Char('\r') + asText(path);
    if (Dialogs::MsgBox(question, Msg::YesNo | Msg::Question, basVelunda::MainCaption()) != Msg::Yes)
        return;
    bool removed = false;
    // ResumeNext() returns 0 when the deletion raised no error.
    if (m_variant.bound) {
        // Only the chosen entry goes, also when the same file is linked twice.
        removed = basVelunda::ResumeNext([&] { m_datPando->Delete(); }, "archive entry") == 0;
    } else {
        // Read before the query runs, while the entry is still the current row.
        const QVariant id = entryValue(QStringLiteral("ID"));
        basVelunda::ResumeNext([&] {
            db::QueryDef query = m_datPando->Database().QueryDefs(QString::fromLatin1(m_variant.killQuery));
            for (int i = 0; i < query.ParameterCount(); ++i) {
                if (query.Parameters(i).Name().compare(QStringLiteral("SelectedParameter"), Qt::CaseInsensitive) == 0)
                    query.Parameters(i) = id;
            }
            query.Execute();
            // A query that runs but affects no row counts as a failure, as does one that throws,
            // since removed then keeps its false.
            removed = query.RecordsAffected() > 0;
        }, "archive entry");
    }
    // The list is fetched again even after a failure, so it shows what is really stored when the
    // notice appears.
    RequeryList();
    if (!removed)
        notice(QStringLiteral("Der Eintrag konnte nicht entfernt werden:\r") + asText(path));
}

// --- viewing ------------------------------------------------------------------

void frmMediaArchiv::cmdAnsicht_Click()
{
    if (isPictureArchive())
        ViewPicture();
    else
        PlayVideo();
}

// --- voice comments -----------------------------------------------------------

void frmMediaArchiv::SetVoiceButtons()
{
    // Without entries there is nothing to attach a sound to. With entries, choosing and recording
    // are open, but playing also needs a stored path.
    if (entryCount() < 1) {
        for (QPushButton* b : {cmdWaveZuBild, cmdCallRecorder, cmdPlayWave})
            b->setEnabled(false);
        return;
    }
    cmdWaveZuBild->setEnabled(true);
    cmdCallRecorder->setEnabled(true);
    cmdPlayWave->setEnabled(!asText(entryValue(QStringLiteral("PfadZurWav"))).isEmpty());
}

void frmMediaArchiv::cmdWaveZuBild_Click()
{
    FileDialog& dialog = basVelunda::dlgCMD1();
    dialog.Filter = basVelunda::SoundFileFilter;
    dialog.DialogTitle = QStringLiteral("Wählen Sie die Klangdatei aus:");
    dialog.FilterIndex = 1;
    dialog.FileName.clear();
    dialog.CancelError = false;
    dialog.Flags = FileDialog::FileMustExist;
    dialog.ShowOpen();
    const QString chosen = dialog.FileName;
    const QString before = asText(entryValue(QStringLiteral("PfadZurWav")));
    QString wave = before;
    if (!chosen.isEmpty()) {
        wave = chosen;
    } else {
        const int answer =
            Dialogs::MsgBox(QStringLiteral("Sie haben nichts ausgewählt. Soll der bisherige Eintrag entfernt werden ?"),
                            Msg::YesNo | Msg::Question | Msg::DefaultButton2, basVelunda::MainCaption());
        if (answer == Msg::Yes)
            wave.clear();
    }
    // An unchanged path causes no write, which covers choosing the same file again as well as
    // answering No.
    if (wave != before && entryCount() > 0) {
        basVelunda::ResumeNext([&] {
            db::Recordset rs = m_datPando->Recordset();
            // Thrown inside ResumeNext(), so a list that stands on no row ends the write before
            // Edit() is called.
            if (rs.IsBOF() || rs.IsEOF())
                throw AppError(3021, QStringLiteral("Kein aktueller Datensatz."));
            rs.Edit();
            // Once Edit() has begun, the change must end in Update() or CancelUpdate(), otherwise
            // the row would stay in edit mode. The error then goes on to ResumeNext().
            try {
                // A cleared comment is stored as Null, not as an empty text; asText() turns both
                // into an empty string.
                rs.setValue(QStringLiteral("PfadZurWav"), wave.isEmpty() ? QVariant() : QVariant(wave));
                rs.Update();
            } catch (...) {
                rs.CancelUpdate();
                throw;
            }
        }, "voice comment");
    }
    // Refreshes the bound label from the record, so after a failed write it shows the stored path
    // and not the chosen one.
    basVelunda::ResumeNext([&] { m_datPando->UpdateControls(); }, "re-read entry");
    if (entryCount() < 1)
        return;
    cmdPlayWave->setEnabled(!asText(entryValue(QStringLiteral("PfadZurWav"))).isEmpty());
}

// Tests the entry and its path again, even though SetVoiceButtons() disables the button without
// them.
void frmMediaArchiv::cmdPlayWave_Click()
{
    if (entryCount() < 1)
        return;
    const QString wave = asText(entryValue(QStringLiteral("PfadZurWav")));
    if (wave.isEmpty()) {
        notice(QStringLiteral("Sie haben noch keine Audiodatei bestimmt."));
        return;
    }
    basVelunda::PlayWave(wave);
}

void frmMediaArchiv::cmdCallRecorder_Click()
{
    basVelunda::StartSoundRecorder();
}

} // namespace media
