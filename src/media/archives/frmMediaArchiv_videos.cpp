// What only the video archives do: the file's size and date, adding a
// link to a video file, and playing it.

#include "media/archives/frmMediaArchiv.h"

#include "services/kit/PlacedControls.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SoundShell.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/db/Database.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/MousePointer.h"
#include "platform/vb/Vb.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>

namespace media {

using placed::Kind::Label;

// The four labels form one row inside fraPfade at top 2280, given as left, top and width in twips.
// Each ends before the next begins: the first runs from 240 to 1575, the next starts at 1620.
void frmMediaArchiv::buildVideoView()
{
    placed::build(fraPfade, {
        {Label, "lblSizeCaption", lblSizeCaption, "Dateigrösse (KB]", 240, 2280, 1335},
        {Label, "lblFileAttrib", lblFileAttrib, "", 1620, 2280, 1455},
        {Label, "lblDateCaption", lblDateCaption, "Datum", 3240, 2280, 615},
        {Label, "lblFileDate", lblFileDate, "", 3960, 2280, 2295},
    });
}

// An empty path or a file that is not there leaves both labels as they were, so text from the last
// file shown stays.
void frmMediaArchiv::ShowVideoFile(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (file.isFile()) {
        lblFileAttrib->setText(archives::VideoSizeText(file.size()));
        lblFileDate->setText(vb::Format(QVariant(file.lastModified())));
    }
}

// The checks run from cheap to costly: file, parent key, duplicates, then the write. Each refusal
// tells the user and returns before anything is added.
void frmMediaArchiv::AddVideoLink(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        notice(QStringLiteral("Die Datei wurde nicht gefunden:\r") + QDir::toNativeSeparators(path));
        return;
    }
    const QVariant key = m_request.parentId;
    if (!key.isValid() || key.isNull()) {
        notice(QStringLiteral("Keinen Eintrag gefunden."));
        MousePointer::Set(MousePointer::Default);
        return;
    }
    // The absolute path is both what gets stored and what the duplicate check compares, so a
    // relative and a full spelling of one file match.
    const QString stored = file.absoluteFilePath();
    // The same file twice in one archive is refused, and the user told.
    if (const db::Recordset rs = m_datPando->Recordset(); rs && rs.RecordCount() > 0) {
        bool known = false;
        // The walk runs on a clone, so the record moves are not made on the data control's own
        // recordset. It ends at the first match.
        basVelunda::ResumeNext([&] {
            db::Recordset copy = rs.Clone();
            for (copy.MoveFirst(); !copy.IsEOF() && !known; copy.MoveNext())
                known = QFileInfo(asText(copy.value(pathField()))).absoluteFilePath() == stored;
        }, "archive videos so far");
        if (known) {
            notice(QStringLiteral("Dieses Video ist diesem Eintrag bereits zugeordnet:\r")
                   + QDir::toNativeSeparators(path));
            return;
        }
    }
    const int failed = basVelunda::ResumeNext([&] {
        db::Recordset links = m_datPando->Database()
                                  .QueryDefs(QString::fromLatin1(m_variant.addQuery))
                                  .OpenRecordset(db::dbOpenDynaset);
        // A row begun with AddNew has to end in Update or CancelUpdate. On an error the row is
        // dropped, the recordset closed, and the error thrown on so that ResumeNext reports it
        // through its result.
        links.AddNew();
        try {
            links.setValue(QStringLiteral("PfadZumVideo"), stored);
            links.setValue(QString::fromLatin1(m_variant.linkField), key);
            links.Update();
        } catch (...) {
            links.CancelUpdate();
            links.Close();
            throw;
        }
        links.Close();
    }, "video link");
    if (failed) {
        MousePointer::Set(MousePointer::Default);
        notice(QStringLiteral("Das Video konnte nicht zugefügt werden:\r") + QDir::toNativeSeparators(path)
               + QStringLiteral("\r\r") + basConstants::gsLastErrText);
    }
}

// An entry without a path value ends quietly; a path with no file behind it is reported.
void frmMediaArchiv::PlayVideo()
{
    const QVariant path = entryValue(pathField());
    if (!path.isValid())
        return;
    // Only an existing file opens, with the desktop's player; nothing waits.
    if (!QFileInfo(asText(path)).isFile()) {
        notice(QStringLiteral("Die Datei wurde nicht gefunden:\r") + asText(path));
        return;
    }
    basVelunda::ShellOpen(asText(path));
}

} // namespace media
