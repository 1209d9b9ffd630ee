/*
 * Runs the picture, sound and document commands of a record on the pointers bundled in
 * RecordMedia. Reading goes through currentPath straight to the recordset, while writing goes
 * through storePath, which fills a bound box and lets the data control store it. The choosing
 * commands share one path: file dialog, question about removal, storing; the picture and sound
 * ones then set their buttons from the record. RecordMedia owns nothing, so the widgets and the
 * data control must outlive its use.
 */
#include "launch/PictureCommands.h"

#include "launch/FormOpeners.h"

#include "services/dialogs/CommonDialog.h"
#include "services/records/ModuleForm.h"
#include "services/kit/RecordPictures.h"
#include "services/kit/SoundShell.h"
#include "services/records/basVelunda.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "platform/ErrorTrace.h"
#include "platform/imaging/PictureFormats.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MousePointer.h"

#include <QLineEdit>

namespace basVelunda {

// A control the form lacks comes back null. The button helpers accept that, but
// ChoosePictureFromDisk and ChooseSoundFromDisk dereference their path box, so a form offering
// those commands must have it.
RecordMedia MediaOfForm(QWidget& form, DataControl* data, OverviewSource* overview)
{
    RecordMedia m;
    m.data = data;
    m.picturePath = form.findChild<QLineEdit*>(QStringLiteral("txtPfadZumBild"));
    m.wavePath = form.findChild<QLineEdit*>(QStringLiteral("txtPfadZurWav"));
    m.showPicture = form.findChild<QWidget*>(QStringLiteral("cmdZeigeBild"));
    m.editPicture = form.findChild<QWidget*>(QStringLiteral("cmdDruckeBild"));
    m.playSound = form.findChild<QWidget*>(QStringLiteral("cmdKlangAbspielen"));
    m.overview = overview;
    return m;
}

// Pairs of description and pattern, separated by bars. chooseFile preselects the first pair, here
// *.wav.
const QString SoundFileFilter = QStringLiteral("Klangdatei (*.wav)|*.wav|Alle Dateien (*.*)|*.*");

namespace {

const QString RemoveQuestion =
    QStringLiteral("Sie haben nichts ausgewählt. Soll der bisherige Eintrag entfernt werden ?");

// The field's text in the current record; "" without a record or value.
QString currentPath(const RecordMedia& media, const QString& field)
{
    QString path;
    // A failed read leaves path empty, so callers treat it like a record without a path and the
    // buttons go off.
    errortrace::Skip(lcLaunch(), [&] {
        if (!media.data)
            return;
        const db::Recordset rs = media.data->Recordset();
        // A recordset can hold rows and still stand before the first or after the last one, where
        // there is no value to read.
        if (!rs || rs.RecordCount() == 0 || rs.IsBOF() || rs.IsEOF())
            return;
        const QVariant value = rs.value(field);
        if (value.isValid() && !value.isNull())
            path = value.toString();
    });
    return path;
}

// The field the commands read the picture from: the one named, else the
// one the form bound its path box to (the picture archive keeps its picture
// in PfadZumDigitalenBild), else PfadZumBild.
QString pictureField(const RecordMedia& media)
{
    if (media.pictureField)
        return QString::fromLatin1(media.pictureField);
    if (media.data && media.picturePath) {
        const QString bound = media.data->boundField(media.picturePath);
        if (!bound.isEmpty())
            return bound;
    }
    return QStringLiteral("PfadZumBild");
}

// Tests only that there are rows, not that one is current; currentPath checks the position itself.
bool hasRecord(const RecordMedia& media)
{
    if (!media.data)
        return false;
    const db::Recordset rs = media.data->Recordset();
    return rs && rs.RecordCount() > 0;
}

void setEnabled(QWidget* widget, bool on)
{
    if (widget)
        widget->setEnabled(on);
}

QString chooseFile(const QString& filter, const QString& title)
{
    FileDialog& dialog = dlgCMD1();
    dialog.Filter = filter;
    dialog.DialogTitle = title;
    dialog.FilterIndex = 1;
    // The dialog object is fetched by reference and may still hold an earlier choice. With
    // CancelError off a cancel raises no error, so the empty name is how keepOrRemove recognises
    // it.
    dialog.FileName.clear();
    dialog.CancelError = false;
    dialog.Flags = FileDialog::FileMustExist;
    dialog.ShowOpen();
    return dialog.FileName;
}

// Writes the path into the box and stores the record. Without a record (or
// when storing finds none) the user is told there is no entry yet; the
// command ends at its first failure.
void storePath(const RecordMedia& media, QLineEdit* box, const QString& path)
{
    try {
        // Thrown into the catch below, so a missing record is traced and reported the same way as
        // a failed update with number 3021.
        if (!hasRecord(media))
            throw AppError(3021, QStringLiteral("Kein aktueller Datensatz."));
        // The text must be in the box before UpdateRecord, which stores what the bound controls
        // hold.
        box->setText(path);
        media.data->UpdateRecord();
        media.data->UpdateControls();
    } catch (const AppError& e) {
        errortrace::Record(lcLaunch(), e.number(), e.description());
        // Other errors are only traced while there are still records; the no-entry form would be
        // the wrong answer to them.
        if (e.number() == 3021 || !hasRecord(media))
            Dialogs::ShowModal(frmNoEntryYetForm.get(), box->window());
    }
}

// The user cancelled the dialog: an existing path goes only when confirmed.
QString keepOrRemove(const QString& chosen, const QString& existing)
{
    // With "a.jpg" stored and the dialog cancelled, Yes gives "" and clears the field, while No
    // gives "a.jpg" again. Without a stored path the question is left out and "" comes back. The
    // callers store the result in each case, also when it is unchanged. No is the default button,
    // so a hasty Enter removes nothing.
    if (!chosen.isEmpty() || existing.isEmpty())
        return chosen;
    const int answer = Dialogs::MsgBox(RemoveQuestion, Msg::YesNo + Msg::Question + Msg::DefaultButton2, MainCaption());
    return answer == Msg::Yes ? QString() : existing;
}

} // namespace

void EnablePictureButtons(const RecordMedia& media)
{
    const bool on = !currentPath(media, pictureField(media)).isEmpty();
    setEnabled(media.showPicture, on);
    setEnabled(media.editPicture, on);
}

void EnableSoundButtons(const RecordMedia& media)
{
    setEnabled(media.playSound, !currentPath(media, QStringLiteral("PfadZurWav")).isEmpty());
}

void ChoosePictureFromDisk(const RecordMedia& media)
{
    const QString chosen = chooseFile(imaging::OpenDialogFilter(), QStringLiteral("Wählen Sie das Bild aus:"));
    storePath(media, media.picturePath, keepOrRemove(chosen, media.picturePath->text()));
    // Has to follow storePath, because the buttons go by the record and not by the box. If storing
    // failed, they still match the path the record really holds.
    EnablePictureButtons(media);
}

void ChooseSoundFromDisk(const RecordMedia& media)
{
    const QString chosen = chooseFile(SoundFileFilter, QStringLiteral("Wählen Sie die Klangdatei aus:"));
    storePath(media, media.wavePath, keepOrRemove(chosen, media.wavePath->text()));
    EnableSoundButtons(media);
}

// No button state is updated here; a form with buttons that depend on this path has to do that
// itself.
void ChooseDocumentFromDisk(const RecordMedia& media, QLineEdit* box, const QString& filter, const QString& title)
{
    const QString chosen = chooseFile(filter, title);
    storePath(media, box, keepOrRemove(chosen, box->text()));
}

// The record's picture path; "" (after saying so) when there is none.
static QString pictureToOpen(const RecordMedia& media)
{
    // Without records this ends silently; the message below is for a record whose picture field is
    // empty.
    if (!hasRecord(media))
        return QString();
    const QString picture = currentPath(media, pictureField(media));
    if (picture.isEmpty())
        Dialogs::MsgBox(media.noPictureText ? QString::fromUtf8(media.noPictureText)
                                            : QStringLiteral("Sie haben noch kein Bild bestimmt."),
                        Msg::Information, MainCaption());
    return picture;
}

void ShowRecordPicture(const RecordMedia& media)
{
    const QString picture = pictureToOpen(media);
    if (picture.isEmpty())
        return;
    // The viewer takes the overview by reference, so without one nothing is opened. The sound path
    // may be empty here, since a picture needs no comment.
    if (media.overview)
        OpenPictureViewer({picture, currentPath(media, QStringLiteral("PfadZurWav"))}, *media.overview);
}

void EditRecordPicture(const RecordMedia& media)
{
    const QString picture = pictureToOpen(media);
    if (!picture.isEmpty())
        EditPictureFile(picture);
}

void PlayRecordSound(const RecordMedia& media)
{
    if (!hasRecord(media))
        return;
    const QString wave = currentPath(media, QStringLiteral("PfadZurWav"));
    if (wave.isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("Sie haben noch keine Audiodatei bestimmt."), Msg::Information,
                        MainCaption());
        return;
    }
    PlayWave(wave);
}

void StartSoundRecorder()
{
    // The default applies when no recorder is set. A setting of blanks trims to nothing, and then
    // no program is started.
    const QString recorder = settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("ExternalApps"),
                                                  QStringLiteral("PathToSoundRecorder"),
                                                  QStringLiteral("Sndrec32.exe"))
                                 .trimmed();
    if (!recorder.isEmpty())
        shell::StartProgram(recorder);
}

void StartScanner()
{
    const QString scanner = settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("ExternalApps"),
                                                 QStringLiteral("PathToScannerApp"))
                                .trimmed();
    if (!scanner.isEmpty())
        shell::StartProgram(scanner);
}

void OfferDroppedPicture(ModuleForm& form, const RecordMedia& media, const QStringList& files)
{
    // The drop gets the field from pictureField, so it writes where ShowRecordPicture and the
    // buttons read.
    AddDroppedPictures(form, files, false, QString(), pictureField(media), QString(), QString());
    EnablePictureButtons(media);
}

} // namespace basVelunda
