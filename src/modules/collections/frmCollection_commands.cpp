// frmCollection: the picture archive's commands on the selected records,
// the hand-over to the thumbnail browser, and the report command.
#include "modules/collections/frmCollection.h"

#include "launch/FormOpeners.h"

#include "services/kit/ReportLaunch.h"
#include "services/kit/ReportPage.h"
#include "services/records/ResumeNext.h"
#include "services/records/basVelunda.h"

#include "platform/db/RecordsetRows.h"
#include "platform/ui/DBCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>

using namespace basVelunda;

namespace {

// The row's picture path; "" after saying there is none.
QString pictureOfRow(const db::Recordset& rs)
{
    QString path;
    ResumeNext([&] {
        if (!rs.IsBOF() && !rs.IsEOF())
            path = rs.value(QStringLiteral("PfadZumBild")).toString();
    });
    if (path.isEmpty())
        Dialogs::MsgBox(QStringLiteral("Sie haben noch kein Bild bestimmt."), Msg::Information, MainCaption());
    return path;
}

QString textOf(const db::Recordset& rs, const char* field)
{
    QString text;
    ResumeNext([&] {
        const QVariant v = rs.value(QString::fromLatin1(field));
        if (!v.isNull())
            text = v.toString();
    });
    return text;
}

} // namespace

// The archive grid's current row, for the shared picture commands.
basVelunda::RecordMedia frmCollection::archiveRow() const
{
    basVelunda::RecordMedia row;
    row.data = datPando2;
    row.overview = m_media.overview;
    return row;
}

void frmCollection::cmdBildAnsicht2_Click()
{
    if (db::HasRows(datPando2->Recordset()))
        ShowRecordPicture(archiveRow());
}

void frmCollection::cmdBildDrucken2_Click()
{
    if (db::HasRows(datPando2->Recordset()))
        EditRecordPicture(archiveRow());
}

// Only the record's reference to the picture goes; the file stays.
void frmCollection::cmdBildLoeschen2_Click()
{
    db::Recordset rows = datPando2->Recordset();
    if (!db::HasRows(rows))
        return;
    const QString path = pictureOfRow(rows);
    if (path.isEmpty())
        return;
    if (Dialogs::MsgBox(QStringLiteral("Wollen Sie dieses Bild aus dem Bildarchiv entfernen ? \r(") + path
                            + QLatin1Char(')'),
                        Msg::YesNo + Msg::Question, MainCaption())
        != Msg::Yes)
        return;
    ResumeNext([&] {
        rows.Edit();
        rows.setValue(QStringLiteral("PfadZumBild"), QVariant());
        rows.Update();
    }, "remove the picture from the archive");
    ResumeNext([&] { m_datPando->Requery(); });
    ResumeNext([&] { m_datPando->UpdateControls(); });
    ResumeNext([&] { datPando2->Requery(); });
    ResumeNext([&] { datPando2->UpdateControls(); });
}

// Every selected record becomes one row of the browser's list, whether it
// has a picture or not; the grid keeps its row.
void frmCollection::cmdBrowser_Click()
{
    db::Recordset rows;
    ResumeNext([&] { rows = datPando2->Recordset().Clone(); });
    if (!db::HasRows(rows)) {
        Dialogs::MsgBox(QStringLiteral("Sie haben noch kein Bild bestimmt."), Msg::Information, MainCaption());
        return;
    }
    const basSammlung::BrowserTexts& b = m_id.browser;
    mediarequests::BrowserRequest request{.caption = QString::fromUtf8(b.caption),
                                          .titleLabel = QString::fromUtf8(b.titleLabel),
                                          .title = QString::fromUtf8(b.title),
                                          .subLabel = QString::fromUtf8(b.subLabel),
                                          .subTitle = QString::fromUtf8(b.subTitle)};
    ResumeNext([&] {
        for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
            request.files.append({textOf(rows, "PfadZumBild"), textOf(rows, "PfadZurWav"),
                                  textOf(rows, b.titleField), textOf(rows, b.subField)});
    }, "hand the selection to the browser");
    ResumeNext([&] { OpenPictureBrowser(request, *overview()); });
}

// The chosen list, restricted to the value of its list when its "Alle ..."
// box is cleared.
void frmCollection::cmdDruckVorschau_Click()
{
    const int index = m_reports->chosen();
    const auto [all, list] = m_reportFilters.value(index);
    const ReportLaunch::Request request =
        basSammlung::ReportRequest(m_id.collection, index, !all || all->isChecked(), list ? list->Text() : QString());
    report::ReportControl& rep = ReportLaunch::MainControl();
    ReportLaunch::Begin(rep, this);
    ReportLaunch::Run(rep, ReportLaunch::ProgramFolder(), request);
}
