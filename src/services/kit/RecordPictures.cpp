/*
 * Links picture files to the records of a module form, prints a picture and opens one for editing.
 * Dropped files of a many-picture module and chosen files meet in addLinks, which writes one row
 * per new file and records the result in an Outcome; leftOutText and statusText then feed the
 * closing message and the status bar. A drop on a one-picture module bypasses addLinks and writes
 * the path into the form's current record. Picture paths are written inside ResumeNext, whose
 * nonzero result marks a failed write, so stored counts only what went through.
 */
#include "services/kit/RecordPictures.h"

#include "services/records/ModuleForm.h"
#include "services/records/ShownRecord.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SoundShell.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/imaging/PictureFormats.h"
#include "platform/imaging/PicturePrint.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/StatusBar.h"
#include "platform/vb/BooleanText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QSet>
#include <QUrl>

namespace basVelunda {

namespace {

// "Es wurde 1 Bild" / "Es wurden 3 Bilder"
QString countText(qsizetype n)
{
    // The plural n travels with the space in %1, so 1 gives "Es wurde 1 Bild", while 0 takes the
    // plural as well: "Es wurden 0 Bilder".
    return QStringLiteral("Es wurde%1%2 Bild%3")
        .arg(n == 1 ? QStringLiteral(" ") : QStringLiteral("n "))
        .arg(n)
        .arg(n == 1 ? QString() : QStringLiteral("er"));
}

// A form without an overview, or an overview without a status bar, drops the text silently, so
// callers need no check of their own.
void statusText(ModuleForm& form, const QString& text)
{
    OverviewSource* overview = form.overview();
    if (StatusBar* bar = overview ? overview->stsStatusBar() : nullptr)
        bar->Panels(1).setText(text);
}

// What one run did with its files. A file whose row could not be written appears in none of the
// lists, and neither do files after a run that stopped early, so the counts need not add up to the
// number of files given.
struct Outcome {
    int stored = 0;
    QStringList duplicates;   // already linked to the record
    QStringList unreadable;   // missing, or no picture this program opens
    QStringList tooLong;      // a path longer than the field holds
};

// Whether the path fits the text field of the rows; a field of no declared
// size, or one the rows cannot describe, takes any.
bool fitsField(const db::Recordset& rows, const QString& field, const QString& path)
{
    // Zero stands for "no limit": it stays for a column that is not dbText and makes the final
    // test accept a path of any length.
    int size = 0;
    try {
        const db::Field column = rows.Fields(field);
        size = column.Type() == db::dbText ? column.Size() : 0;
    } catch (const AppError&) {
        return true;   // the write says what is wrong
    }
    // QString counts UTF-16 units, but the limit is compared in whole characters. A character
    // outside the basic plane takes two units, so its low surrogate is taken off again: a name of
    // one letter and one emoji has size 3 and counts as 2.
    qsizetype characters = path.size();
    for (const QChar c : path) {
        if (c.isLowSurrogate())
            --characters;
    }
    return size <= 0 || characters <= size;
}

// Each non-empty list becomes a paragraph set off by a blank line, with one path per line in the
// platform's notation. When nothing was left out the result is empty, so callers append it
// unconditionally.
QString leftOutText(const Outcome& o)
{
    QString text;
    auto names = [](const QStringList& paths) {
        QStringList shown;
        for (const QString& p : paths)
            shown.append(QDir::toNativeSeparators(p));
        return shown.join(QLatin1Char('\r'));
    };
    if (!o.duplicates.isEmpty())
        text += QStringLiteral("\r\rDiesem Eintrag bereits zugeordnet und nicht erneut zugefügt:\r") + names(o.duplicates);
    if (!o.unreadable.isEmpty())
        text += QStringLiteral("\r\rKeine Bilddatei, die hier geöffnet werden kann:\r") + names(o.unreadable);
    if (!o.tooLong.isEmpty())
        text += QStringLiteral("\r\rPfad zu lang für das Feld und nicht zugefügt:\r") + names(o.tooLong);
    return text;
}

// Adds one link row per new picture file. stopOnFailure: a row that cannot
// be stored ends the run (a drop); otherwise the next file is tried.
// Picture links need the record they belong to: with an empty module (no
// key to link to) nothing is asked or stored; the hint says why.
bool noParent(ModuleForm& form, const QString& sParentValue)
{
    // A key of blanks only counts as empty too. A true result means the hint has already been
    // shown, so the caller just returns.
    if (!sParentValue.trimmed().isEmpty())
        return false;
    Dialogs::ShowModal(frmNoEntryYetForm.get(), form.form().Widget());
    return true;
}

// Checks each file in a fixed order: readable, not yet linked, short enough, then stored. With a
// new a.jpg given twice and an unreadable b.txt, the result is stored 1, a.jpg once in duplicates
// and b.txt in unreadable. Database errors while opening the query do not end the function; they
// leave links empty, and the first readable file then fails at the store step.
Outcome addLinks(ModuleForm& form, const QStringList& files, const QString& sQueryName, const QString& sPictureField,
                 const QString& sParentField, const QString& sParentValue, bool stopOnFailure)
{
    Outcome o;
    DataControl* data = form.datPando();
    db::QueryDef query;
    db::Recordset links;
    ResumeNext([&] { query = data->Database().QueryDefs(sQueryName); }, "picture link query");
    if (query && !sPictureField.isEmpty()) {
        // The query's parameter is found by name, in any letter case, and must be set before
        // OpenRecordset, since it decides which rows the query returns.
        for (int i = 0; i < query.ParameterCount(); ++i) {
            if (query.Parameters(i).Name().compare(QStringLiteral("SelectedParameterID"), Qt::CaseInsensitive) == 0)
                ResumeNext([&] { query.Parameters(i) = QVariant(sParentValue); }, "picture link parameter");
        }
    }
    if (query)
        ResumeNext([&] { links = query.OpenRecordset(db::dbOpenDynaset); }, "picture links");
    // The record's pictures so far, by their file: the same file is not linked twice.
    QSet<QString> linked;
    if (links && links.RecordCount() > 0) {
        ResumeNext([&] {
            // The scan walks a clone so that the position of links, which later takes the new
            // rows, is not moved.
            db::Recordset copy = links.Clone();
            for (copy.MoveFirst(); !copy.IsEOF(); copy.MoveNext()) {
                const QVariant path = copy.value(sPictureField);
                // The parent key is compared again here, so a query that returns rows of other
                // records does not make their pictures count as duplicates. Stored paths are made
                // absolute in the same way as the new ones below; otherwise the two spellings
                // would not match.
                if (copy.value(sParentField).toString() == sParentValue && path.isValid())
                    linked.insert(QFileInfo(path.toString()).absoluteFilePath());
            }
        }, "picture links so far");
    }
    for (const QString& file : files) {
        if (!imaging::IsReadablePicture(file)) {
            o.unreadable.append(file);
            continue;
        }
        const QString path = QFileInfo(file).absoluteFilePath();
        if (linked.contains(path)) {
            o.duplicates.append(file);
            continue;
        }
        if (links && !fitsField(links, sPictureField, path)) {
            o.tooLong.append(file);
            continue;
        }
        const int failed = ResumeNext([&] {
            // A query that could not be opened is turned into an error here, so it takes the same
            // path as a row the database refuses.
            if (!links)
                throw AppError(3265, QStringLiteral("Die Abfrage „%1“ gibt es nicht.").arg(sQueryName));
            links.AddNew();
            try {
                links.setValue(sParentField, sParentValue);
                links.setValue(sPictureField, path);
                links.Update();
            } catch (...) {
                // The half-filled new row is discarded before the error goes on to ResumeNext, so
                // the next file can start its own AddNew.
                links.CancelUpdate();
                throw;
            }
        }, "picture link row");
        if (failed) {
            if (stopOnFailure)
                break;
            continue;
        }
        // Remembered only after a successful Update: a repeat later in the same list is then a
        // duplicate, while a file whose write failed may be tried again.
        linked.insert(path);
        ++o.stored;
    }
    if (links)
        ResumeNext([&] { links.Close(); });
    return o;
}

// With gsDBPath "D:/prog/mdb/data.mdb" the database folder is "D:/prog/mdb"; cleanPath resolves
// the appended "/.." to "D:/prog".
QString programFolder()
{
    // The program database lies in the folder mdb of the program folder.
    return QDir::cleanPath(QFileInfo(basConstants::gsDBPath).absolutePath() + QStringLiteral("/.."));
}

} // namespace

QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    // Links to web addresses and other non-local URLs are skipped, so the result can be shorter
    // than the drop, or empty.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

// The parent key is needed only for link rows, so the check for it is made only with bMultiple;
// the one-picture case relies on the current record instead. No data is written before the user
// answers Yes.
void AddDroppedPictures(ModuleForm& form, const QStringList& files, bool bMultiple, const QString& sQueryName,
                        const QString& sPictureField, const QString& sParentField, const QString& sParentValue)
{
    const qsizetype n = files.size();
    QCoreApplication::processEvents();
    if (bMultiple && noParent(form, sParentValue))
        return;
    const QString countLine = countText(n) + QStringLiteral(" übergeben.");
    QString question;
    if (bMultiple)
        question = countLine + QStringLiteral("\rSollen diese Bilder dem markierten Eintrag zugefügt werden?");
    else if (n <= 1)
        question = QStringLiteral("Soll dieses Bild dem markierten Eintrag zugefügt werden?");
    else
        question = countLine + QStringLiteral("\rEs kann in diesem Modul aber nur 1 Bild zugefügt werden. Soll das erste "
                                              "Bild dem markierten Eintrag zugefügt werden?");
    if (Dialogs::MsgBox(question, Msg::YesNo | Msg::Question) != Msg::Yes) {
        if (bMultiple) {
            Dialogs::MsgBox(QStringLiteral("Die Datei(en) werden nicht hinzugefügt."), Msg::Information);
            statusText(form, QStringLiteral("Es wurden keine Bilder zugefügt."));
        } else {
            Dialogs::MsgBox(QStringLiteral("Es wird kein Bild zugefügt."), Msg::Information);
            statusText(form, QStringLiteral("Es wurde kein Bild zugefügt."));
        }
        return;
    }
    if (bMultiple) {
        // A dropped set ends at the first row that cannot be stored; rows written before it stay
        // and are counted in the message.
        const Outcome o = addLinks(form, files, sQueryName, sPictureField, sParentField, sParentValue, true);
        const QString done = countText(o.stored) + QStringLiteral(" zugefügt");
        Dialogs::MsgBox(done + leftOutText(o), Msg::Information);
        statusText(form, done);
        return;
    }
    // One picture per record: the first file becomes the record's picture.
    Outcome o;
    // value(0) gives an empty string for an empty list instead of reading out of range; such an
    // empty name is not listed as unreadable below.
    const QString first = files.value(0);
    const QString pictureField = sPictureField.isEmpty() ? QStringLiteral("PfadZumBild") : sPictureField;
    if (!imaging::IsReadablePicture(first)) {
        if (!first.isEmpty())
            o.unreadable.append(first);
    } else if (form.datPando() && form.datPando()->Recordset()
               && !fitsField(form.datPando()->Recordset(), pictureField, QFileInfo(first).absoluteFilePath())) {
        o.tooLong.append(first);
    } else {
        DataControl* data = form.datPando();
        const int failed = ResumeNext([&] {
            db::Recordset rs = data ? data->Recordset() : db::Recordset();
            // Without a current row there is nothing to edit. Raising 3021 inside ResumeNext
            // leaves stored at 0, and the closing message says that no picture was added.
            if (!rs || rs.IsEOF() || rs.IsBOF())
                throw AppError(3021, QStringLiteral("Kein aktueller Datensatz."));
            // Controls edited so far go into the record first; then the
            // picture, and the controls show it.
            data->UpdateRecord();
            rs.Edit();
            try {
                rs.setValue(pictureField, QFileInfo(first).absoluteFilePath());
                rs.Update();
            } catch (...) {
                // Ends the open edit before passing the error on, so the record does not stay in
                // edit mode.
                rs.CancelUpdate();
                throw;
            }
            data->UpdateControls();
        }, "record picture");
        if (!failed)
            o.stored = 1;
    }
    const QString done = o.stored == 1 ? QStringLiteral("Es wurde 1 Bild zugefügt.") : QStringLiteral("Es wurde kein Bild zugefügt.");
    Dialogs::MsgBox(done + leftOutText(o), Msg::Information);
    statusText(form, done);
}

// Unlike a drop, this asks no question first and carries on after a row that fails. The form's
// record is stored even when no link was added.
void AddChosenPictures(ModuleForm& form, const QStringList& files, const QString& sQueryName,
                       const QString& sPictureField, const QString& sParentField, const QString& sParentValue)
{
    if (noParent(form, sParentValue))
        return;
    const Outcome o = addLinks(form, files, sQueryName, sPictureField, sParentField, sParentValue, false);
    if (DataControl* data = form.datPando()) {
        // Re-reading after a refused store would throw the typed input away.
        if (shownrecord::Store(data))
            ResumeNext([&] { data->UpdateControls(); }, "re-read record");
    }
    const QString done = QStringLiteral("Es wurde(n) %1 Bild(er) zugefügt.").arg(o.stored);
    Dialogs::MsgBox(done + leftOutText(o), Msg::Information);
    statusText(form, done);
}

qint16 PrintPictureForm(const QString& picture)
{
    HourglassGuard hourglass;
    try {
        imaging::PrintPictureOnDefaultPrinter(picture);
        return 1;
    } catch (const AppError& e) {
        errortrace::Record(lcServices(), e.number(), e.description(), "picture print");
        // The guard lives until the function returns, so the pointer is reset by hand; otherwise
        // the message box would stand under the hourglass.
        MousePointer::Set(MousePointer::Default);
        Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: %1 - %2\rDie Funktion wurde abgebrochen")
                            .arg(e.number())
                            .arg(e.text()),
                        Msg::Exclamation);
        return 0;
    }
}

qint32 OpenPictureEditor(const QString& sPictureFile)
{
    if (!imaging::IsReadablePicture(sPictureFile))
        return ShellResult::FileNotFound;
    const QString setting = settings::GetSetting(QStringLiteral("VELUNDA"), QStringLiteral("ImagingSettings"),
                                                 QStringLiteral("CallZORPictureEditor"), QStringLiteral("False"));
    // A setting that is missing or cannot be read as a Boolean counts as off, and the desktop's
    // program opens the picture.
    if (vb::BooleanFromText(setting).value_or(false)) {
        const QString editor = programFolder() + QStringLiteral("/ZORIN.EXE");
        if (QFileInfo(editor).isFile())
            shell::StartProgram(editor, {sPictureFile});
        return 0;
    }
    return ShellOpen(sPictureFile);
}

qint32 EditPictureFile(const QString& sPictureFile)
{
    const qint32 result = OpenPictureEditor(sPictureFile);
    // 0 comes from the companion editor path and values above 32 mean the shell succeeded, so only
    // 1 to 32 lead to a message.
    if (result != 0 && result <= 32) {
        // The editor refuses an existing file that no picture format reads.
        const bool noPicture = result == ShellResult::FileNotFound && QFileInfo(sPictureFile).isFile();
        Dialogs::MsgBox(noPicture ? QStringLiteral("Keine Bilddatei, die hier geöffnet werden kann:\r")
                                        + QDir::toNativeSeparators(sPictureFile)
                                  : NotOpenedText(result, sPictureFile),
                        Msg::Exclamation, MainCaption());
    }
    return result;
}

} // namespace basVelunda
