/*
 * Drives the life insurance dialog frmLeben as a user would and checks what it shows and what ends
 * up in tblVersicherungen. A test fills a fresh database through InsuranceFixture, opens the
 * insurance form with onForm and scripts the dialog with handleForm before clicking cmdLeben. The
 * handlers therefore nest: the outer one works on the form, the inner one on the dialog that the
 * click opens. Once both have closed, the stored rows are compared with a snapshot from
 * storedDetails or read back with SQL. MeanwhileBackend wraps the scripted dialogs where something
 * has to happen while a message is up.
 */
#include "tst_insurance.h"

#include "InsuranceFixture.h"

#include "modules/insurance/frmLeben.h"

#include "services/kit/AmountBox.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Serves as the SELECT list of storedDetails, so a comparison of snapshots notices changes in
// these columns only. A further field of the dialog has to be added here to be covered.
const char* const kLifeFields = "Beschreibung, VScheinnummer, Beitrag, LEBENVersichertePerson, LEBENAktualisierung, "
                                "LEBENBeiAblauf, LEBENBeiTod, LEBENRueckkaufTermin, LEBENRueckkaufWert, "
                                "LEBENRueckkaufSumme, LEBENUeberschussTermin, LEBENUeberschussTodesfall, "
                                "LEBENUeberschussRueckkauf, LEBENUeberschussAblauf";

// Every policy with the fields the details show, as stored, one line each.
QStringList storedDetails(const InsuranceFixture& fx)
{
    QStringList lines;
    // The order by key keeps line n of two snapshots on the same policy, which lets a test compare
    // a part of the list with mid().
    db::Recordset rs = fx.db.OpenRecordset(QStringLiteral("SELECT VersichID, %1 FROM tblVersicherungen ORDER BY VersichID")
                                               .arg(QString::fromLatin1(kLifeFields)),
                                           db::dbOpenSnapshot);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QStringList values;
        // NULL gets a word of its own, so a NULL that was stored back as an empty text shows up as
        // a difference. Without it both would give an empty piece between the semicolons.
        for (int i = 0; i < rs.FieldCount(); ++i)
            values << (rs.value(i).isNull() ? QStringLiteral("NULL") : rs.value(i).toString());
        lines << values.join(QLatin1Char(';'));
    }
    return lines;
}

QLineEdit* box(QWidget& dialog, const char* name)
{
    return findControl<QLineEdit>(&dialog, QString::fromLatin1(name));
}

// The dialogs of the script, with something happening while each message
// is up, as on screen, where the focus moves on while a message is shown.
class MeanwhileBackend : public DialogBackend {
public:
    // Keeps a reference to inner and does not own it, so inner has to outlive this object.
    MeanwhileBackend(DialogBackend& inner, std::function<void()> meanwhile)
        : m_inner(inner), m_meanwhile(std::move(meanwhile))
    {
    }
    int messageBox(const MessageRequest& request) override
    {
        // Runs before the request is passed on, so its effects arrive while the code that raised
        // the message is still waiting for the answer. The answer itself still comes from the
        // wrapped backend.
        m_meanwhile();
        return m_inner.messageBox(request);
    }
    std::optional<QString> inputBox(const InputRequest& request) override { return m_inner.inputBox(request); }
    std::optional<FileAnswer> fileDialog(const FileRequest& request) override { return m_inner.fileDialog(request); }
    void runModal(QWidget* form, const std::function<void()>& shown) override { m_inner.runModal(form, shown); }

private:
    DialogBackend& m_inner;
    std::function<void()> m_meanwhile;
};

// Both columns and values go behind a trailing comma, so neither may be empty and their counts
// must match. The values are raw SQL: texts bring their own quotes, as 'LV-3' does. "Beitrag" with
// "20" becomes "VersicherungsartID, Beitrag" with the key of the kind, then 20.
qint64 lifePolicy(const InsuranceFixture& fx, const QString& name, const QString& columns, const QString& values)
{
    return fx.addPolicy(name, QStringLiteral("VersicherungsartID, ") + columns,
                        QString::number(fx.kind(QStringLiteral("Lebensversicherung"))) + QStringLiteral(", ") + values);
}

} // namespace

// Opened on the third policy, the details show that policy's figures, not
// the first one's; what is typed is stored in that policy when Enter closes
// the dialog, and the form then shows the premium stored there.
void TestInsuranceDetails::showsAndStoresShownPolicy()
{
    InsuranceFixture fx;
    const qint64 company = fx.addCompany(QStringLiteral("Allianz"));
    lifePolicy(fx, QStringLiteral("A Leben"), QStringLiteral("Beitrag, LEBENBeiTod"), QStringLiteral("10, 100"));
    lifePolicy(fx, QStringLiteral("B Leben"), QStringLiteral("Beitrag, LEBENBeiTod"), QStringLiteral("20, 200"));
    // The names rise in the same order as the keys, so row 2 is C Leben whether the overview is
    // sorted by name or by key.
    const qint64 third = lifePolicy(fx, QStringLiteral("C Leben"),
                                    QStringLiteral("GesellschaftID, VScheinnummer, Beitrag, LEBENBeiTod"),
                                    QStringLiteral("%1, 'LV-3', 30, 1234").arg(company));
    const QStringList before = storedDetails(fx);
    fx.onForm(1, [&](QWidget& form) {
        QCOMPARE(Module(&form).txtDefaultFeld()->text(), QStringLiteral("C Leben"));
        // The script has to be in place before the click on cmdLeben below, because that click
        // opens the dialog.
        fx.dialogs().handleForm(QStringLiteral("frmLeben"), [&](QWidget& dialog) {
            QCOMPARE(dynamic_cast<Form&>(dialog).Caption(), QStringLiteral("Versicherungen - Lebensversicherung"));
            QVERIFY(dynamic_cast<frmLeben&>(dialog).OnPolicy());
            QCOMPARE(box(dialog, "txtDefaultFeld")->text(), QStringLiteral("C Leben"));
            QCOMPARE(box(dialog, "txtVersichScheinNummer")->text(), QStringLiteral("LV-3"));
            QCOMPARE(box(dialog, "txtVersicherungsgesellschaft")->text(), QStringLiteral("Allianz"));
            QVERIFY(box(dialog, "txtVersicherungsgesellschaft")->isReadOnly());
            QCOMPARE(box(dialog, "txtBeiTod")->text(), QStringLiteral("1.234,00 €"));
            QCOMPARE(box(dialog, "txtMonatsbeitrag")->text(), QStringLiteral("30,00 €"));
            // The insert gives no LEBENBeiAblauf and the box shows zero. A column set to NULL
            // explicitly shows an empty text instead, see amountsKeptUnlessEdited.
            QCOMPARE(box(dialog, "txtBeiAblauf")->text(), QStringLiteral("0,00 €"));
            // The cast gives both sides the type QWidget*, which QCOMPARE needs.
            QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(box(dialog, "txtVersichertePerson")));
            typeInto(box(dialog, "txtVersichertePerson"), QStringLiteral("Erika Muster"));
            typeInto(box(dialog, "txtBeiAblauf"), QStringLiteral("50000"));
            typeInto(box(dialog, "txtMonatsbeitrag"), QStringLiteral("45,5"));
            // Return is pressed while the premium box is still being edited, so the typed "45,5"
            // must be taken over without the box being left first.
            pressKey(box(dialog, "txtMonatsbeitrag"), Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
        });
        click(Ctl<QPushButton>(&form, "cmdLeben"));
        // Compared after the dialog has closed: 45.5 is in the table by then, and the form shows
        // it with two places.
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtBeitrag"))->text(), QStringLiteral("45,50 €"));
    }, 2);
    // Read by key and not by row, so the check does not depend on how the overview is sorted.
    QCOMPARE(fx.text(QStringLiteral("SELECT LEBENVersichertePerson || ';' || LEBENBeiAblauf || ';' || Beitrag "
                                    "FROM tblVersicherungen WHERE VersichID = %1").arg(third)),
             QStringLiteral("Erika Muster;50000;45.5"));
    // The other policies are as they were.
    QCOMPARE(storedDetails(fx).mid(0, 2), before.mid(0, 2));
}

// Amounts shown in the currency format are not stored back as shown: a
// dialog closed without an edit leaves every figure with all its places.
void TestInsuranceDetails::amountsKeptUnlessEdited()
{
    InsuranceFixture fx;
    // The amounts have more places than the format shows, so storing a displayed text would be
    // noticed: 12.3456 is shown as 12,35 € and would come back as 12.35. The NULL would be noticed
    // if it became an empty text or a zero.
    lifePolicy(fx, QStringLiteral("Leben"),
               QStringLiteral("Beitrag, LEBENBeiTod, LEBENRueckkaufWert, LEBENUeberschussAblauf, LEBENAktualisierung"),
               QStringLiteral("12.3456, 1234.5678, 0.005, NULL, '2020-02-29'"));
    const QStringList before = storedDetails(fx);
    fx.onForm(1, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmLeben"), [&](QWidget& dialog) {
            QCOMPARE(box(dialog, "txtMonatsbeitrag")->text(), QStringLiteral("12,35 €"));
            QCOMPARE(box(dialog, "txtBeiTod")->text(), QStringLiteral("1.234,57 €"));
            QCOMPARE(box(dialog, "txtUeberschussAblauf")->text(), QString());
            pressKey(box(dialog, "txtVersichertePerson"), Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        });
        click(Ctl<QPushButton>(&form, "cmdLeben"));
        // The form's own premium is shown formatted and not stored either.
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtBeitrag"))->text(), QStringLiteral("12,35 €"));
    });
    QCOMPARE(storedDetails(fx), before);
    // Compared as a number as well, independent of the text form in the snapshot. QCOMPARE allows
    // doubles a tiny relative difference, far smaller than the one between 12.3456 and 12.35.
    QCOMPARE(fx.value(QStringLiteral("SELECT Beitrag FROM tblVersicherungen")).toDouble(), 12.3456);
}

// Without the policy the details show nothing and store nothing: after a
// selection that found no policy the button still stands enabled, and a
// key that no row has finds nothing either.
void TestInsuranceDetails::nothingWrittenWithoutPolicy()
{
    InsuranceFixture fx;
    lifePolicy(fx, QStringLiteral("A Leben"), QStringLiteral("Beitrag, LEBENBeiTod, LEBENVersichertePerson"),
               QStringLiteral("12.3456, 1234.5678, 'Anna'"));
    lifePolicy(fx, QStringLiteral("B Leben"), QStringLiteral("Beitrag"), QStringLiteral("20"));
    const QStringList before = storedDetails(fx);
    // What the user meets is checked after trying to type and closing, so
    // that a dialog on the wrong policy gets the chance to store.
    auto emptyDialog = [&](QWidget& dialog) {
        // A failing QCOMPARE returns from the lambda at once. The texts and the enabled state are
        // therefore only collected here and compared after the dialog has closed.
        QStringList shown;
        for (const char* name : {"txtDefaultFeld", "txtVersichertePerson", "txtMonatsbeitrag", "txtBeiTod"})
            shown << box(dialog, name)->text();
        const bool open = box(dialog, "txtVersichertePerson")->isEnabled();
        typeInto(box(dialog, "txtVersichertePerson"), QStringLiteral("Fremd"));
        typeInto(box(dialog, "txtBeiTod"), QStringLiteral("1"));
        click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
        QVERIFY(!dialog.isVisible());
        // Four empty texts, one for each name in the loop above; the count has to follow that
        // list.
        QCOMPARE(shown, QStringList(4, QString()));
        QVERIFY(!open);
        QVERIFY(!dynamic_cast<frmLeben&>(dialog).OnPolicy());
    };
    fx.onForm(1, [&](QWidget& form) {
        QVERIFY(Ctl<QPushButton>(&form, "cmdLeben")->isEnabled());
        showPage(form, 0);
        // Both policies are life insurances, so choosing another kind leaves the form without a
        // record.
        chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboAuswahlVersichArt")),
                   QStringLiteral("Hausratversicherung"));
        QCOMPARE(Module(&form).datPando()->Recordset().RecordCount(), 0);
        QVERIFY(Ctl<QPushButton>(&form, "cmdLeben")->isEnabled());
        showPage(form, 1);
        fx.dialogs().handleForm(QStringLiteral("frmLeben"), emptyDialog);
        click(Ctl<QPushButton>(&form, "cmdLeben"));
    });
    QCOMPARE(storedDetails(fx), before);

    fx.dialogs().handleForm(QStringLiteral("frmLeben"), emptyDialog);
    // Here a key is given but matches no row, whereas the first round came from a form without a
    // record.
    Dialogs::ShowModal(new frmLeben(QVariant(qint64(987654))));
    // onForm makes this call for its own steps; this dialog is opened outside it.
    fx.dialogs().verifyDone();
    QCOMPARE(storedDetails(fx), before);
}

// The insured person takes 50 typed characters; amounts take no letters,
// an empty one becomes "0", "--" is refused and the old text comes back.
void TestInsuranceDetails::typedRules()
{
    InsuranceFixture fx;
    const qint64 policy = lifePolicy(fx, QStringLiteral("Leben"), QStringLiteral("LEBENBeiTod"), QStringLiteral("7"));
    const QString fifty(50, QLatin1Char('p'));
    fx.onForm(1, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmLeben"), [&](QWidget& dialog) {
            // Types 51 characters, of which the last must be dropped. The Backspace afterwards
            // shows that a full box can still be edited, and the 49 characters left are what the
            // query at the end counts.
            typeInto(box(dialog, "txtVersichertePerson"), fifty + QStringLiteral("q"));
            QCOMPARE(box(dialog, "txtVersichertePerson")->text(), fifty);
            pressKey(box(dialog, "txtVersichertePerson"), Qt::Key_Backspace);
            QCOMPARE(box(dialog, "txtVersichertePerson")->text().size(), 49);

            typeInto(box(dialog, "txtRueckkaufWert"), QStringLiteral("1x0"));
            QCOMPARE(box(dialog, "txtRueckkaufWert")->text(), QStringLiteral("10"));
            typeInto(box(dialog, "txtBeiTod"), QStringLiteral("--"));
            // The answer is queued before Tab, because leaving the box is what raises the message.
            fx.dialogs().answerMsgBox(Msg::OK);
            pressKey(box(dialog, "txtBeiTod"), Qt::Key_Tab);
            QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Ungültigen Währungswert eingegeben: --\r"
                                                                  "Geben Sie im Feld „Bei Tod“ einen Betrag ein, z.B. 12,50."));
            QCOMPARE(box(dialog, "txtBeiTod")->text(), QStringLiteral("7,00 €"));
            typeInto(box(dialog, "txtUeberschussTodesfall"), QString());
            pressKey(box(dialog, "txtUeberschussTodesfall"), Qt::Key_Tab);
            QCOMPARE(box(dialog, "txtUeberschussTodesfall")->text(), QStringLiteral("0,00 €"));
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
        });
        click(Ctl<QPushButton>(&form, "cmdLeben"));
    });
    // The 7 shows that the refused "--" never replaced the stored amount, and the 0 that the
    // emptied box was stored as zero and not as NULL, which would make the whole joined text NULL.
    QCOMPARE(fx.text(QStringLiteral("SELECT length(LEBENVersichertePerson) || ';' || LEBENRueckkaufWert || ';' || "
                                    "LEBENBeiTod || ';' || LEBENUeberschussTodesfall FROM tblVersicherungen "
                                    "WHERE VersichID = %1").arg(policy)),
             QStringLiteral("49;10;7;0"));
}

// A refused amount gets back the text it had before it was typed over,
// also when the focus has passed through another amount field while the
// message was up (Tab had already moved it there): nothing is stored empty.
void TestInsuranceDetails::refusedAmountKeepsOldTextWhileFocusMoves_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The two rows reach different refusals: "--" is no number at all, while the nines are a
    // number above the limit that the message names.
    QTest::newRow("no amount") << "--"
                               << "Ungültigen Währungswert eingegeben: --\rGeben Sie im Feld „Monatsbeitrag“ einen Betrag "
                                  "ein, z.B. 12,50.";
    QTest::newRow("too large") << "99999999999999999"
                               << "Der Betrag im Feld „Monatsbeitrag“ ist zu groß: das Feld fasst höchstens "
                                  "99.999.999.999,99 €.";
}

void TestInsuranceDetails::refusedAmountKeepsOldTextWhileFocusMoves()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    InsuranceFixture fx;
    const qint64 policy = lifePolicy(fx, QStringLiteral("Leben"), QStringLiteral("Beitrag, LEBENBeiAblauf"),
                                     QStringLiteral("325.36, 85545.1"));
    fx.onForm(1, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmLeben"), [&](QWidget& dialog) {
            QLineEdit* next = box(dialog, "txtBeiAblauf");
            // Wraps the backend in use at this moment, so the answer queued in fx.dialogs() is
            // still found through it.
            MeanwhileBackend backend(Dialogs::Backend(), [next] {
                // The events are sent straight to the field, so the test does not depend on the
                // window really having the focus. If the old text were kept in one place for all
                // amount fields, this FocusIn would replace the premium's 325,36 with the 85545,10
                // of the other field.
                QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
                QCoreApplication::sendEvent(next, &in);
                QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
                QCoreApplication::sendEvent(next, &out);
            });
            // SetBackend returns the backend it replaces, which is put back below before the local
            // one is destroyed. No QCOMPARE stands in between, since a failing one would return
            // and leave Dialogs with a dangling pointer.
            DialogBackend* script = Dialogs::SetBackend(&backend);
            typeInto(box(dialog, "txtMonatsbeitrag"), typed);
            fx.dialogs().answerMsgBox(Msg::OK);
            pressKey(box(dialog, "txtMonatsbeitrag"), Qt::Key_Tab);
            Dialogs::SetBackend(script);
            QCOMPARE(fx.dialogs().texts().last(), message);
            QCOMPARE(box(dialog, "txtMonatsbeitrag")->text(), QStringLiteral("325,36 €"));
            click(findControl<QPushButton>(&dialog, QStringLiteral("cmdExit")));
        });
        click(Ctl<QPushButton>(&form, "cmdLeben"));
    });
    // The dialog was closed with cmdExit after the refusal, so this shows that the restored text
    // was stored as the old amount, neither emptied nor taken from the other field.
    QCOMPARE(fx.value(QStringLiteral("SELECT Beitrag FROM tblVersicherungen WHERE VersichID = %1").arg(policy))
                 .toDouble(),
             325.36);
}
