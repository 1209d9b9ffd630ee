#include "services/settings/AnsiCodePage.h"
#include "services/dialogs/CommonDialog.h"
#include "services/export/Export.h"
#include "services/export/ExportProgress.h"
#include "services/export/ExportTargets.h"
#include "services/export/TargetWriting.h"
#include "services/records/ResumeNext.h"

#include "platform/AppError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MousePointer.h"
#include "platform/vb/Vb.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>

namespace basVelunda {

namespace {

struct GridColumn {
    QString caption;
    int field = -1;   // -1: the recordset has no such field
};

} // namespace

void ExportOverviewToText(QWidget* from, DBGrid& grid, const db::Recordset& overview, const QString& programDbPath)
{
    // A copy of the rows: the overview's current row stays where it is.
    db::Recordset rows;
    ResumeNext([&] { rows = overview.Clone(); }, "overview copy");

    FileDialog& dlg = dlgCMD1();
    dlg.Filter = QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*");
    dlg.FilterIndex = 1;
    dlg.FileName.clear();
    dlg.CancelError = true;
    dlg.Flags = FileDialog::HideReadOnly;
    dlg.DialogTitle = QStringLiteral("Geben Sie das Ziel dieses Exportlaufes an:");
    ResumeNext([&] { dlg.ShowSave(); }, "text export file dialog");
    const QString file = dlg.FileName;
    if (file.isEmpty())
        return;
    if (IsProgramDatabasePath(file, programDbPath)) {
        Dialogs::MsgBox(QStringLiteral("Diese Datei wird für dieses Programm benutzt. \r"
                                       "Sie darf nicht als Zieldatei des Exports verwendet werden."),
                        Msg::Critical);
        return;
    }

    HourglassGuard hourglass;
    try {
        exporting::CheckFolderOf(file);
        ExportProgress progress(from, rows ? rows.RecordCount() : 0);
        WriteOverviewText(grid, rows, file, &progress);
    } catch (const AppError& e) {
        errortrace::Record(lcServices(), e.number(), e.description(), "text export");
        Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: %1 - %2\rDie Funktion wurde abgebrochen")
                            .arg(e.number())
                            .arg(e.text()),
                        Msg::Exclamation);
    }
}

void WriteOverviewText(DBGrid& grid, db::Recordset rows, const QString& file, ExportProgress* progress)
{
    // Columns from the grid's last to its first, as the file lists them.
    QList<GridColumn> columns;
    for (int k = grid.Columns().Count() - 1; k >= 0; --k) {
        GridColumn c;
        c.caption = grid.Columns()[k].Caption();
        const QString dataField = grid.Columns()[k].DataField();
        for (int i = 0; rows && !dataField.isEmpty() && i < rows.FieldCount() && c.field < 0; ++i) {
            if (rows.Fields(i).Name().compare(dataField, Qt::CaseInsensitive) == 0)
                c.field = i;
        }
        columns.append(c);
    }

    // Written beside the target and moved over it at the end: a failing
    // disk leaves no half file and the old one as it was.
    QSaveFile out(file);
    auto cannotWrite = [&] { exporting::detail::cannotWriteFile(file, out, errno); };
    try {
        if (!out.open(QIODevice::WriteOnly))
            cannotWrite();
        if (progress)
            progress->show();
        QString line;
        QByteArray buffer;
        auto flush = [&](bool always) {
            if (!always && buffer.size() < (1 << 16))
                return;
            if (out.write(buffer) != buffer.size())
                cannotWrite();
            buffer.clear();
        };
        for (const GridColumn& c : columns)
            line += c.caption + QLatin1Char(',');
        buffer += AnsiCodePage::Encode(line) + "\r\n";
        if (rows && rows.RecordCount() > 0) {
            for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
                line.clear();
                for (const GridColumn& c : columns) {
                    // A column without a field of the rows writes nothing, not
                    // even its comma.
                    if (c.field < 0)
                        continue;
                    const QVariant v = rows.value(c.field);
                    if (v.typeId() == QMetaType::QString)
                        line += v.toString();   // text as it is, without a conversion
                    else if (v.typeId() == QMetaType::QDate)
                        line += v.toDate().toString(QStringLiteral("dd.MM.yyyy"));   // as CStr, without a time zone
                    else if (v.isValid() && !v.isNull())
                        line += vb::CStr(v);
                    line += QLatin1Char(',');
                }
                buffer += AnsiCodePage::Encode(line) + "\r\n";
                flush(false);
                if (progress)
                    progress->step();
            }
        }
        // The last bytes, and the file synced to the disk and moved into place.
        const auto finish = [&] {
            flush(true);
            if (!out.commit())
                cannotWrite();
        };
        if (progress)
            progress->finish(finish);
        else
            finish();
    } catch (...) {
        out.cancelWriting();
        throw;
    }
}

} // namespace basVelunda
