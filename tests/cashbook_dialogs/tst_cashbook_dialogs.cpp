// The cash book's dialogs driven as a user would: planned transactions and
// their series dates, budgets and the budget check, the report formulas and
// templates, and booking a receipt of another module.

#include "ProgramDatabase.h"
#include "RunSuites.h"
#include "TestCase.h"
#include "TestFixture.h"
#include "UiDriver.h"

#include "modules/cashbook/CashbookRegistration.h"
#include "modules/cashbook/basKasse.h"
#include "modules/cashbook/basKasseReports.h"
#include "modules/cashbook/frmFreeBeleg.h"
#include "modules/cashbook/frmKasseBudget.h"
#include "modules/cashbook/frmKassePeriode.h"

#include "launch/FormOpeners.h"
#include "services/settings/basConstants.h"

#include "platform/db/Database.h"
#include "platform/settings/Settings.h"
#include "platform/report/ReportControl.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DTPicker.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Msg.h"

#include <sqlite3.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {

// Puts a fresh copy of the program's database at the fixture's path and runs the setup statements
// on it in the given order. Returns false when the copy fails, so callers wrap it in QVERIFY to
// stop before touching a missing file.
bool openDatabase(TestFixture& fx, const QStringList& setup = {})
{
    if (!CopyProgramDatabase(fx.dbPath()))
        return false;
    // The helpers below and the dialogs under test find the database through this global path. It
    // therefore has to be set before rows() is called or a Planned is built.
    basConstants::gsDBPath = fx.dbPath();
    db::Database d = db::OpenDatabase(fx.dbPath());
    for (const QString& sql : setup)
        d.Execute(sql);
    return true;
}

// Rows of an SQL statement as "a|b|c" lines.
QStringList rows(const QString& sql)
{
    // Opens the database by its path on every call, so the result is what is stored at that
    // moment. A query without rows gives an empty list, whereas COUNT(*) gives one line such as
    // "0".
    QStringList out;
    db::Recordset rs = db::OpenDatabase(basConstants::gsDBPath).OpenRecordset(sql, db::dbOpenSnapshot);
    while (!rs.IsEOF()) {
        QStringList cells;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QVariant v = rs.value(i);
            // A missing value becomes the word NULL, while an empty text becomes an empty cell, so
            // "a||b" and "a|NULL|b" tell the two apart. Dates are written as dd.MM.yyyy, for
            // example 31.01.2001. The check for a missing value comes first, because the later
            // branches ask for the value's type.
            cells << (!v.isValid() ? QStringLiteral("NULL")
                      : v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                         : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
        rs.MoveNext();
    }
    return out;
}

// The budget check looks at the current year, so its vouchers need dates that move along with it.
// The ISO form is the one the SQL statements insert. A day that does not exist in every year, such
// as 29 February, would give an empty text, so callers pass days that always exist.
QString thisYear(int month, int day)
{
    return QDate(QDate::currentDate().year(), month, day).toString(Qt::ISODate);
}

// A stand-in for the cash book's window the budget check marks.
class KasseStandIn : public Form {
public:
    // Starts with the plain caption, so a mark put in front of it by the check is visible as a
    // difference.
    KasseStandIn() { SetCaption(QStringLiteral("Haushaltsbuch")); }
};

} // namespace

// ---------------------------------------------------------------------------

class tst_KassePeriode : public TestCase {
    Q_OBJECT

    struct Planned {
        // The data control handed to the dialog, as the cash book would hand over its own list of
        // planned payments. It must outlive the call of Open, which gets its address.
        DataControl dat;
        explicit Planned()
        {
            // The path is read at construction, so a Planned may be declared only after
            // openDatabase has set it.
            dat.setDatabaseName(basConstants::gsDBPath);
            dat.setRecordSource(QStringLiteral("tblZahlungenGeplant"));
            dat.Refresh();
        }
    };

    // Fills the dialog as the user would and presses "Übernehmen".
    static void fill(QWidget& form, const QString& kind, const QString& account, const QString& type,
                     const QString& amount, const QDate& first, int rhythm, const QString& count)
    {
        // Fills the inputs and stops there. The callers click cmdAccept themselves, some of them
        // after looking at or changing the filled dialog.
        auto* f = static_cast<frmKassePeriode*>(&form);
        // The kind has to be switched before a type is chosen, because it decides which of the two
        // type lists is visible. A new dialog stands on expense, so that kind needs no click.
        if (kind == QLatin1String("Einnahme"))
            click(findControl<QRadioButton>(&form, QStringLiteral("optEinnahmeOderAusgabe_0")));
        // An empty account or type is left unchosen, which is how the refused cases get a dialog
        // with that input missing.
        if (!account.isEmpty())
            chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboPeriodischKonto")), account);
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtZahlenEmpfaenger")), QStringLiteral("Vermieter"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtZahlenBetreff")), QStringLiteral("Miete"));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtZahlenBetrag")), amount);
        if (!type.isEmpty())
            chooseItem(findControl<ComboBox>(&form, kind == QLatin1String("Einnahme")
                                                        ? QStringLiteral("cboPeriodischEinArt")
                                                        : QStringLiteral("cboPeriodischArt")),
                       type);
        // Set directly on the picker and not typed. The rhythm is the number at the end of the
        // option's name: 0 daily, 1 weekly, 2 monthly, 3 quarterly, 4 half-yearly and 5 yearly, as
        // the series below show.
        f->DTPicker1->setValue(first);
        click(findControl<QRadioButton>(&form, QStringLiteral("optRhythmus_%1").arg(rhythm)));
        // The count goes in as text, so that values which are no usable count, such as "2,5" or
        // "-1", can be entered too.
        typeInto(findControl<ComboBox>(&form, QStringLiteral("cboRhythmus")), count);
    }

private slots:
    void seriesDates_data()
    {
        // Each row gives the first date, the rhythm's number, the count as typed, and all dates
        // expected in the table. The dates are written as rows() prints them.
        QTest::addColumn<QDate>("first");
        QTest::addColumn<int>("rhythm");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("dates");
        // Every date is reckoned from the first one and not from the one before. From 31 January
        // the series meets 28 February and still returns to 31 March; stepping on from February
        // would give 28 March. April has 30 days, so it ends on the 30th.
        QTest::newRow("monthly from 31 January")
            << QDate(2001, 1, 31) << 2 << "4" << QStringList{"31.01.2001", "28.02.2001", "31.03.2001", "30.04.2001"};
        QTest::newRow("monthly into a leap February")
            << QDate(2004, 1, 31) << 2 << "2" << QStringList{"31.01.2004", "29.02.2004"};
        // 29 February falls back to the 28th in the three common years and returns in 2008, which
        // again needs the first date as the base. Five entries are the fewest that reach the next
        // leap year.
        QTest::newRow("yearly from 29 February")
            << QDate(2004, 2, 29) << 5 << "5"
            << QStringList{"29.02.2004", "28.02.2005", "28.02.2006", "28.02.2007", "29.02.2008"};
        // Six months after 31 August would be 31 February, so the second date is the 28th. The
        // third, twelve months on, is back on the 31st.
        QTest::newRow("half-yearly from 31 August")
            << QDate(2001, 8, 31) << 4 << "3" << QStringList{"31.08.2001", "28.02.2002", "31.08.2002"};
        // Crosses the end of the year and February in one step, then returns to the 30th in May.
        QTest::newRow("quarterly from 30 November")
            << QDate(2001, 11, 30) << 3 << "3" << QStringList{"30.11.2001", "28.02.2002", "30.05.2002"};
        QTest::newRow("weekly") << QDate(2001, 3, 1) << 1 << "3"
                                << QStringList{"01.03.2001", "08.03.2001", "15.03.2001"};
        QTest::newRow("daily over the new year")
            << QDate(2001, 12, 30) << 0 << "3" << QStringList{"30.12.2001", "31.12.2001", "01.01.2002"};
        // A count of 1 writes the first date alone, so the date of the last payment in the message
        // is the same as the first.
        QTest::newRow("once") << QDate(2001, 5, 15) << 2 << "1" << QStringList{"15.05.2001"};
    }

    void seriesDates()
    {
        QFETCH(QDate, first);
        QFETCH(int, rhythm);
        QFETCH(QString, count);
        QFETCH(QStringList, dates);
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        Planned planned;
        // Both answers are queued before Open is called. The handler works in the dialog, and its
        // click on cmdAccept raises the confirmation that the OK is meant for.
        fx.dialogs()
            .handleForm(QStringLiteral("frmKassePeriode"), [&](QWidget& form) {
                fill(form, QStringLiteral("Ausgabe"), QStringLiteral("Girokonto"), QStringLiteral("Miete/Wohnen"),
                     QStringLiteral("100"), first, rhythm, count);
                click(findControl<QPushButton>(&form, QStringLiteral("cmdAccept")));
            })
            .answerMsgBox(Msg::OK);
        frmKassePeriode::Open(&planned.dat);
        // Entry 0 of the recorded texts belongs to the dialog itself, so entry 1 is the
        // confirmation. It names the count as typed and the last date, so a wrong series end is
        // already visible before anything is written.
        QCOMPARE(fx.dialogs().texts().value(1),
                 QStringLiteral("Bitte bestätigen Sie: \rEs werden  %1 neue geplante Zahlungen angelegt.\r"
                                "Termin der letzten Zahlung: %2")
                     .arg(count, dates.last()));
        // Sorting by the key gives the rows in the order of writing, so the sequence is checked
        // along with the dates.
        QCOMPARE(rows(QStringLiteral("SELECT Zahlungstermin FROM tblZahlungenGeplant ORDER BY ZahlungID")), dates);
    }

    void signAndTypeFollowTheKind_data()
    {
        // The row text lists payee, subject, amount, account, voucher type, income type and
        // expense type. The same input of 100 becomes -100 with type 1 for an expense and 100 with
        // type 0 for an income. The type column of the other kind must stay NULL.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("row");
        QTest::newRow("expense") << "Ausgabe" << "Miete/Wohnen" << "Vermieter|Miete|-100|1|1|NULL|2";
        QTest::newRow("income") << "Einnahme" << "Mieteinnahmen" << "Vermieter|Miete|100|1|0|3|NULL";
    }

    void signAndTypeFollowTheKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, type);
        QFETCH(QString, row);
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        Planned planned;
        fx.dialogs()
            .handleForm(QStringLiteral("frmKassePeriode"), [&](QWidget& form) {
                fill(form, kind, QStringLiteral("Girokonto"), type, QStringLiteral("100"), QDate(2030, 1, 1), 2,
                     QStringLiteral("1"));
                // The dialog is checked before it is accepted, since the labels and lists have to
                // follow the kind as soon as it is switched.
                const bool income = kind == QLatin1String("Einnahme");
                QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblGelpanteArt"))->text(),
                         income ? QStringLiteral("Einnahmenart") : QStringLiteral("Ausgabenart"));
                // The two type lists take turns: exactly one is visible, depending on the kind.
                QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("cboPeriodischEinArt"))->isVisible(), income);
                QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("cboPeriodischArt"))->isVisible(), !income);
                // The payee's label is blue for an income and red for an expense.
                QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblZahlenEmpfaenger"))
                             ->palette().color(QPalette::WindowText),
                         income ? QColor(0, 0, 255) : QColor(255, 0, 0));
                click(findControl<QPushButton>(&form, QStringLiteral("cmdAccept")));
            })
            .answerMsgBox(Msg::OK);
        frmKassePeriode::Open(&planned.dat);
        QCOMPARE(rows(QStringLiteral("SELECT Empfaenger, Betreff, Betrag, KontoID, BelegTyp, EinnahmenartID, "
                                     "AusgabenartID FROM tblZahlungenGeplant")),
                 QStringList{row});
    }

    // Refused entries: nothing is written and the dialog stays for a correction.
    void refusedEntries_data()
    {
        // The last column is compared with the start of the message, so a row may give its first
        // sentence alone. incomeTypeOnly asks for a detour in the handler that leaves a type
        // chosen under the wrong kind.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("incomeTypeOnly");
        QTest::addColumn<QString>("message");
        QTest::newRow("no account") << "Ausgabe" << "" << "100" << "1" << false
                                    << "Bitte bestimmen Sie zuerst das Konto!";
        QTest::newRow("count 0") << "Ausgabe" << "Girokonto" << "100" << "0" << false
                                 << "Keinen gültigen Zahlungsrhythmus eingegeben.";
        // "2,5" is a number in German notation but no count of payments. It must be refused and
        // not cut down to 2.
        QTest::newRow("fractional count") << "Ausgabe" << "Girokonto" << "100" << "2,5" << false
                                          << "Keinen gültigen Zahlungsrhythmus eingegeben.";
        QTest::newRow("negative count") << "Ausgabe" << "Girokonto" << "100" << "-1" << false
                                                           << "Keinen gültigen Zahlungsrhythmus eingegeben.";
        QTest::newRow("expense with an income type only")
            << "Ausgabe" << "Girokonto" << "100" << "1" << true << "Keine gültige Ausgabeart eingegeben.";
        // The sign comes from the kind, so a typed minus is turned down with an explanation and
        // not taken as a hint that the payment is an expense.
        QTest::newRow("negative amount") << "Ausgabe" << "Girokonto" << "-100" << "1" << false
                                         << "Bitte geben Sie den Betrag ohne Minuszeichen ein: Einnahme oder "
                                            "Ausgabe bestimmt das Vorzeichen.";
    }

    void refusedEntries()
    {
        QFETCH(QString, kind);
        QFETCH(QString, account);
        QFETCH(QString, amount);
        QFETCH(QString, count);
        QFETCH(bool, incomeTypeOnly);
        QFETCH(QString, message);
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        Planned planned;
        fx.dialogs()
            .handleForm(QStringLiteral("frmKassePeriode"), [&](QWidget& form) {
                fill(form, kind, account, incomeTypeOnly ? QString() : QStringLiteral("Miete/Wohnen"), amount,
                     QDate(2030, 1, 1), 2, count);
                // Chooses a type under income and then goes back to expense. The income list still
                // holds its choice, but it is hidden now and must not count as the missing expense
                // type.
                if (incomeTypeOnly) {
                    click(findControl<QRadioButton>(&form, QStringLiteral("optEinnahmeOderAusgabe_0")));
                    chooseItem(findControl<ComboBox>(&form, QStringLiteral("cboPeriodischEinArt")),
                               QStringLiteral("Gehalt/Lohn"));
                    click(findControl<QRadioButton>(&form, QStringLiteral("optEinnahmeOderAusgabe_1")));
                }
                click(findControl<QPushButton>(&form, QStringLiteral("cmdAccept")));
                // The refusal leaves the dialog open. The handler then has to unload it itself, as
                // the accept that would otherwise close it was turned down.
                QVERIFY(form.isVisible());
                static_cast<frmKassePeriode&>(form).Unload();
            })
            .answerMsgBox(Msg::OK);
        frmKassePeriode::Open(&planned.dat);
        QVERIFY2(fx.dialogs().texts().value(1).startsWith(message), qPrintable(fx.dialogs().texts().value(1)));
        // Nothing may be written on refusal, not even the first row of a series.
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM tblZahlungenGeplant")), QStringList{"0"});
    }

    // A click on "Übernehmen" that arrives while the rows are being written
    // (the dialog yields before each) must not write the series again.
    void secondAcceptWhileWritingWritesNothing()
    {
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        Planned planned;
        fx.dialogs()
            .handleForm(QStringLiteral("frmKassePeriode"), [&](QWidget& form) {
                fill(form, QStringLiteral("Ausgabe"), QStringLiteral("Girokonto"), QStringLiteral("Miete/Wohnen"),
                     QStringLiteral("100"), QDate(2030, 1, 31), 2, QStringLiteral("3"));
                auto* accept = findControl<QPushButton>(&form, QStringLiteral("cmdAccept"));
                // The timer fires as soon as events are handled after the click below has started,
                // that is, in the middle of the running accept. It brings one real mouse click and
                // one direct click(), so both ways of pressing the button are covered. The button
                // is the timer's context object, so nothing is called if it is destroyed first.
                QTimer::singleShot(0, accept, [accept] {
                    QTest::mouseClick(accept, Qt::LeftButton);
                    accept->click();
                });
                // One OK is queued for the confirmation of this click. The two late clicks have no
                // answer of their own, because they must not get as far as asking.
                click(accept);
            })
            .answerMsgBox(Msg::OK);
        frmKassePeriode::Open(&planned.dat);
        // A series of three must stay at three rows; a second run of the accept would make it six.
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM tblZahlungenGeplant")), QStringList{"3"});
    }

    // A series the database refuses part-way is written not at all: the
    // dialog says so and keeps its input, and the same input then goes in
    // whole.
    void seriesRefusedPartWayWritesNone()
    {
        TestFixture fx;
        // The trigger lets two rows in and aborts the third, so the failure comes when part of the
        // series is already written.
        QVERIFY(openDatabase(fx, {QStringLiteral("CREATE TRIGGER refuseThird BEFORE INSERT ON tblZahlungenGeplant "
                                                 "WHEN (SELECT count(*) FROM tblZahlungenGeplant) >= 2 "
                                                 "BEGIN SELECT RAISE(ABORT, 'no room for a third row'); END")}));
        Planned planned;
        // The database's refusal is caught and logged inside the dialog. It has to be announced
        // here before it happens, so that the fixture accepts it.
        fx.expectSkippedError(3000, QStringLiteral("frmKassePeriode::InsertPlannedPayments"));
        fx.dialogs()
            .handleForm(QStringLiteral("frmKassePeriode"), [&](QWidget& form) {
                fill(form, QStringLiteral("Ausgabe"), QStringLiteral("Girokonto"), QStringLiteral("Miete/Wohnen"),
                     QStringLiteral("100"), QDate(2030, 1, 31), 2, QStringLiteral("3"));
                // This accept uses the first two boxes: the confirmation and the report of the
                // failure.
                click(findControl<QPushButton>(&form, QStringLiteral("cmdAccept")));
                QVERIFY(form.isVisible());
                // The count must be 0 and not 2, which shows that the two rows already written
                // were taken back together with the third.
                QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM tblZahlungenGeplant")), QStringList{"0"});
                QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtZahlenEmpfaenger"))->text(),
                         QStringLiteral("Vermieter"));
                // The box holds the amount in the form it took after typing 100, so the input is
                // the user's own and has not been reset.
                QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtZahlenBetrag"))->text(),
                         QStringLiteral("100,00 €"));
                QCOMPARE(findControl<ComboBox>(&form, QStringLiteral("cboRhythmus"))->Text(), QStringLiteral("3"));
                // With the trigger gone, the unchanged input is accepted on the second try. It
                // uses the third queued box, a new confirmation.
                db::OpenDatabase(basConstants::gsDBPath).Execute(QStringLiteral("DROP TRIGGER refuseThird"));
                click(findControl<QPushButton>(&form, QStringLiteral("cmdAccept")));
            })
            .answerMsgBox(Msg::OK)
            .answerMsgBox(Msg::OK)
            .answerMsgBox(Msg::OK);
        frmKassePeriode::Open(&planned.dat);
        // Text 0 is the dialog, 1 the confirmation and 2 the report of the failure. The report
        // names the size of the whole series, as no part of it was kept.
        QCOMPARE(fx.dialogs().texts().value(2),
                 QStringLiteral("Die geplanten Zahlungen konnten nicht angelegt werden:\rFehler der Datenbank.\r\r"
                                "Es wurde keine der 3 Zahlungen angelegt."));
        QCOMPARE(fx.dialogs().shown().value(2).icon, Msg::Exclamation);
        // The trigger's own wording must not reach the user; the message keeps to a general
        // sentence.
        QVERIFY(!fx.dialogs().texts().value(2).contains(QStringLiteral("no room")));
        // The second try starts from the first date again and writes all three rows, so nothing of
        // the failed attempt shows in the dates.
        QCOMPARE(rows(QStringLiteral("SELECT Zahlungstermin FROM tblZahlungenGeplant ORDER BY ZahlungID")),
                 (QStringList{"31.01.2030", "28.02.2030", "31.03.2030"}));
    }

    void cancelKeepsEverythingAndBackAsks()
    {
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        Planned planned;
        fx.dialogs()
            .handleForm(QStringLiteral("frmKassePeriode"), [&](QWidget& form) {
                // 12,5 times 12 payments makes the 150,00 € in the sum box, which shows that the
                // sum follows amount and count before anything is accepted.
                fill(form, QStringLiteral("Ausgabe"), QStringLiteral("Girokonto"), QStringLiteral("Miete/Wohnen"),
                     QStringLiteral("12,5"), QDate(2030, 1, 1), 2, QStringLiteral("12"));
                QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtSumme"))->text(), QStringLiteral("150,00 €"));
                // Takes the first two answers: Cancel on the confirmation, then OK on the notice
                // that nothing is created. The dialog stays open with its input.
                click(findControl<QPushButton>(&form, QStringLiteral("cmdAccept")));
                QVERIFY(form.isVisible());
                QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtZahlenEmpfaenger"))->text(),
                         QStringLiteral("Vermieter"));
                // Leaving asks for confirmation. This first press is answered with No and changes
                // nothing; the same button below is answered with Yes and closes the dialog.
                click(findControl<QPushButton>(&form, QStringLiteral("cmdExit_0")));
                QVERIFY(form.isVisible());
                click(findControl<QPushButton>(&form, QStringLiteral("cmdExit_0")));
            })
            .answerMsgBox(Msg::Cancel)
            .answerMsgBox(Msg::OK)
            .answerMsgBox(Msg::No)
            .answerMsgBox(Msg::Yes);
        frmKassePeriode::Open(&planned.dat);
        const QStringList texts = fx.dialogs().texts();
        // Text 0 is the dialog and 1 the cancelled confirmation, so the notice stands at 2 and the
        // first question about leaving at 3.
        QCOMPARE(texts.value(2), QStringLiteral("Es werden keine neuen geplanten Zahlungen angelegt"));
        QCOMPARE(texts.value(3), QStringLiteral("Wollen Sie wirklich abbrechen ?"));
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM tblZahlungenGeplant")), QStringList{"0"});
    }
};

// ---------------------------------------------------------------------------

class tst_Budgets : public TestCase {
    Q_OBJECT
private slots:
    // Which categories the check names, per account, type and year.
    void exceedance_data()
    {
        // setup holds the statements that openDatabase runs, and lines holds the categories the
        // message must name, in their order. An empty list means that no limit is exceeded.
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("lines");
        // A day in March lies well inside the year. The same day a year earlier supplies the
        // voucher that must not count.
        const QString cur = thisYear(3, 1);
        const QString last = QDate::fromString(cur, Qt::ISODate).addYears(-1).toString(Qt::ISODate);
        // The accounts have limits but there are no vouchers at all, so there is no sum to compare
        // and no line.
        QTest::newRow("nothing booked") << QStringList{"UPDATE tblKonten SET LimitBudget = 100"} << QStringList{};
        QTest::newRow("account over its limit this year")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 100 WHERE KontoID = 1",
                           QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, AusgabenartID) "
                                          "VALUES (1, -150, '%1', 1, 1)").arg(cur)}
            << QStringList{"- Überschreitung bei den Konten."};
        QTest::newRow("last year's expenses do not count")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 100 WHERE KontoID = 1",
                           QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, AusgabenartID) "
                                          "VALUES (1, -150, '%1', 1, 1)").arg(last)}
            << QStringList{};
        // Spending 100 against a limit of 100 is still within it. The comparison is strict, so the
        // limit has to be passed.
        QTest::newRow("exactly at the limit")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 100 WHERE KontoID = 1",
                           QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID) "
                                          "VALUES (1, -100, '%1', 1)").arg(cur)}
            << QStringList{};
        // 500 is spent, but on account 2, while the limit belongs to account 1. The sums are kept
        // per account.
        QTest::newRow("another account's vouchers")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 100 WHERE KontoID = 1",
                           QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID) "
                                          "VALUES (1, -500, '%1', 2)").arg(cur)}
            << QStringList{};
        QTest::newRow("no limit is never exceeded")
            << QStringList{QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, AusgabenartID) "
                                          "VALUES (1, -5000, '%1', 1, 1)").arg(cur)}
            << QStringList{};
        // Both type categories are exceeded at once: 1200 of income against 1000, and 2 x 30.25 =
        // 60.50 of expenses against 50. The two expenses lie on different accounts, so a type's
        // sum runs across accounts. The income line comes before the expense line.
        QTest::newRow("income type and expense type")
            << QStringList{"UPDATE tblEinnahmenart SET LimitBudget = 1000 WHERE EinnahmenartID = 1",
                           "UPDATE tblAusgabenart SET LimitBudget = 50 WHERE AusgabenartID = 1",
                           QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, "
                                          "EinnahmenartID) VALUES (0, 1200, '%1', 1, 1)").arg(cur),
                           QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, AusgabenartID) "
                                          "VALUES (1, -30.25, '%1', 1, 1), (1, -30.25, '%1', 2, 1)").arg(cur)}
            << QStringList{"- Überschreitung bei den Einnahmenarten.", "- Überschreitung bei den Ausgabenarten."};

        // Saves repeating the column list. The values are one or more groups of type, amount,
        // date, account and expense type, in that order.
        const auto expense = [](const QString& values) {
            return QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, AusgabenartID) VALUES ")
                   + values;
        };
        // Gives 1 January of next year. The digits in the format are plain text, and the year is
        // the one part that is filled in.
        const QString next = QDate::fromString(cur, Qt::ISODate).addYears(1).toString(QStringLiteral("yyyy-01-01"));
        // 33.33 + 33.33 + 33.34 is 100, so adding up the cents must not end a trace above the
        // limit and raise a false alarm.
        QTest::newRow("cents that add up to the limit exactly")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 100 WHERE KontoID = 1",
                           expense(QStringLiteral("(1, -33.33, '%1', 1, 1), (1, -33.33, '%1', 1, 1), "
                                                  "(1, -33.34, '%1', 1, 1)").arg(cur))}
            << QStringList{};
        // 99.99 + 0.02 = 100.01, which is the smallest excess in cents. The accounts differ, so it
        // shows when the type is added up across them.
        QTest::newRow("one cent over the limit")
            << QStringList{"UPDATE tblAusgabenart SET LimitBudget = 100 WHERE AusgabenartID = 2",
                           expense(QStringLiteral("(1, -99.99, '%1', 1, 2), (1, -0.02, '%1', 3, 2)").arg(cur))}
            << QStringList{"- Überschreitung bei den Ausgabenarten."};
        // 50 is stored as a whole number and 50.5 with a fraction. Together they meet the limit of
        // 100.5 exactly and must not exceed it.
        QTest::newRow("whole amounts and cents together")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 100.5 WHERE KontoID = 2",
                           expense(QStringLiteral("(1, -50, '%1', 2, 1), (1, -50.5, '%1', 2, 1)").arg(cur))}
            << QStringList{};
        // The sum goes over the limit by rounding only when added up in the
        // order of the vouchers' dates, as the budget dialog's list adds it up;
        // the vouchers are booked the other way round.
        QTest::newRow("over by rounding in date order")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 213.23 WHERE KontoID = 1",
                           expense(QStringLiteral("(1, -62.2, '%3', 1, 1), (1, -77.38, '%2', 1, 1), "
                                                  "(1, -73.65, '%1', 1, 1)")
                                       .arg(thisYear(1, 10), thisYear(2, 10), thisYear(3, 10)))}
            << QStringList{"- Überschreitung bei den Konten."};
        // The same three amounts and the same limit as in the row before, with the dates the other
        // way round. Added in date order they now run 62.2, 77.38, 73.65 and the rounded sum stays
        // at the limit. The pair fixes the order of adding, because any single fixed order of
        // amounts would fail one of the two.
        QTest::newRow("at the limit in date order")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 213.23 WHERE KontoID = 1",
                           expense(QStringLiteral("(1, -73.65, '%3', 1, 1), (1, -77.38, '%2', 1, 1), "
                                                  "(1, -62.2, '%1', 1, 1)")
                                       .arg(thisYear(1, 10), thisYear(2, 10), thisYear(3, 10)))}
            << QStringList{};
        // Account 1 has 60 on 1 January and 60 on 31 December, together 120 against 100, so both
        // edge days must count. Expense type 2 has 60 in June and 60 on the next 1 January. It
        // stays at 60 and is not named, as the later voucher falls outside the year.
        QTest::newRow("the year's first and last day count, the next year's first not")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 100 WHERE KontoID = 1",
                           "UPDATE tblAusgabenart SET LimitBudget = 100 WHERE AusgabenartID = 2",
                           expense(QStringLiteral("(1, -60, '%1', 1, 1), (1, -60, '%2', 1, 1), "
                                                  "(1, -60, '%3', 2, 2), (1, -60, '%4', 2, 2)")
                                       .arg(thisYear(1, 1), thisYear(12, 31), thisYear(6, 1), next))}
            << QStringList{"- Überschreitung bei den Konten."};
        // Type 1 has spent 500 against a limit of 0, which counts as no limit. Type 2 is over its
        // limit of 10 by one cent, so the line must come from type 2.
        QTest::newRow("a limit of 0 is none, beside an exceeded one")
            << QStringList{"UPDATE tblAusgabenart SET LimitBudget = 0 WHERE AusgabenartID = 1",
                           "UPDATE tblAusgabenart SET LimitBudget = 10 WHERE AusgabenartID = 2",
                           expense(QStringLiteral("(1, -500, '%1', 1, 1), (1, -10.01, '%1', 1, 2)").arg(cur))}
            << QStringList{"- Überschreitung bei den Ausgabenarten."};
        // The voucher is an income by its type but has a negative amount and an expense type. If
        // the check looked at the sign and not at the voucher type, it would find 500 over both
        // limits.
        QTest::newRow("incomes do not count for accounts and expense types")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 100 WHERE KontoID = 1",
                           "UPDATE tblAusgabenart SET LimitBudget = 100 WHERE AusgabenartID = 1",
                           QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, "
                                          "EinnahmenartID, AusgabenartID) VALUES (0, -500, '%1', 1, 1, 1)").arg(cur)}
            << QStringList{};
        // The first voucher has no type and counts as an expense, which puts account 1 at 150
        // against 100. Both vouchers name income type 1, but neither is an income, so that limit
        // is not touched.
        QTest::newRow("expenses do not count for income types; no type is an expense")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 100 WHERE KontoID = 1",
                           "UPDATE tblEinnahmenart SET LimitBudget = 100 WHERE EinnahmenartID = 1",
                           QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, "
                                          "EinnahmenartID) VALUES (NULL, -150, '%1', 1, 1), (2, -150, '%1', 2, 1)")
                               .arg(cur)}
            << QStringList{"- Überschreitung bei den Konten."};
        // A missing amount adds nothing. The other two vouchers would be over the limit, but one
        // names no account and the other a number that no account has, so there is no limit to
        // compare them with.
        QTest::newRow("vouchers without an amount or an entry")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 100",
                           expense(QStringLiteral("(1, NULL, '%1', 1, 1), (1, -150, '%1', NULL, 1), "
                                                  "(1, -150, '%1', 99, 1)").arg(cur))}
            << QStringList{};
        // The text in the amount column must neither stop the check nor spoil the sum. The 150 of
        // the other voucher still counts against the limit of 100.
        QTest::newRow("an amount that is not a number")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 100 WHERE KontoID = 1",
                           expense(QStringLiteral("(1, 'zehn', '%1', 1, 1), (1, -150, '%1', 1, 1)").arg(cur))}
            << QStringList{"- Überschreitung bei den Konten."};
        // A limit that is text cannot be passed by a number, so 150 spent gives no line.
        QTest::newRow("a limit that is not a number")
            << QStringList{"UPDATE tblKonten SET LimitBudget = 'viel' WHERE KontoID = 1",
                           expense(QStringLiteral("(1, -150, '%1', 1, 1)").arg(cur))}
            << QStringList{};
    }

    void exceedance()
    {
        QFETCH(QStringList, setup);
        QFETCH(QStringList, lines);
        TestFixture fx;
        QVERIFY(openDatabase(fx, setup));
        // Builds the whole message from the lines: the heading, the lines separated by \r, and one
        // more \r at the end. Without lines the message is empty, which is how the check reports
        // that nothing is exceeded.
        QString expected;
        if (!lines.isEmpty())
            expected = QStringLiteral("Es wurden Überschreitungen in folgenden Kategorien festgestellt: \r\r")
                       + lines.join(QLatin1Char('\r')) + QLatin1Char('\r');
        QCOMPARE(basKasse::BudgetExceedanceMessage(db::OpenDatabase(fx.dbPath())), expected);
    }

    // A file whose stored budget query says something else than the
    // program's own: the check follows the stored query.
    void exceedanceFollowsAChangedStoredQuery()
    {
        TestFixture fx;
        // The voucher of 150 stands against a limit of 100, so it is over the limit by the shipped
        // rule but not by the changed one below, which asks for more than twice the limit.
        const QString cur = thisYear(3, 1);
        QVERIFY(openDatabase(fx, {"UPDATE tblKonten SET LimitBudget = 100 WHERE KontoID = 1",
                                  QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, "
                                                 "AusgabenartID) VALUES (1, -150, '%1', 1, 1)").arg(cur)}));
        db::Database d = db::OpenDatabase(fx.dbPath());
        const QString over = QStringLiteral("Es wurden Überschreitungen in folgenden Kategorien festgestellt: \r\r"
                                            "- Überschreitung bei den Konten.\r");
        QCOMPARE(basKasse::BudgetExceedanceMessage(d), over);
        // The program's own queries: the check adds the year up itself.
        QCOMPARE(basKasse::BudgetCheckInOnePass(d), sqlite3_libversion_number() < 3043000);
        db::QueryDef q = d.QueryDefs(QStringLiteral("qryKontenBudgetSUM_CRITICAL"));
        // Kept for two uses: as the base of the changed text and as the proof that it really
        // changed. The replacement works on a copy, since replace() alters the string it is called
        // on.
        const QString shipped = q.SQL();
        // Only entries over twice their limit.
        q.setSQL(QString(shipped).replace(QStringLiteral("qryKontenBudgetSUM.Summe > qryKontenBudgetSUM.LimitBudget"),
                                          QStringLiteral("qryKontenBudgetSUM.Summe > 2 * qryKontenBudgetSUM.LimitBudget")));
        // If the stored query no longer contained the replaced phrase, replace() would leave the
        // text as it was and the checks below would prove nothing. This line catches that.
        QVERIFY(q.SQL() != shipped);
        // One changed query is enough to give up the quick way and ask the stored queries instead.
        QVERIFY(!basKasse::BudgetCheckInOnePass(d));
        // Twice the limit is 200 and 150 is below it, so the message is empty now. With the limit
        // lowered to 70, twice the limit is 140 and the same voucher is over again.
        QCOMPARE(basKasse::BudgetExceedanceMessage(d), QString());
        d.Execute(QStringLiteral("UPDATE tblKonten SET LimitBudget = 70 WHERE KontoID = 1"));
        QCOMPARE(basKasse::BudgetExceedanceMessage(d), over);
    }

    // Over many vouchers with cents, limits set to each entry's sum as the
    // budget dialog shows it and a cent either side: the check names the
    // categories whose stored queries list an exceeded entry, no more.
    void exceedanceAsTheStoredQueriesList()
    {
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        db::Database d = db::OpenDatabase(fx.dbPath());
        // The year is read once, so that all the dates generated below are laid around the same
        // year.
        const int year = QDate::currentDate().year();
        QStringList values;
        // A fixed start value makes the sequence of draws the same in each run, so a failing round
        // can be repeated.
        quint32 seed = 20261214;
        // A small linear congruential generator giving a number from 0 to n - 1. The
        // multiplication wraps at 32 bits, which is well defined for unsigned values. The lowest
        // eight bits are dropped because they repeat after short periods in such a generator.
        const auto draw = [&seed](quint32 n) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % n;
        };
        // Expenses stand in the list three times and so make up about half of the vouchers. NULL
        // and 2 bring in vouchers without a type and with an unknown one.
        const char* kinds[] = {"0", "1", "1", "1", "NULL", "2"};
        // Used for the account and for both type columns. NULL and 99 give vouchers that belong to
        // no entry and must stay out of the sums.
        const char* keys[] = {"1", "2", "3", "4", "NULL", "99"};
        for (int i = 0; i < 600; ++i) {
            // Dates from the last days of last year to the first of the next.
            const QDate day = QDate(year - 1, 12, 30).addDays(qint64(draw(369)));
            const QString kind = QString::fromLatin1(kinds[draw(6)]);
            // Amounts run from 0.00 to 199.99 in whole cents. Incomes are positive; all other
            // kinds are negative, including the vouchers without a type.
            const double amount = double(draw(20000)) / 100.0 * (kind == QLatin1String("0") ? 1 : -1);
            // The amount is written with a point and two decimals whatever the locale, as SQL
            // needs it.
            values << QStringLiteral("(%1, %2, '%3', %4, %5, %6)")
                          .arg(kind, QString::number(amount, 'f', 2), day.toString(Qt::ISODate),
                               QString::fromLatin1(keys[draw(6)]), QString::fromLatin1(keys[draw(6)]),
                               QString::fromLatin1(keys[draw(6)]));
        }
        // All 600 vouchers go in with a single statement.
        d.Execute(QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, EinnahmenartID, "
                                 "AusgabenartID) VALUES ")
                  + values.join(QLatin1Char(',')));
        // For each category: the table with the limits, its key, the query with the sums, the
        // query listing the exceeded entries, and the line in the message. The order of the three
        // is the order of the lines in the message, so it matters for the comparison.
        const struct { const char* table; const char* key; const char* sums; const char* critical; const char* line; }
            categories[] = {
                {"tblKonten", "KontoID", "qryKontenBudgetSUM", "qryKontenBudgetSUM_CRITICAL",
                 "- Überschreitung bei den Konten."},
                {"tblEinnahmenart", "EinnahmenartID", "qryEinnahmenartBudgetSUM", "qryEinnahmenartBudgetSUM_CRITICAL",
                 "- Überschreitung bei den Einnahmenarten."},
                {"tblAusgabenart", "AusgabenartID", "qryAusgabenartBudgetSUM", "qryAusgabenartBudgetSUM_CRITICAL",
                 "- Überschreitung bei den Ausgabenarten."}};
        // Counts per category the rounds in which it was exceeded. The check after the loop needs
        // it to show that both outcomes really occurred.
        int exceededRounds[3] = {};
        for (int round = 0; round < 24; ++round) {
            for (const auto& c : categories) {
                // Each entry's limit: its sum to the cent, a cent over or
                // none; in every other round also a cent under.
                db::Recordset rs = d.OpenRecordset(QStringLiteral("SELECT %1, ROUND(Summe, 2) FROM %2")
                                                       .arg(QString::fromLatin1(c.key), QString::fromLatin1(c.sums)),
                                                   db::dbOpenSnapshot);
                // The loop changes the limits in a table that the sums query reads. The recordset
                // is a snapshot, so the rows being walked through do not shift under it.
                for (; !rs.IsEOF(); rs.MoveNext()) {
                    // Even rounds draw from the first three choices and odd rounds from all four.
                    // A sum of 120.50 thus gets the limit 120.50, 120.51, 0 (none), or in odd
                    // rounds also 120.49, which is exceeded by a cent.
                    const QString cents =
                        QStringList{"+ 0", "+ 0.01", "* 0", "- 0.01"}.value(int(draw(round % 2 ? 4 : 3)));
                    // The addition or multiplication is left in the SQL text, so the database
                    // computes the limit from the sum rounded to the cent.
                    d.Execute(QStringLiteral("UPDATE %1 SET LimitBudget = %2 %3 WHERE %4 = %5")
                                  .arg(QString::fromLatin1(c.table), QString::number(rs.value(1).toDouble(), 'f', 2),
                                       cents, QString::fromLatin1(c.key), rs.value(0).toString()));
                }
            }
            // The expected message is put together from the stored queries alone: a category gets
            // its line when its query returns at least one row. The check is thereby compared with
            // the queries and not with a second calculation made here.
            QString expected;
            for (int i = 0; i < 3; ++i) {
                const auto& c = categories[i];
                if (d.OpenRecordset(QString::fromLatin1(c.critical), db::dbOpenSnapshot).IsEOF())
                    continue;
                ++exceededRounds[i];
                // The heading is added with the first exceeded category, so a round without any
                // keeps the message empty.
                if (expected.isEmpty())
                    expected = QStringLiteral("Es wurden Überschreitungen in folgenden Kategorien festgestellt: \r\r");
                expected += QString::fromUtf8(c.line) + QLatin1Char('\r');
            }
            QCOMPARE(basKasse::BudgetExceedanceMessage(d), expected);
        }
        // Each category was found exceeded in some rounds and not in others.
        for (int n : exceededRounds)
            QVERIFY2(n > 0 && n < 24, qPrintable(QString::number(n)));
    }

    // The check opens the budget dialog once per opening of the cash book.
    void checkOpensTheDialogOnce()
    {
        TestFixture fx;
        // Expense type 1 has spent 20 against a limit of 10, while no account has a limit set
        // here. The dialog therefore has something to show in one category and nothing in the
        // other.
        QVERIFY(openDatabase(fx, {"UPDATE tblAusgabenart SET LimitBudget = 10 WHERE AusgabenartID = 1",
                                  QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, "
                                                 "AusgabenartID) VALUES (1, -20, '%1', 1, 1)")
                                      .arg(thisYear(1, 2))}));
        KasseStandIn kasse;
        fx.dialogs()
            .handleForm(QStringLiteral("frmKasseBudget"), [&](QWidget& form) {
                // Opened by the check, the dialog already shows the exceeded entries alone. It
                // starts with the accounts, so its list is empty until the expense types are
                // chosen.
                QVERIFY(findControl<QCheckBox>(&form, QStringLiteral("chkCritial"))->isChecked());
                auto* grid = findControl<DBGrid>(&form, QStringLiteral("dbgrdBudget"));
                QCOMPARE(grid->model()->rowCount(), 0);   // accounts: none exceeded
                click(findControl<QRadioButton>(&form, QStringLiteral("optBudgetKontoEinArtAusgArt_2")));
                QCOMPARE(grid->model()->rowCount(), 1);
                click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
            })
            .answerMsgBox(Msg::OK);
        basKasse::CheckBudgets(kasse, nullptr);
        // The three dots in front are the mark for an exceeded limit.
        QCOMPARE(kasse.Caption(), QStringLiteral("...Haushaltsbuch"));
        QCOMPARE(fx.dialogs().shown().value(1).text,
                 QStringLiteral("Es wurden Überschreitungen in folgenden Kategorien festgestellt: \r\r"
                                "- Überschreitung bei den Ausgabenarten.\r"));
        QCOMPARE(fx.dialogs().shown().value(1).icon, Msg::Exclamation);
        // No answers are queued for this call, so a second dialog or message would have nothing to
        // answer it. The count of 2 stands for the dialog and the message of the first call.
        basKasse::CheckBudgets(kasse, nullptr);   // the next activation: nothing more
        QCOMPARE(fx.dialogs().shown().size(), 2);
    }

    // Without an exceedance the all-clear comes once, not at every activation.
    void allClearOnce()
    {
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        KasseStandIn kasse;
        // One answer for two calls: the second call must stay silent. Exactly one text is
        // recorded, so the budget dialog was not opened either.
        fx.dialogs().answerMsgBox(Msg::OK);
        basKasse::CheckBudgets(kasse, nullptr);
        basKasse::CheckBudgets(kasse, nullptr);
        QCOMPARE(fx.dialogs().texts(),
                 QStringList{"Es wurde keine Überschreitung der Budgets und Limits festgestellt."});
        // Without an exceeded limit the caption keeps its text, free of the leading dots.
        QCOMPARE(kasse.Caption(), QStringLiteral("Haushaltsbuch"));
    }

    void changeLimit_data()
    {
        // An empty message means that the new limit is accepted. Otherwise the stored value has to
        // stay at the 80 set before the dialog opens.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // The point separates thousands and the comma the decimals, so 1.500,00 € is stored as
        // 1500 and not as 1.5.
        QTest::newRow("currency text") << "1.500,00 €" << "" << "1500";
        QTest::newRow("plain number") << "250" << "" << "250";
        QTest::newRow("decimal comma") << "0,50" << "" << "0.5";
        QTest::newRow("zero") << "0" << "Die Eingabe eines Limits / Budgets von ' 0 ' ist nicht möglich." << "80";
        // An empty box is read as 0 and refused with the same words as a typed zero, so a limit
        // cannot be removed by clearing the box.
        QTest::newRow("empty") << "" << "Die Eingabe eines Limits / Budgets von ' 0 ' ist nicht möglich." << "80";
        QTest::newRow("negative") << "-5" << "Bitte geben Sie das Limit / Budget als positiven Betrag ein."
                                  << "80";
    }

    // Typed as the user types (the box drops the euro sign's key, so the
    // currency text is put in as the box itself shows it).
    void changeLimit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        TestFixture fx;
        // Every account gets the same 80, so that a change reaching more than the selected row
        // shows up below.
        QVERIFY(openDatabase(fx, {"UPDATE tblKonten SET LimitBudget = 80"}));
        fx.dialogs().handleForm(QStringLiteral("frmKasseBudget"), [&](QWidget& form) {
            auto* box = findControl<QLineEdit>(&form, QStringLiteral("txtLimitBudget"));
            QCOMPARE(box->text(), QStringLiteral("80,00 €"));   // the first row, Bargeld
            if (typed.contains(QStringLiteral("€"))) {
                // setText() does not move the focus, so the box is given it first, as it would
                // have it while the user types.
                box->setFocus();
                box->setText(typed);
            } else {
                typeInto(box, typed);
                // The box is entered through typeInto like in the other cases and then emptied, so
                // the old 80,00 € is certainly gone.
                if (typed.isEmpty())
                    box->clear();
            }
            click(findControl<QPushButton>(&form, QStringLiteral("cmdChangeLimit")));
            click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
        });
        // The OK is queued only for rows that expect a message. An unexpected message in an
        // accepted case would find no answer.
        if (!message.isEmpty())
            fx.dialogs().answerMsgBox(Msg::OK);
        frmKasseBudget::Open(QString());
        if (!message.isEmpty())
            QCOMPARE(fx.dialogs().texts().value(1), message);
        QCOMPARE(rows(QStringLiteral("SELECT LimitBudget FROM tblKonten WHERE Konto = 'Bargeld'")),
                 QStringList{stored});
        // The second account must still have 80, as the change applies to the row on which the
        // dialog stood.
        QCOMPARE(rows(QStringLiteral("SELECT LimitBudget FROM tblKonten WHERE Konto = 'Girokonto'")),
                 QStringList{"80"});
    }

    // The limit goes to the entry of the row the user clicked, in the
    // category chosen.
    void changeLimitOfTheClickedExpenseType()
    {
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        fx.dialogs().handleForm(QStringLiteral("frmKasseBudget"), [&](QWidget& form) {
            // Switches the category before the row is looked up, since the grid is filled anew
            // with the expense types.
            click(findControl<QRadioButton>(&form, QStringLiteral("optBudgetKontoEinArtAusgArt_2")));
            auto* grid = findControl<DBGrid>(&form, QStringLiteral("dbgrdBudget"));
            QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ausgabenart"));
            // The row is searched by name, so the order of the list may change. It stays at -1 if
            // the name is missing, and the check below stops before clicking on a row that does
            // not exist.
            int row = -1;
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                if (grid->model()->index(r, 0).data().toString() == QLatin1String("Kleidung"))
                    row = r;
            }
            QVERIFY(row >= 0);
            clickCell(grid, row, 0);
            // 75,5 in German notation has to arrive in the table as 75.5.
            typeInto(findControl<QLineEdit>(&form, QStringLiteral("txtLimitBudget")), QStringLiteral("75,5"));
            click(findControl<QPushButton>(&form, QStringLiteral("cmdChangeLimit")));
            click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
        });
        frmKasseBudget::Open(QString());
        // Listing every expense type that has a limit shows two things at once: the clicked one
        // got it and no other did.
        QCOMPARE(rows(QStringLiteral("SELECT Ausgabenart, LimitBudget FROM tblAusgabenart WHERE LimitBudget IS NOT NULL")),
                 QStringList{"Kleidung|75.5"});
        // The accounts are the category the dialog opens with, so a change written to the wrong
        // table would appear here.
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM tblKonten WHERE LimitBudget IS NOT NULL")), QStringList{"0"});
    }

    void totalsAndDetails()
    {
        TestFixture fx;
        // Four accounts at 250 each make a total limit of 1000. The two expenses, 100.10 and
        // 149.90, make 250.00, which is 25% of it.
        QVERIFY(openDatabase(fx, {"UPDATE tblKonten SET LimitBudget = 250 WHERE KontoID IN (1, 2, 3, 4)",
                                  QStringLiteral("INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID) VALUES "
                                                 "(1, -100.10, '%1', 1), (1, -149.90, '%1', 2)")
                                      .arg(thisYear(2, 3))}));
        fx.dialogs().handleForm(QStringLiteral("frmKasseBudget"), [&](QWidget& form) {
            QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtTotalLimit"))->text(),
                     QStringLiteral("1.000,00 €"));
            QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtTotalSumme"))->text(),
                     QStringLiteral("250,00 €"));
            QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtTotalPercent"))->text(),
                     QStringLiteral("25,00%"));
            auto* grid = findControl<DBGrid>(&form, QStringLiteral("dbgrdBudget"));
            // The details list the vouchers, of which there are two, and the entries without
            // vouchers drop out. The totals belong to the summary and are hidden meanwhile.
            click(findControl<QCheckBox>(&form, QStringLiteral("chkShowDetails")));
            QCOMPARE(grid->model()->rowCount(), 2);
            QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Betrag"));
            QVERIFY(findControl<QLineEdit>(&form, QStringLiteral("txtTotalSumme"))->isHidden());
            // The second click returns to the summary with one row per account, including the two
            // that have spent nothing.
            click(findControl<QCheckBox>(&form, QStringLiteral("chkShowDetails")));
            QCOMPARE(grid->model()->rowCount(), 4);
            QVERIFY(!findControl<QLineEdit>(&form, QStringLiteral("txtTotalSumme"))->isHidden());
            // The setting switch is stored at once.
            click(findControl<QCheckBox>(&form, QStringLiteral("chkBudgetsPruefen")));
            // Read while the dialog is still open, so the setting cannot have waited for the
            // dialog to close.
            QVERIFY(basKasse::BudgetCheckSwitchedOn());
            click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
        });
        frmKasseBudget::Open(QString());
    }
};

// ---------------------------------------------------------------------------

class tst_KasseReports : public TestCase {
    Q_OBJECT

    static void copyTemplates(TestFixture& fx)
    {
        // Copies the shipped report templates into the fixture's program folder, where
        // TemplatePath looks for them. QFile::copy creates no folders, so the rpt folder has to
        // exist already.
        const QDir source(QStringLiteral(VELUNDA_SOURCE_DIR "/data/rpt"));
        for (const QString& name : source.entryList({QStringLiteral("*.rpt")}, QDir::Files))
            QFile::copy(source.filePath(name), fx.programFolder() + QStringLiteral("/rpt/") + name);
    }

private slots:
    void formulas_data()
    {
        // The account index is the position in the page's list: 0 stands for all accounts and -1
        // for no choice. Both leave the account out of the formula, whatever text comes with them.
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("accountIndex");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<QString>("formula");
        // Shared by the lists that read the voucher query. The range includes both of its end
        // days.
        const QString range = QStringLiteral("{qryBeleg_RPT.Belegdatum} >= Date (2001,1,1) AND "
                                             "{qryBeleg_RPT.Belegdatum} <= Date (2001,12,31)");
        QTest::newRow("list 0, all") << 0 << 0 << "<Alle>" << false << "";
        QTest::newRow("list 0, nothing chosen") << 0 << -1 << "" << false << "";
        // Without an account there is no leading AND; the date condition stands alone.
        QTest::newRow("list 0, dates alone") << 0 << 0 << "<Alle>" << true << range;
        // The index is 2 here and 1 in the other rows with an account. The formula uses the name,
        // so the position makes no difference once it is above 0.
        QTest::newRow("list 3, account") << 3 << 2 << "Bar" << false << "{qryBeleg_RPT.Konto}='Bar'";
        QTest::newRow("list 4, planned, account")
            << 4 << 1 << "Bar" << false << "{qryZahlungenGeplantNachTerminRPT.Konto}='Bar'";
        // The table in the formula depends on the list, since each template reads its own query. A
        // chart gets the grouped query and a planned list the one for planned payments.
        QTest::newRow("list 6, chart, account") << 6 << 1 << "Bar" << false << "{qryBeleg_RPT_CHART_GROUPED.Konto}='Bar'";
        // Lists 7 and 8 share a query with the general list and differ by voucher type: 1 for
        // expenses, 0 for incomes. That condition is present even when nothing else is chosen, and
        // it comes first.
        QTest::newRow("list 7 alone") << 7 << 0 << "<Alle>" << false << "{qryBeleg_RPT.BelegTyp} = 1";
        QTest::newRow("list 7, account, dates")
            << 7 << 1 << "Bar" << true << "{qryBeleg_RPT.BelegTyp} = 1 AND {qryBeleg_RPT.Konto}='Bar' AND " + range;
        QTest::newRow("list 8, account") << 8 << 1 << "Bar" << false
                                         << "{qryBeleg_RPT.BelegTyp} = 0 AND {qryBeleg_RPT.Konto}='Bar'";
        QTest::newRow("list 9, account") << 9 << 1 << "Bar" << false << "{qryZahlungenGeplant_ART_RPT.Konto}='Bar'";
        // The apostrophe would end the quoted name early, so it is doubled: O'Neil becomes
        // O''Neil. The ampersand and the umlaut pass through unchanged.
        QTest::newRow("apostrophe in the name")
            << 0 << 1 << "O'Neil & Söhne" << false << "{qryBeleg_RPT.Konto}='O''Neil & Söhne'";
        QTest::newRow("planned list, dates on its own table")
            << 5 << 0 << "<Alle>" << true
            << "{qryZahlungenGeplantNachTerminRPT.Belegdatum} >= Date (2001,1,1) AND "
               "{qryZahlungenGeplantNachTerminRPT.Belegdatum} <= Date (2001,12,31)";
    }

    void formulas()
    {
        QFETCH(int, list);
        QFETCH(int, accountIndex);
        QFETCH(QString, account);
        QFETCH(bool, dates);
        QFETCH(QString, formula);
        // Both dates are given or neither is. The empty optional stands for a box without a date.
        const std::optional<QDate> from = dates ? std::optional(QDate(2001, 1, 1)) : std::nullopt;
        const std::optional<QDate> to = dates ? std::optional(QDate(2001, 12, 31)) : std::nullopt;
        QCOMPARE(basKasseReports::SelectionFormula(list, accountIndex, account, from, to), formula);
    }

    // Every template reads only fields its query delivers.
    void everyTemplateRuns()
    {
        TestFixture fx;
        // One voucher and one planned payment, both on account 1 and dated in 2001. Whatever query
        // a template uses, it has a row that the formula below lets through.
        QVERIFY(openDatabase(fx, {"INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, AusgabenartID) "
                                  "VALUES (1, -10, '2001-03-04', 1, 1)",
                                  "INSERT INTO tblZahlungenGeplant (Empfaenger, Betrag, Zahlungstermin, KontoID, "
                                  "BelegTyp, AusgabenartID) VALUES ('Bank', -5, '2001-04-01', 1, 1, 1)"}));
        copyTemplates(fx);
        // The loop covers every list by its number, so a list added to the table is included
        // without a change here. A new control in each round keeps settings of the previous list
        // from carrying over.
        for (int i = 0; i < basKasseReports::kReportCount; ++i) {
            report::ReportControl rep;
            rep.setDataFiles(0, fx.dbPath());
            rep.setReportFileName(ReportLaunch::TemplatePath(fx.programFolder(),
                                                             QString::fromLatin1(basKasseReports::ReportOf(i).templateFile)));
            // Account and dates are both set, so the fields named in the formula are put to the
            // proof as well as those in the template.
            rep.setSelectionFormula(basKasseReports::SelectionFormula(i, 1, QStringLiteral("Girokonto"),
                                                                      QDate(2001, 1, 1), QDate(2001, 12, 31)));
            // A field that the query does not deliver surfaces as an AppError. It is caught here
            // in order to name the number of the list, which the bare error would not tell.
            try {
                const report::ReportDocument doc = rep.Prepare();
                Q_UNUSED(doc);
            } catch (const AppError& e) {
                QFAIL(qPrintable(QStringLiteral("%1: %2").arg(i).arg(e.description())));
            }
        }
    }

    // The list on an account whose name holds an apostrophe, written to a
    // file through the page's command and read back.
    void accountWithApostropheToFile()
    {
        TestFixture fx;
        // Of the three vouchers one fits. "Anderswo" lies in the date range but on another
        // account, and "Zu spät" is on the right account but dated one day after the range. Each
        // filter therefore has something to keep out.
        QVERIFY(openDatabase(fx, {"INSERT INTO tblKonten (KontoID, Konto) VALUES (7, 'O''Neil')",
                                  "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, Betreff) VALUES "
                                  "(1, -12.5, '2001-03-04', 7, 'Beim Iren'), (1, -99, '2001-03-05', 1, 'Anderswo'),"
                                  "(0, 40, '2002-01-01', 7, 'Zu spät')"}));
        copyTemplates(fx);
        // Stored before the preview is started, as no answer is queued for a box that might come
        // up first.
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                              QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
        report::ReportControl rep;
        rep.setDataFiles(0, fx.dbPath());
        const QString out = fx.programFolder() + QStringLiteral("/liste.txt");
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::TextFormat);
        rep.setPrintFileName(out);
        // Plain boxes take the place of the two on the report page. PrintPreview gets their
        // addresses, because it writes the exchanged dates back into them.
        QLineEdit from, to;
        from.setText(QStringLiteral("31.12.2001"));   // given backwards: exchanged
        to.setText(QStringLiteral("1.1.01"));
        // List 0 with the account at position 2, given by name. A return value of 0 means that the
        // report ran.
        const int error = basKasseReports::PrintPreview(rep, fx.programFolder(),
                                                        {0, 2, QStringLiteral("O'Neil"), &from, &to});
        QCOMPARE(error, 0);
        // The texts change places as they were typed: "1.1.01" stays short and is not rewritten to
        // four digits. The formula below shows that it was read as the year 2001.
        QCOMPARE(from.text(), QStringLiteral("1.1.01"));
        QCOMPARE(to.text(), QStringLiteral("31.12.2001"));
        // The name keeps its single apostrophe in the database and on the page. It is doubled in
        // the formula alone.
        QCOMPARE(rep.SelectionFormula(),
                 QStringLiteral("{qryBeleg_RPT.Konto}='O''Neil' AND {qryBeleg_RPT.Belegdatum} >= Date (2001,1,1) "
                                "AND {qryBeleg_RPT.Belegdatum} <= Date (2001,12,31)"));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Reading the file back shows that the doubled apostrophe also finds the account when the
        // formula is applied, and not just that the text looks right.
        QVERIFY2(text.contains(QStringLiteral("Beim Iren")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Anderswo")));
        QVERIFY(!text.contains(QStringLiteral("Zu spät")));
    }

    // The lists by expense type and by income type hold only their kind,
    // although their formula names no kind.
    void typeListsHoldTheirKindOnly_data()
    {
        // shown must appear in the written list and left must not. The two rows use the same
        // vouchers with the roles exchanged.
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("left");
        QTest::newRow("expense types") << 1 << "Wocheneinkauf" << "Lohn März";
        QTest::newRow("income types") << 2 << "Lohn März" << "Wocheneinkauf";
    }

    void typeListsHoldTheirKindOnly()
    {
        QFETCH(int, list);
        QFETCH(QString, shown);
        QFETCH(QString, left);
        TestFixture fx;
        // Both vouchers are on account 1 and dated March 2001, so the account and date conditions
        // let both through. What separates them has to come from the list itself.
        QVERIFY(openDatabase(fx, {"INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, AusgabenartID, "
                                  "Betreff) VALUES (1, -80, '2001-03-04', 1, 1, 'Wocheneinkauf')",
                                  "INSERT INTO tblBeleg (BelegTyp, Betrag, Belegdatum, KontoID, EinnahmenartID, "
                                  "Betreff) VALUES (0, 2500, '2001-03-31', 1, 1, 'Lohn März')"}));
        copyTemplates(fx);
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                              QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
        report::ReportControl rep;
        rep.setDataFiles(0, fx.dbPath());
        const QString out = fx.programFolder() + QStringLiteral("/liste.txt");
        rep.setDestination(report::ReportControl::ToFile);
        rep.setPrintFileType(report::ReportControl::TextFormat);
        rep.setPrintFileName(out);
        QLineEdit from, to;
        // The dates are in the right order here, so the boxes are not exchanged and the range
        // covers both vouchers.
        from.setText(QStringLiteral("1.1.2001"));
        to.setText(QStringLiteral("31.12.2001"));
        QCOMPARE(basKasseReports::PrintPreview(rep, fx.programFolder(),
                                               {list, 1, QStringLiteral("Girokonto"), &from, &to}),
                 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The presence of the wanted voucher is checked first, because an empty file would meet
        // the second condition as well.
        QVERIFY2(text.contains(shown), qPrintable(text));
        QVERIFY(!text.contains(left));
    }

    void dateCheck_data()
    {
        // One row leaves a box empty and the other names a day and month that do not exist. Both
        // get the same message, so one expectation serves the two.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("only the end") << "" << "31.12.2001";
        QTest::newRow("no date") << "1.1.2001" << "32.13.2001";
    }

    void dateCheck()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        copyTemplates(fx);
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("InternalKeys"),
                              QStringLiteral("DoNotShowPrintHintHint"), QStringLiteral("1"));
        fx.dialogs().answerMsgBox(Msg::OK);
        report::ReportControl rep;
        rep.setDataFiles(0, fx.dbPath());
        // The boxes are filled with the texts under test. The printed message is the only box
        // expected, for which one OK is queued above.
        QLineEdit boxFrom, boxTo;
        boxFrom.setText(from);
        boxTo.setText(to);
        // -1 tells the caller that no report was run.
        QCOMPARE(basKasseReports::PrintPreview(rep, fx.programFolder(), {0, 0, QString(), &boxFrom, &boxTo}), -1);
        QCOMPARE(fx.dialogs().texts(), QStringList{"Mindestens ein Datumswert ist leer oder ungültig."});
        // The template name is still empty, so the dates are checked before anything is set up on
        // the report control.
        QCOMPARE(rep.ReportFileName(), QString());
    }
};

// ---------------------------------------------------------------------------

class tst_FreeBeleg : public TestCase {
    Q_OBJECT

    static basVelunda::ReceiptRequest handOver(const QString& amount, qint32 typeKey, qint32 accountKey)
    {
        // Builds the receipt another module would pass on. Amount and date are texts in German
        // notation, which the dialog has to read itself. The named members must stay in the order
        // in which the struct declares them, as the language requires for this form of
        // initialisation.
        return {.to = QStringLiteral("Hotel Post"),
                .subject = QStringLiteral("Übernachtung Köln"),
                .amount = amount,
                .date = QStringLiteral("14.03.2004"),
                .notes = QStringLiteral("mit Frühstück"),
                .expenseTypeID = typeKey,
                .accountID = accountKey};
    }

private slots:
    void bookingWritesTheVoucher_data()
    {
        // The row follows the column order of the SELECT at the end of the test: amount, voucher
        // type, income type, expense type, date and so on. An empty place between two bars is an
        // empty text and not NULL, so the unused number and place of storage are stored as empty.
        QTest::addColumn<bool>("asIncome");
        QTest::addColumn<QString>("row");
        QTest::newRow("expense") << false
                                 << "-12.5|1|NULL|10|14.03.2004||Übernachtung Köln|mit Frühstück|Ordner 3||Hotel Post|1";
        QTest::newRow("switched to income")
            << true << "12.5|0|5|NULL|14.03.2004||Übernachtung Köln|mit Frühstück|Ordner 3||Hotel Post|1";
    }

    void bookingWritesTheVoucher()
    {
        QFETCH(bool, asIncome);
        QFETCH(QString, row);
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        // 10 is the key of the expense type and 1 that of the account. The dialog must turn them
        // into the names "Übernachtung" and "Girokonto".
        const basVelunda::ReceiptRequest receipt = handOver(QStringLiteral("12,5"), 10, 1);
        fx.dialogs().handleForm(QStringLiteral("frmFreeBeleg"), [&](QWidget& form) {
            auto& f = static_cast<frmFreeBeleg&>(form);
            // A receipt handed over starts as an expense. The checks up to the focus compare what
            // the dialog made of the request before anything is typed.
            QCOMPARE(f.Caption(), QStringLiteral("Neue Ausgabe erfassen"));
            QCOMPARE(f.txtBetrag->text(), QStringLiteral("12,50 €"));
            QCOMPARE(f.cboAusgabenart->Text(), QStringLiteral("Übernachtung"));
            QCOMPARE(f.cboAuswahlKonten->Text(), QStringLiteral("Girokonto"));
            QCOMPARE(f.DTPicker1->Value().toDate(), QDate(2004, 3, 14));
            QCOMPARE(f.lblVonAn->text(), QStringLiteral("Empfänger"));
            // The cursor has to stand in the name box when the dialog opens, so that typing can
            // begin at once.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.txtVonAn));
            typeInto(f.txtOrdnerArchiv, QStringLiteral("Ordner 3"));
            if (asIncome) {
                // Switching the kind changes the label from payee to payer. The receipt brought an
                // expense type only, so an income type must be chosen before booking. The stored
                // row then has income type 5 and NULL for the expense type that was handed over.
                click(findControl<QRadioButton>(&form, QStringLiteral("optEinnahmeOderAusgabe_0")));
                QCOMPARE(f.lblVonAn->text(), QStringLiteral("Einzahler"));
                chooseItem(f.cboEinnahmeart, QStringLiteral("Erstattungen"));
            }
            click(f.cmdBuchen);
        });
        // Returns true because the voucher was written. The refused cases below expect false from
        // the same call.
        QVERIFY(frmFreeBeleg::Book(receipt));
        QCOMPARE(rows(QStringLiteral("SELECT Betrag, BelegTyp, EinnahmenartID, AusgabenartID, Belegdatum, "
                                     "BelegNummer, Betreff, Notizen, OrdnerArchiv, Verwahrungsort, VonAn, KontoID "
                                     "FROM tblBeleg")),
                 QStringList{row});
    }

    // Refused bookings: a message, no voucher, every input kept.
    void refused_data()
    {
        // -1 stands for no key. An unknown key such as 999 leaves the box without a valid choice
        // and must lead to a refusal, not to a voucher with a dangling type.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<qint32>("typeKey");
        QTest::addColumn<qint32>("accountKey");
        QTest::addColumn<QString>("message");
        // Both the type and the account are missing here, yet the message names the account. The
        // account is thus checked before the type.
        QTest::newRow("no account handed over")
            << "12" << qint32(-1) << qint32(-1)
            << "Kein gültiges Konto eingegeben.\rErforderliche Felder: \r- Name\r- Betrag\r"
               "- Einnahme-/Ausgabeart\r- Datum\r- Konto";
        QTest::newRow("unknown expense type") << "12" << qint32(999) << qint32(1)
                                              << "Keine gültige Ausgabeart eingegeben.\rErforderliche Felder: \r"
                                                 "- Name\r- Betrag\r- Einnahme-/Ausgabeart\r- Datum\r- Konto";
        QTest::newRow("empty amount") << "" << qint32(10) << qint32(1)
                                      << "Kein gültiger Betrag eingegeben.\rErforderliche Felder: \r- Name\r"
                                         "- Betrag\r- Einnahme-/Ausgabeart\r- Datum\r- Konto";
        // Unlike the other refusals this message has no list of required fields, as the field is
        // filled and merely has the wrong sign.
        QTest::newRow("negative amount") << "-12" << qint32(10) << qint32(1)
                                         << "Bitte geben Sie den Betrag ohne Minuszeichen ein: Einnahme oder "
                                            "Ausgabe bestimmt das Vorzeichen.";
    }

    void refused()
    {
        QFETCH(QString, amount);
        QFETCH(qint32, typeKey);
        QFETCH(qint32, accountKey);
        QFETCH(QString, message);
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        const basVelunda::ReceiptRequest receipt = handOver(amount, typeKey, accountKey);
        fx.dialogs()
            .handleForm(QStringLiteral("frmFreeBeleg"), [&](QWidget& form) {
                auto& f = static_cast<frmFreeBeleg&>(form);
                // The single queued OK is used by this click. Leaving with cmdExit afterwards asks
                // nothing, so no further answer is needed.
                click(f.cmdBuchen);
                QVERIFY(form.isVisible());
                QCOMPARE(f.txtVonAn->text(), QStringLiteral("Hotel Post"));
                click(f.cmdExit);
            })
            .answerMsgBox(Msg::OK);
        // Closing the dialog without a voucher makes Book return false, which tells the calling
        // module that its receipt is still unbooked.
        QVERIFY(!frmFreeBeleg::Book(receipt));
        QCOMPARE(fx.dialogs().texts().value(1), message);
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM tblBeleg")), QStringList{"0"});
    }

    // A voucher the database refuses is reported; the inputs stay for another try.
    void databaseRefusesTheVoucher()
    {
        TestFixture fx;
        // The trigger refuses every new voucher. The input itself is valid, so the refusal comes
        // from the database and not from the dialog's own checks.
        QVERIFY(openDatabase(fx, {"CREATE TRIGGER tstNoVoucher BEFORE INSERT ON tblBeleg "
                                  "BEGIN SELECT RAISE(ABORT, 'Beleg abgelehnt'); END"}));
        // The error is caught inside the dialog and logged under this name, so the fixture has to
        // know of it beforehand.
        fx.expectSkippedError(3000, QStringLiteral("frmFreeBeleg::WriteFreeBeleg"));
        const basVelunda::ReceiptRequest receipt = handOver(QStringLiteral("12"), 10, 1);
        fx.dialogs()
            .handleForm(QStringLiteral("frmFreeBeleg"), [&](QWidget& form) {
                auto& f = static_cast<frmFreeBeleg&>(form);
                // After the failed write the dialog must still be there with amount and account
                // filled in. The test then gives up through cmdExit, and Book reports false.
                click(f.cmdBuchen);
                QVERIFY(form.isVisible());
                QCOMPARE(f.txtBetrag->text(), QStringLiteral("12,00 €"));
                QCOMPARE(f.cboAuswahlKonten->Text(), QStringLiteral("Girokonto"));
                click(f.cmdExit);
            })
            .answerMsgBox(Msg::OK);
        QVERIFY(!frmFreeBeleg::Book(receipt));
        // Compared by its beginning, since the reason that follows is left open here.
        QVERIFY(fx.dialogs().texts().value(1).startsWith(QStringLiteral("Der Beleg konnte nicht gebucht werden:")));
    }

    // An amount box entered and left empty reads 0, and 0 can be booked; a
    // text that is no amount is refused on leaving and the old text returns.
    void amountBoxCheckedOnLeaving()
    {
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        // No amount is handed over, so the box starts empty. This empty text is what has to come
        // back after the wrong input.
        const basVelunda::ReceiptRequest receipt = handOver(QString(), 10, 1);
        fx.dialogs()
            .handleForm(QStringLiteral("frmFreeBeleg"), [&](QWidget& form) {
                auto& f = static_cast<frmFreeBeleg&>(form);
                QCOMPARE(f.txtBetrag->text(), QString());
                // Two commas make the text unreadable as an amount. Tab tries to leave the box,
                // which brings the message, restores the empty text and keeps the focus in the
                // box.
                typeInto(f.txtBetrag, QStringLiteral("1,2,3"));
                pressKey(f.txtBetrag, Qt::Key_Tab);
                QCOMPARE(f.txtBetrag->text(), QString());
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.txtBetrag));
                // Leaving again without having typed a new amount is allowed and puts 0 into the
                // box.
                pressKey(f.txtBetrag, Qt::Key_Tab);
                QCOMPARE(f.txtBetrag->text(), QStringLiteral("0"));
                click(f.cmdBuchen);
            })
            .answerMsgBox(Msg::OK);
        QVERIFY(frmFreeBeleg::Book(receipt));
        // The first text belongs to the dialog, and exactly one message may follow. The second Tab
        // and the booking must therefore pass without one.
        QCOMPARE(fx.dialogs().texts().mid(1), QStringList{"Ungültigen Währungswert eingegeben: 1,2,3\rGeben Sie im Feld „Betrag“ einen Betrag ein, z.B. 12,50."});
        // 0 is a valid amount and is booked as an expense with voucher type 1.
        QCOMPARE(rows(QStringLiteral("SELECT Betrag, BelegTyp FROM tblBeleg")), QStringList{"0|1"});
    }

    // Opened by name as another module opens it: the registered dialog shows
    // the receipt it was handed and answers when it booked it; opened without
    // a receipt it shows nothing of the one before.
    void receiptHandedThroughTheRegistry()
    {
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        // ShowRegisteredDialog finds the dialog by its name, so the registration has to come
        // first.
        cashbook::RegisterForms();
        const basVelunda::ReceiptRequest receipt = handOver(QStringLiteral("12,5"), 10, 1);
        fx.dialogs().handleForm(QStringLiteral("frmFreeBeleg"), [&](QWidget& form) {
            auto& f = static_cast<frmFreeBeleg&>(form);
            QCOMPARE(f.txtVonAn->text(), QStringLiteral("Hotel Post"));
            QCOMPARE(f.txtBetreff->text(), QStringLiteral("Übernachtung Köln"));
            QCOMPARE(f.txtBetrag->text(), QStringLiteral("12,50 €"));
            QCOMPARE(f.txtNotizen->toPlainText(), QStringLiteral("mit Frühstück"));
            QCOMPARE(f.DTPicker1->Value().toDate(), QDate(2004, 3, 14));
            QCOMPARE(f.cboAusgabenart->Text(), QStringLiteral("Übernachtung"));
            QCOMPARE(f.cboAuswahlKonten->Text(), QStringLiteral("Girokonto"));
            click(f.cmdBuchen);
        });
        const basVelunda::RegisteredDialogAnswer booked =
            basVelunda::ShowRegisteredDialog(QStringLiteral("frmFreeBeleg"), nullptr, receipt);
        // shown says that a dialog of this name was found and opened, done that it booked. The two
        // can differ, as the second opening below shows.
        QVERIFY(booked.shown);
        QVERIFY(booked.done);
        QCOMPARE(rows(QStringLiteral("SELECT Betrag, VonAn FROM tblBeleg")), QStringList{"-12.5|Hotel Post"});

        // No date handed over: the picker stays at today.
        fx.expectSkippedError(13, QStringLiteral("frmFreeBeleg::Form_Activate"));
        fx.dialogs().handleForm(QStringLiteral("frmFreeBeleg"), [&](QWidget& form) {
            auto& f = static_cast<frmFreeBeleg&>(form);
            // The empty boxes show that the request of the first opening was not kept anywhere for
            // the next one.
            QCOMPARE(f.txtVonAn->text(), QString());
            QCOMPARE(f.txtBetrag->text(), QString());
            QCOMPARE(f.DTPicker1->Value().toDate(), QDate::currentDate());
            click(f.cmdExit);
        });
        const basVelunda::RegisteredDialogAnswer closed =
            basVelunda::ShowRegisteredDialog(QStringLiteral("frmFreeBeleg"), nullptr);
        QVERIFY(closed.shown);
        // The dialog was opened but left through cmdExit, so it reports shown without done.
        QVERIFY(!closed.done);
        fx.dialogs().verifyDone();
    }

    void enterMovesOnButNotInTheSubject()
    {
        TestFixture fx;
        QVERIFY(openDatabase(fx));
        const basVelunda::ReceiptRequest receipt = handOver(QStringLiteral("1"), 10, 1);
        fx.dialogs().handleForm(QStringLiteral("frmFreeBeleg"), [&](QWidget& form) {
            auto& f = static_cast<frmFreeBeleg&>(form);
            // Return in the name box moves on to the subject. The comparison is repeated until it
            // holds, because the focus may move a little after the key press.
            pressKey(f.txtVonAn, Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.txtBetreff));
            pressKey(f.txtBetreff, Qt::Key_Return);
            // Waiting briefly gives a delayed change of focus the chance to happen. Without it the
            // check could succeed before the cursor has moved away.
            QTest::qWait(20);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.txtBetreff));
            // Fills the box up to its limit of 50 characters. The two further keys must be
            // ignored, so the length stays at 50.
            typeInto(f.txtVonAn, QString(50, QLatin1Char('x')));
            QTest::keyClicks(f.txtVonAn, QStringLiteral("yz"));
            QCOMPARE(f.txtVonAn->text().size(), 50);
            click(f.cmdExit);
        });
        // The dialog was left without booking, so pressing Return must not have triggered the
        // booking button on the way.
        QVERIFY(!frmFreeBeleg::Book(receipt));
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM tblBeleg")), QStringList{"0"});
    }
};

// The application object is created before the suites run, because widgets cannot exist without
// one. RunSuites is given the four classes and supplies the exit code of the program.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunSuites<tst_KassePeriode, tst_Budgets, tst_KasseReports, tst_FreeBeleg>(argc, argv);
}

#include "tst_cashbook_dialogs.moc"
