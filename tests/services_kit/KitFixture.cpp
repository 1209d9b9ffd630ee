/*
 * Sets up a fresh copy of the program database and, on request, a form of bound controls over it.
 * Rows go in through the fixture's own connection, while the form reads the same file through its
 * two data controls. So a test adds its rows before openForm, which reads them, and checks with
 * value what the form has stored. The destructor takes down the form, the connection and the
 * globals in that order.
 */
#include "KitFixture.h"

#include "ProgramDatabase.h"
#include "ResetGlobals.h"

#include "services/settings/basConstants.h"

#include "platform/db/Sql.h"
#include "platform/ui/DataControl.h"

#include <QTest>
#include <QVBoxLayout>

using fieldpage::Kind;

KitForm::KitForm(const QString& dbPath)
{
    setObjectName(QStringLiteral("frmKit"));
    // Both data controls exist before the page is built, since its rows bind to datPando and list
    // from datAusgabenArt.
    datPando = new DataControl(QStringLiteral("datPando"), this);
    datPando->setDatabaseName(dbPath);
    datPando->setRecordSource(QStringLiteral("qryBelegAlleKonten"));
    datAusgabenArt = new DataControl(QStringLiteral("datAusgabenArt"), this);
    datAusgabenArt->setDatabaseName(dbPath);
    datAusgabenArt->setRecordSource(QStringLiteral("qryAusgabenart"));
    auto* layout = new QVBoxLayout(this);
    page = new QWidget(this);
    layout->addWidget(page);
    controls = fieldpage::build(page, datPando, {
        {.caption = "Nachweis", .name = "lblNachweis", .kind = Kind::Heading, .row = 0, .span = 2},
        {.caption = "Name", .name = "txtDefaultFeld", .field = "VonAn", .row = 1, .span = 2},
        {.caption = "Belegdatum", .name = "DTPicker1", .kind = Kind::Date, .field = "Belegdatum", .row = 2},
        {.caption = "Betrag", .name = "txtBetrag", .kind = Kind::Amount, .field = "Betrag", .row = 2, .column = 1},
        {.caption = "Art", .name = "cboAusgabenArt", .kind = Kind::Lookup, .field = "AusgabenartID", .row = 3,
         .lookup = {datAusgabenArt, "Ausgabenart", "AusgabenartID"}},
        {.caption = "Beleg-Nr.", .name = "Text2", .field = "BelegNummer", .row = 3, .column = 1,
         .keys = {KeyRule::EnterAsTab}, .maxLength = 8},
        {.caption = "Notizen", .name = "txtNotizen", .kind = Kind::Memo, .field = "Notizen", .row = 4, .span = 2},
        {.caption = "Gebucht", .name = "chkGebucht", .kind = Kind::Check, .row = 5},
    });
}

KitFixture::KitFixture()
{
    basConstants::gsDBPath = dbPath();
    QVERIFY(CopyProgramDatabase(dbPath()));
    db = db::OpenDatabase(dbPath());
}

KitFixture::~KitFixture()
{
    // The form goes before the connection its test shares the file with; where none was opened,
    // deleting null does nothing.
    delete m_form;
    db.Close();
    ResetGlobals();
}

qint64 KitFixture::addType(const QString& name)
{
    db.Execute(QStringLiteral("INSERT INTO tblAusgabenart (Ausgabenart) VALUES (%1)").arg(db::sql::QuoteText(name)));
    // Counts on the new row having the highest key.
    return value(QStringLiteral("SELECT MAX(AusgabenartID) FROM tblAusgabenart")).toLongLong();
}

qint64 KitFixture::addVoucher(double amount, const QDate& date, qint64 type, const QString& vonAn)
{
    // The amount is stored with its sign turned: 700 goes in as -700.00.
    db.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, VonAn, KontoID, AusgabenartID) "
                              "VALUES (1, %1, '%2', %3, 1, %4)")
                   .arg(-amount, 0, 'f', 2)
                   .arg(date.toString(Qt::ISODate), db::sql::QuoteText(vonAn))
                   .arg(type));
    return value(QStringLiteral("SELECT MAX(BelegID) FROM tblBeleg")).toLongLong();
}

QVariant KitFixture::value(const QString& sql) const
{
    db::Recordset rs = db.OpenRecordset(sql, db::dbOpenSnapshot);
    // No row gives an invalid QVariant, which reads as 0 or as an empty text.
    return rs.IsEOF() ? QVariant() : rs.value(0);
}

KitForm* KitFixture::openForm()
{
    m_form = new KitForm(dbPath());
    // The lookup is read first, so its texts are there when the first record shows its key.
    m_form->datAusgabenArt->Refresh();
    m_form->datPando->Refresh();
    m_form->show();
    return m_form;
}

QStringList ShownNames(DataControl* data)
{
    QStringList names;
    db::Recordset rows = data->Recordset().Clone();
    if (rows.RecordCount() == 0)
        return names;
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
        names << rows.value(QStringLiteral("VonAn")).toString();
    return names;
}
