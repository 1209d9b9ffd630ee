// Number fields of every module form given a text their column cannot hold:
// closing the form drops the text with one German message naming the field,
// moving on refuses it with that one message; never the raw error box.

#include "tst_numberinput.h"

#include "OverviewMain.h"
#include "ProgramDatabase.h"
#include "ResetGlobals.h"
#include "TestFixture.h"
#include "UiDriver.h"

#include "modules/cashbook/CashbookRegistration.h"
#include "modules/collections/CollectionsRegistration.h"
#include "modules/depot/DepotRegistration.h"
#include "modules/drivebook/DriveBookRegistration.h"
#include "modules/insurance/InsuranceRegistration.h"
#include "modules/inventory/InventoryRegistration.h"
#include "modules/literature/LiteratureRegistration.h"
#include "modules/medialibrary/MediaLibraryRegistration.h"
#include "modules/orders/OrdersRegistration.h"
#include "modules/supplies/SuppliesRegistration.h"
#include "modules/travelcost/TravelCostRegistration.h"
#include "modules/trips/TripsRegistration.h"
#include "modules/winecellar/WineCellarRegistration.h"

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/records/ModuleForm.h"
#include "services/kit/ReportLaunch.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Sql.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "platform/ui/SSTab.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// When a field refuses a text: the form's own check when the box is left
// (the stored text comes back and a move goes on), or only the check before
// the record is stored (a move stays on the record with the typed text).
enum class Refused { OnLeaving, OnStoring };

// A number field of a module form and the records it is tried on.
struct NumberField {
    modules::Area area;
    const char* table;
    const char* titleColumn;
    const char* columns;    // further columns of both records ("" for none)
    const char* values;
    const char* box;
    const char* column;     // the field's column; the first record holds 7 there
    const char* caption;    // how the message names the field
    Refused refused;
    int mediaKind = 0;
};

using enum Refused;
const NumberField kNumberFields[] = {
    {modules::Area::Inventar, "tblHaushalt", "Bezeichnung", "", "", "txtEKPreis", "EKPreis", "Einkaufspreis",
     OnLeaving},
    {modules::Area::Insurance, "tblVersicherungen", "Beschreibung", "", "", "txtVersicherungssumme", "Summe",
     "Versicherungssumme", OnLeaving},
    {modules::Area::CDVideo, "tblCDAV", "Titel", "EintragTypNummer", "4", "txtBuchPreis", "Preis", "Preis", OnLeaving,
     4},
    {modules::Area::Depot, "tblDepot", "Titel", "", "", "txtKaufpreis", "KaufPreis", "Kaufpreis", OnStoring},
    {modules::Area::Kasse, "tblBeleg", "VonAn", "BelegTyp, Belegdatum, KontoID, EinnahmenartID",
     "0, '2024-01-01', 1, 1", "txtBetrag", "Betrag", "Betrag", OnStoring},
    {modules::Area::Literatur, "tblLiteratur", "Titel", "", "", "txtBuchpreis", "Buchpreis", "Preis", OnLeaving},
    {modules::Area::Auktionen, "tblAuktionen", "Bezeichnung", "", "", "txtBetrag", "Betrag", "Betrag", OnLeaving},
    {modules::Area::Reise, "tblReiseziel", "Titel", "", "", "txtPauschalpreis", "Pauschalpreis", "Pauschalpreis",
     OnLeaving},
    {modules::Area::TravelCost, "tblTravelCostReisen", "Titel", "Abreise, Ankunft, Geschaeftlich",
     "'2024-01-01', '2024-01-02', 0", "txtKostenVorschuss", "Vorschuss", "Erhaltener Vorschuß", OnLeaving},
    {modules::Area::DriveBook, "tblDriveBook", "Fahrtziel", "KfzZeichen, Abreise, Ankunft",
     "'M-X 1', '2024-01-01', '2024-01-02'", "txtKostenVorschuss", "Vorschuss", "Erhaltener Vorschuß", OnLeaving},
    {modules::Area::Vorrat, "tblVorrat", "Bezeichnung", "", "", "txtMenge", "Menge", "Menge", OnStoring},
    {modules::Area::Vorrat, "tblVorrat", "Bezeichnung", "", "", "txtWarnvorlauf", "WarnvorlaufzeitInTagen",
     "Warnvorlauf in Tagen", OnStoring},
    {modules::Area::Wines, "tblWein", "WeinBez1", "", "", "txtPreis", "PreisProFlasche", "Preis pro Flasche",
     OnLeaving},
    {modules::Area::Muenzen, "tblMuenzen", "Bezeichnung", "", "", "txtAnzahl", "Anzahl", "Anzahl", OnStoring},
    {modules::Area::Muenzen, "tblMuenzen", "Bezeichnung", "", "", "txtKaufpreis", "Kaufpreis", "Kaufpreis",
     OnLeaving},
};

void registerEveryForm()
{
    cashbook::RegisterForms();
    collections::RegisterForms();
    depot::RegisterForms();
    drivebook::RegisterForms();
    insurance::RegisterForms();
    inventory::RegisterForms();
    literature::RegisterForms();
    medialibrary::RegisterForms();
    orders::RegisterForms();
    supplies::RegisterForms();
    travelcost::RegisterForms();
    trips::RegisterForms();
    winecellar::RegisterForms();
}

// Two records of the field's module, the first holding 7 in the field, and
// its form open on the first, the field's page in front.
class NumberFieldFixture : public TestFixture {
public:
    explicit NumberFieldFixture(const NumberField& field) : m_field(field)
    {
        QVERIFY(CopyProgramDatabase(dbPath()));
        basConstants::gsDBPath = dbPath();
        ReportLaunch::MainControl().setDataFiles(0, dbPath());
        db = db::OpenDatabase(dbPath());
        const QString columns = *field.columns ? QStringLiteral(", ") + QString::fromLatin1(field.columns) : QString();
        const QString values = *field.values ? QStringLiteral(", ") + QString::fromUtf8(field.values) : QString();
        for (const char* title : {"Erste", "Zweite"}) {
            const bool first = QByteArray(title) == "Erste";
            db.Execute(QStringLiteral("INSERT INTO %1 (%2%3%4) VALUES (%5%6%7)")
                           .arg(QString::fromLatin1(field.table), QString::fromLatin1(field.titleColumn), columns,
                                first ? QStringLiteral(", ") + QString::fromLatin1(field.column) : QString(),
                                db::sql::QuoteText(QString::fromLatin1(title)), values,
                                first ? QStringLiteral(", 7") : QString()));
        }
        const modules::ModuleDescriptor& module = modules::Describe(field.area);
        m_main = new OverviewMain(dbPath(), QStringLiteral("VELUNDA - ") + QString::fromUtf8(module.caption),
                                  QString::fromLatin1(module.overview.query));
        m_main->mediaKind = field.mediaKind;
        if (field.area == modules::Area::CDVideo) {
            // The media overview lists the media of the main window's kind.
            db::QueryDef q = m_main->datPando->Database().QueryDefs(QString::fromLatin1(module.overview.query));
            q.setParameter(QStringLiteral("SelectedCDAVTyp"), field.mediaKind);
            m_main->datPando->setRecordset(q.OpenRecordset());
        } else {
            m_main->datPando->Refresh();
        }
    }

    ~NumberFieldFixture() override
    {
        delete m_form;
        delete m_main;
        db.Close();
        ResetGlobals();
    }

    QWidget* openForm()
    {
        registerEveryForm();
        m_form = basVelunda::CreateForm(modules::FormName(m_field.area), *m_main);
        auto& module = dynamic_cast<ModuleForm&>(*m_form.data());
        module.form().Load();
        m_form->show();
        module.form().RunPendingActivation();
        // The field's page comes to the front as a click on its tab would.
        SSTab* tabs = module.SSTab1();
        QWidget* field = box();
        for (int page = 0; page < tabs->count(); ++page) {
            if (tabs->widget(page)->isAncestorOf(field) && tabs->isTabVisible(page))
                tabs->setTab(page);
        }
        return m_form;
    }

    QLineEdit* box() const { return findControl<QLineEdit>(m_form, QString::fromLatin1(m_field.box)); }
    bool formOpen() const { return m_form && m_form->isVisible(); }

    // The title of the record the form shows.
    QString shownTitle() const
    {
        const db::Recordset rs = dynamic_cast<ModuleForm&>(*m_form.data()).datPando()->Recordset();
        return rs.value(QString::fromLatin1(m_field.titleColumn)).toString();
    }

    // The field's stored value in the first record.
    QVariant stored() const
    {
        db::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'Erste'")
                                                .arg(QString::fromLatin1(m_field.column),
                                                     QString::fromLatin1(m_field.table),
                                                     QString::fromLatin1(m_field.titleColumn)),
                                            db::dbOpenSnapshot);
        return rs.IsEOF() ? QVariant() : rs.value(0);
    }

    // Every amount the household's vouchers, receipts and policies hold, so a
    // dialog that stored what it should not shows.
    QString dumpAmounts()
    {
        QStringList rows;
        for (const char* sql : {"SELECT printf('%.4f', Betrag) FROM tblBeleg", "SELECT printf('%.4f', Betrag) FROM tblTravelCostKosten",
                                "SELECT printf('%.4f', Betrag) FROM tblZahlungenGeplant",
                                "SELECT printf('%.4f', LEBENBeiTod) FROM tblVersicherungen"}) {
            db::Recordset rs = db.OpenRecordset(QString::fromLatin1(sql), db::dbOpenSnapshot);
            for (; !rs.IsEOF(); rs.MoveNext())
                rows << rs.value(0).toString();
            rows << QStringLiteral("|");
        }
        return rows.join(QLatin1Char(' '));
    }

    // The messages shown since the form opened.
    QStringList messages()
    {
        QStringList texts;
        for (const ShownDialog& d : dialogs().shown())
            if (d.kind == ShownDialog::Message)
                texts << d.text;
        return texts;
    }

    db::Database db;

private:
    NumberField m_field;
    OverviewMain* m_main = nullptr;
    QPointer<QWidget> m_form;
};

void addFieldRows()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    for (int i = 0; i < int(std::size(kNumberFields)); ++i) {
        const NumberField& f = kNumberFields[i];
        const QString name = QStringLiteral("%1 %2").arg(modules::FormName(f.area), QString::fromLatin1(f.box));
        QTest::newRow(qPrintable(name + QStringLiteral(" 1-2"))) << i << QStringLiteral("1-2");
        QTest::newRow(qPrintable(name + QStringLiteral(" --"))) << i << QStringLiteral("--");
    }
}

// The one message a refused text gets: it names the field and is no raw box.
void verifyOneMessageNaming(const QStringList& messages, const NumberField& field)
{
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("„%1“").arg(QString::fromUtf8(field.caption))),
             qPrintable(messages.first()));
    QVERIFY2(!messages.first().contains(QStringLiteral("Die folgende Situation")), qPrintable(messages.first()));
}

} // namespace

namespace {

int fieldIndex(modules::Area area, const char* box)
{
    for (int i = 0; i < int(std::size(kNumberFields)); ++i)
        if (kNumberFields[i].area == area && QByteArray(kNumberFields[i].box) == box)
            return i;
    return -1;
}

} // namespace

void TestNumberInput::closingDropsWhatTheFieldCannotHold_data()
{
    addFieldRows();
}

// Esc closes the form whatever was typed: the text the column cannot hold
// is dropped with one message naming the field, the stored value stays.
void TestNumberInput::closingDropsWhatTheFieldCannotHold()
{
    QFETCH(int, index);
    QFETCH(QString, typed);
    const NumberField& field = kNumberFields[index];
    NumberFieldFixture fx(field);
    fx.openForm();
    QCOMPARE(fx.stored().toDouble(), 7.0);
    typeInto(fx.box(), typed);
    // The message box takes the focus from the box, so a check the box makes
    // on leaving runs too: still one message.
    fx.dialogs().messageBoxesTakeFocus().answerMsgBox(Msg::OK);
    pressKey(fx.box(), Qt::Key_Escape);
    QVERIFY(!fx.formOpen());
    verifyOneMessageNaming(fx.messages(), field);
    QCOMPARE(fx.stored().toDouble(), 7.0);
}

namespace {

// A dialog of a module form with an amount box and a button that closes it,
// opened from the form of a row of kNumberFields.
struct DialogBox {
    modules::Area area;
    const char* formBox;    // the form's row in kNumberFields
    const char* prepare;    // SQL run before the form opens ("" for none)
    const char* opener;     // the form's button that opens the dialog
    const char* dialog;
    const char* box;
    const char* close;
    int asked = 0;          // the answer to the question closing asks (0: none)
    const char* named = ""; // the caption closing names the dropped text with ("": it goes unnamed)
};

const DialogBox kDialogBoxes[] = {
    {modules::Area::Kasse, "txtBetrag", "", "cmdNeueAusgabe", "frmBeleg", "txtBetrag", "cmdExit"},
    // It asks whether to leave what was typed.
    {modules::Area::Kasse, "txtBetrag", "", "cmdNeueZahlung", "frmKassePeriode", "txtZahlenBetrag", "cmdExit_0",
     Msg::Yes},
    // Closing stores the shown receipt: the typed amount is checked first.
    {modules::Area::TravelCost, "txtKostenVorschuss", "", "cmdKostenNeu", "frmTravelCostCosts", "txtCostsBetrag",
     "cmdCostsZurueck", 0, "Betrag"},
    {modules::Area::TravelCost, "txtKostenVorschuss",
     "INSERT INTO tblTravelCostKosten (ReiseID, Datum, Betrag, Absetzbar, Empfaenger, KontoID, AusgabenartID) "
     "SELECT ReiseID, Abreise, 100, 0, 'Hotel', 1, (SELECT min(AusgabenartID) FROM tblAusgabenart) "
     "FROM tblTravelCostReisen WHERE Titel = 'Erste'",
     "cmdKostenBuchen", "frmFreeBeleg", "txtBetrag", "cmdExit"},
    {modules::Area::DriveBook, "txtKostenVorschuss", "", "cmdKostenNeu", "frmDriveBookCosts", "txtCostsBetrag",
     "cmdCostsZurueck", 0, "Betrag"},
    {modules::Area::Insurance, "txtVersicherungssumme", "UPDATE tblVersicherungen SET VersicherungsartID = (SELECT VersicherungsartID FROM tblVersichArt "
     "WHERE Versicherungsart = 'Lebensversicherung')",
     "cmdLeben", "frmLeben", "txtBeiTod", "cmdExit", 0, "Bei Tod"},
};

} // namespace

void TestNumberInput::clickOnZurueckClosesOverWhatTheFieldCannotHold_data()
{
    addFieldRows();
}

void TestNumberInput::clickOnDialogCloseClosesOverWhatTheBoxCannotHold_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    for (int i = 0; i < int(std::size(kDialogBoxes)); ++i) {
        const DialogBox& d = kDialogBoxes[i];
        const QString name = QStringLiteral("%1 %2").arg(QString::fromLatin1(d.dialog), QString::fromLatin1(d.box));
        QTest::newRow(qPrintable(name + QStringLiteral(" 1-2"))) << i << QStringLiteral("1-2");
        QTest::newRow(qPrintable(name + QStringLiteral(" --"))) << i << QStringLiteral("--");
    }
}

// The same press and release on the button that closes a module's dialog,
// the focus in its amount box holding such a text: this one click closes
// the dialog, and what the box held is never stored.
void TestNumberInput::clickOnDialogCloseClosesOverWhatTheBoxCannotHold()
{
    QFETCH(int, index);
    QFETCH(QString, typed);
    const DialogBox& d = kDialogBoxes[index];
    const int formRow = fieldIndex(d.area, d.formBox);
    QVERIFY(formRow >= 0);
    NumberFieldFixture fx(kNumberFields[formRow]);
    if (*d.prepare)
        fx.db.Execute(QString::fromLatin1(d.prepare));
    QWidget* form = fx.openForm();
    auto* opener = findControl<QPushButton>(form, QString::fromLatin1(d.opener));
    // The opener's page in front, as a click on its tab would bring it.
    SSTab* tabs = dynamic_cast<ModuleForm&>(*form).SSTab1();
    for (int page = 0; page < tabs->count(); ++page) {
        if (tabs->widget(page)->isAncestorOf(opener)) {
            tabs->setTabVisible(page, true);
            tabs->setTab(page);
        }
    }
    const QString before = fx.dumpAmounts();
    bool closedByOneClick = false;
    fx.dialogs().handleForm(QString::fromLatin1(d.dialog), [&](QWidget& dialog) {
        auto* box = findControl<QLineEdit>(&dialog, QString::fromLatin1(d.box));
        typeInto(box, typed);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        fx.dialogs().messageBoxesTakeFocus();
        if (d.asked)
            fx.dialogs().answerMsgBox(d.asked);
        if (*d.named)
            fx.dialogs().answerMsgBox(Msg::OK);
        pressAndRelease(findControl<QPushButton>(&dialog, QString::fromLatin1(d.close)));
        closedByOneClick = !dialog.isVisible();
    });
    click(opener);
    QVERIFY2(closedByOneClick, "the dialog stayed open after one click");
    // Named once where closing stores the record, else not at all; the
    // question whether to close comes alone.
    QStringList messages = fx.messages();
    if (d.asked && !messages.isEmpty())
        messages.removeLast();
    QCOMPARE(messages.size(), *d.named ? 1 : 0);
    if (*d.named)
        QVERIFY2(messages.first().contains(QStringLiteral("„%1“").arg(QString::fromUtf8(d.named))),
                 qPrintable(messages.first()));
    QCOMPARE(fx.dumpAmounts(), before);
    pressKey(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Escape);
}

// A mouse press and release on "Zurück" while the box holds such a text and
// has the focus: this one click closes the form, with one message naming
// the field, and the stored value stays.
void TestNumberInput::clickOnZurueckClosesOverWhatTheFieldCannotHold()
{
    QFETCH(int, index);
    QFETCH(QString, typed);
    const NumberField& field = kNumberFields[index];
    NumberFieldFixture fx(field);
    QWidget* form = fx.openForm();
    auto* back = findControl<QPushButton>(form, QStringLiteral("cmdEscape"));
    if (!form->rect().contains(back->geometry())) {
        pressKey(fx.box(), Qt::Key_Escape);
        QSKIP("\"Zurück\" lies out of sight on this form: Esc closes it");
    }
    typeInto(fx.box(), typed);
    fx.dialogs().messageBoxesTakeFocus().answerMsgBox(Msg::OK);
    pressAndRelease(back);
    QVERIFY(!fx.formOpen());
    verifyOneMessageNaming(fx.messages(), field);
    QCOMPARE(fx.stored().toDouble(), 7.0);
}

void TestNumberInput::movingRefusesWhatTheFieldCannotHold_data()
{
    addFieldRows();
}

// Moving to the next record with such a text: one message naming the field,
// and the stored value stays. Refused on leaving the box, the box gets its
// stored text back and the move goes on; refused before storing, the form
// stays on the record with the typed text.
void TestNumberInput::movingRefusesWhatTheFieldCannotHold()
{
    QFETCH(int, index);
    QFETCH(QString, typed);
    const NumberField& field = kNumberFields[index];
    NumberFieldFixture fx(field);
    QWidget* form = fx.openForm();
    typeInto(fx.box(), typed);
    fx.dialogs().messageBoxesTakeFocus().answerMsgBox(Msg::OK);
    const bool stays = field.refused == OnStoring;
    if (stays)
        fx.expectSkippedError(3426, QStringLiteral("basVelunda::MoveNextRecord"));   // the refused move
    click(findControl<QPushButton>(form, QStringLiteral("sftBtnMoveNext")));
    verifyOneMessageNaming(fx.messages(), field);
    QCOMPARE(fx.shownTitle(), stays ? QStringLiteral("Erste") : QStringLiteral("Zweite"));
    if (stays)
        QCOMPARE(fx.box()->text(), typed);
    QCOMPARE(fx.stored().toDouble(), 7.0);
}

void TestNumberInput::longRefusedTextQuotedShort_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("length");
    const struct {
        const char* name;
        modules::Area area;
        const char* box;
    } fields[] = {
        {"amount", modules::Area::Inventar, "txtEKPreis"},
        {"amount checked before storing", modules::Area::Kasse, "txtBetrag"},
        {"number", modules::Area::Vorrat, "txtMenge"},
        {"whole number", modules::Area::Muenzen, "txtAnzahl"},
    };
    for (const auto& f : fields)
        for (const int length : {60, 61, 10000})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 characters").arg(QLatin1String(f.name)).arg(length)))
                << fieldIndex(f.area, f.box) << length;
}

// A pasted text the field refuses: the message quotes at most its first 60
// characters, and "…" where it cut, so the box stays on the screen.
void TestNumberInput::longRefusedTextQuotedShort()
{
    QFETCH(int, index);
    QFETCH(int, length);
    const NumberField& field = kNumberFields[index];
    NumberFieldFixture fx(field);
    fx.openForm();
    const QString pasted = QStringLiteral("1-2").repeated(3334).left(length);
    QApplication::clipboard()->setText(pasted);
    typeInto(fx.box(), QString());
    pressKey(fx.box(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(fx.box()->text(), pasted);
    fx.dialogs().messageBoxesTakeFocus().answerMsgBox(Msg::OK);
    pressKey(fx.box(), Qt::Key_Escape);
    QVERIFY(!fx.formOpen());
    const QStringList messages = fx.messages();
    QCOMPARE(messages.size(), 1);
    const QString quoted = length <= 60 ? pasted : pasted.left(60) + QStringLiteral("…");
    QVERIFY2(messages.first().contains(QStringLiteral(": ") + quoted + QStringLiteral("\r")),
             qPrintable(messages.first().left(200)));
    QVERIFY2(messages.first().size() < 300, qPrintable(messages.first().left(200)));
    QCOMPARE(fx.stored().toDouble(), 7.0);
}

void TestNumberInput::amountsUpToTheLargestStoredExactly_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");     // after leaving the box
    QTest::addColumn<qint64>("stored");     // in ten-thousandths
    QTest::addColumn<QString>("message");   // "" for none

    const QString tooLarge = QStringLiteral("Der Betrag im Feld „%1“ ist zu groß: das Feld fasst höchstens %2.");
    const QString tooSmall = QStringLiteral("Der Betrag im Feld „%1“ ist zu klein: das Feld fasst mindestens %2.");
    // What the box shows after Tab: the currency format where the form
    // formats a typed amount on leaving the box (which then stores what it
    // shows), else the text as typed; and the stored 7 as the box shows it.
    const struct {
        modules::Area area;
        const char* box;
        const char* largest;
        const char* smallest;
        const char* fourDecimals;
        qint64 fourDecimalsStored;
        const char* seven;
    } fields[] = {
        {modules::Area::Inventar, "txtEKPreis", "99.999.999.999,99 €", "-99.999.999.999,99 €", "12.345.678.901,23 €",
         123'456'789'012'300, "7,00 €"},
        {modules::Area::Kasse, "txtBetrag", "99999999999,99", "-99.999.999.999,99", "12345678901,2345",
         123'456'789'012'345, "7,00 €"},
        {modules::Area::TravelCost, "txtKostenVorschuss", "99999999999,99", "-99999999999,99", "12345678901,23",
         123'456'789'012'300, "7,00"},
    };
    for (const auto& f : fields) {
        const int index = fieldIndex(f.area, f.box);
        const QString caption = QString::fromUtf8(kNumberFields[index].caption);
        // The message names the largest amount in the format the field shows amounts in.
        const QString largest = f.area == modules::Area::TravelCost ? QStringLiteral("99999999999,99")
                                                                    : QStringLiteral("99.999.999.999,99 €");
        const QString seven = QString::fromUtf8(f.seven);
        const QString name = modules::FormName(f.area) + QLatin1Char(' ');
        QTest::newRow(qPrintable(name + QStringLiteral("largest")))
            << index << "99999999999,99" << QString::fromUtf8(f.largest) << qint64(999'999'999'999'900) << "";
        QTest::newRow(qPrintable(name + QStringLiteral("smallest")))
            << index << "-99.999.999.999,99" << QString::fromUtf8(f.smallest) << qint64(-999'999'999'999'900) << "";
        QTest::newRow(qPrintable(name + QStringLiteral("four decimals")))
            << index << "12345678901,2345" << QString::fromUtf8(f.fourDecimals) << f.fourDecimalsStored << "";
        QTest::newRow(qPrintable(name + QStringLiteral("a hundred billion")))
            << index << "100000000000" << seven << qint64(70'000) << tooLarge.arg(caption, largest);
        QTest::newRow(qPrintable(name + QStringLiteral("a thousandth beyond")))
            << index << "99999999999,991" << seven << qint64(70'000) << tooLarge.arg(caption, largest);
        QTest::newRow(qPrintable(name + QStringLiteral("the Currency range's end")))
            << index << "922337203685477,58" << seven << qint64(70'000) << tooLarge.arg(caption, largest);
        QTest::newRow(qPrintable(name + QStringLiteral("beyond the Currency range")))
            << index << "99999999999999999999" << seven << qint64(70'000) << tooLarge.arg(caption, largest);
        QTest::newRow(qPrintable(name + QStringLiteral("too small")))
            << index << "-100000000000" << seven << qint64(70'000)
            << tooSmall.arg(caption, QStringLiteral("-") + largest);
    }
}

void TestNumberInput::amountsUpToTheLargestStoredExactly()
{
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(qint64, stored);
    QFETCH(QString, message);
    NumberFieldFixture fx(kNumberFields[index]);
    fx.openForm();
    typeInto(fx.box(), typed);
    if (!message.isEmpty())
        fx.dialogs().answerMsgBox(Msg::OK);
    pressKey(fx.box(), Qt::Key_Tab);
    QCOMPARE(fx.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(fx.box()->text(), shown);
    pressKey(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!fx.formOpen());
    QCOMPARE(vb::CCur(fx.stored()).raw(), stored);
    QCOMPARE(fx.messages().size(), message.isEmpty() ? 0 : 1);
}
