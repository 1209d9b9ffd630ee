/*
 * Builds the conversion dialog from a table of placed controls and runs the conversion from it. A
 * chosen currency puts its rate into txtConvert, and every change of that text recomputes the
 * sample results, so the text field and not the combo holds the factor that counts. The run takes
 * its factor from the same field, passes the database opened at load to basCurrencyConverter and
 * shows the log text as it arrives. Events are processed during the run, so m_running, together
 * with the disabled buttons, keeps a second run and the closing of the window out until it has
 * ended.
 */
#include "modules/depot/frmCurrencyConverter.h"

#include "modules/depot/basCurrencyConverter.h"
#include "modules/depot/basDepot.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/kit/PlacedControls.h"
#include "services/settings/basConstants.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// Heights and widths here are twips. The log and the table list end at 3750 + 4500 = 8250, which
// leaves 350 below them.
constexpr int kDesignHeight = 8600;
// Compact, the window ends above the log's captions.
constexpr int kCompactHeight = 3450;
// The frame, the right button and the log all end at 8660 (for the frame 4080 + 4580), so 240
// remain at the right, the same as the left margin.
constexpr int kWidth = 8900;

// The sample amounts and what they become, four rows in the example frame.
QList<placed::Control> sampleRows()
{
    using placed::Kind;
    // The names must match those the constructor asks for when it fills m_samples and m_results.
    // The rows stand 345 apart, at 660, 1005, 1350 and 1695, below the frame's captions at 360.
    QList<placed::Control> rows;
    const char* const names[4][2] = {{"txt1a", "txt1b"}, {"txt2a", "txt2b"}, {"txt3a", "txt3b"}, {"txt4a", "txt4b"}};
    for (int i = 0; i < 4; ++i)
        rows += {{.kind = Kind::Shown, .name = names[i][0], .left = 120, .top = 660 + i * 345, .width = 2100,
                  .in = "fraBeispiel"},
                 {.kind = Kind::Shown, .name = names[i][1], .left = 2460, .top = 660 + i * 345, .width = 1980,
                  .in = "fraBeispiel"}};
    return rows;
}

// The whole layout as data. Entries with a name are fetched by it in the constructor, so a renamed
// control has to be renamed there too. A control with .in set belongs to that frame, which is why
// the amounts start at left 120 although the frame itself starts at 4080.
QList<placed::Control> controls()
{
    using placed::Kind;
    QList<placed::Control> table = {
        {.name = "", .text = "Wählen Sie eine EU-Währung ", .left = 240, .top = 180, .width = 3600},
        {.kind = Kind::List, .name = "cboEuro", .left = 240, .top = 450, .width = 3600},
        {.text = "Bestimmen Sie den Umrechnungsfaktor", .left = 240, .top = 900, .width = 3600},
        {.kind = Kind::Text, .name = "txtConvert", .left = 240, .top = 1170, .width = 1800},
        {.kind = Kind::Panel, .name = "fraBeispiel", .left = 4080, .top = 120, .width = 4580, .height = 2100},
        {.text = "Beispiel für eine Konvertierung", .left = 120, .top = 60, .width = 3500, .in = "fraBeispiel"},
        {.text = "Umzurechnender Betrag", .left = 120, .top = 360, .width = 2300, .in = "fraBeispiel"},
        {.text = "Zielwährung ( Euro )", .left = 2460, .top = 360, .width = 2000, .in = "fraBeispiel"},
    };
    table += sampleRows();
    // The log box, the buttons and the table list below the line.
    table += {
        {.kind = Kind::Check, .name = "chkProtokoll", .text = "Protokoll anzeigen", .left = 240, .top = 1680,
         .width = 2400, .height = 255},
        {.kind = Kind::Button, .name = "cmdFill", .text = "Ausführen", .left = 4080, .top = 2400, .width = 2200,
         .height = 405},
        {.kind = Kind::Button, .name = "cmdCancel", .text = "Beenden", .left = 6460, .top = 2400, .width = 2200,
         .height = 405},
        {.kind = Kind::Image, .name = "imgLOGO", .left = 240, .top = 2100, .width = 1200, .height = 705},
        {.kind = Kind::Line, .name = "linTrenner", .left = 120, .top = 3300, .width = kWidth - 240},
        {.text = "Tabellen", .left = 240, .top = 3480, .width = 2500},
        {.kind = Kind::ListBox, .name = "lstTableList", .left = 240, .top = 3750, .width = 2500, .height = 4500},
        {.text = "Gefundene Währungsfelder", .left = 2940, .top = 3480, .width = 5720},
        {.kind = Kind::Memo, .name = "txtOutput", .left = 2940, .top = 3750, .width = 5720, .height = 4500},
    };
    return table;
}

} // namespace

frmCurrencyConverter::frmCurrencyConverter(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmCurrencyConverter"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Währungskonvertierung"));
    resize(twips(kWidth), twips(kDesignHeight));
    // Sized by the user, it keeps its choice, example and buttons whole.
    setMinimumSize(twips(kWidth), twips(kCompactHeight));

    // The controls exist only from here on; the member pointers are not set before this call, and
    // what follows depends on them.
    const fieldpage::Controls c = placed::build(this, controls());
    cboEuro = c.get<QComboBox>("cboEuro");
    txtConvert = c.get<QLineEdit>("txtConvert");
    // The order of the names is the pairing: m_samples[i] and m_results[i] are one row of the
    // example, and the loops over them expect exactly four of each.
    for (const char* name : {"txt1a", "txt2a", "txt3a", "txt4a"})
        m_samples << c.get<QLineEdit>(name);
    for (const char* name : {"txt1b", "txt2b", "txt3b", "txt4b"})
        m_results << c.get<QLineEdit>(name);
    chkProtokoll = c.get<QCheckBox>("chkProtokoll");
    chkProtokoll->setChecked(true);
    chkProtokoll->setEnabled(false);
    cmdFill = c.get<QPushButton>("cmdFill");
    cmdFill->setDefault(true);
    SetDefaultButton(cmdFill);
    cmdCancel = c.get<QPushButton>("cmdCancel");
    SetCancelButton(cmdCancel);
    imgLOGO = c.get<ImageBox>("imgLOGO");
    imgLOGO->setStretch(true);
    lstTableList = c.get<QListWidget>("lstTableList");
    txtOutput = c.get<QPlainTextEdit>("txtOutput");
    txtOutput->setReadOnly(true);
    txtOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    KeyRules::apply(txtConvert, {KeyRule::EnterAsTab, KeyRule::Chars{44, 57, {8}}});

    // Qt emits activated only for a choice made by the user, not for setCurrentIndex; code that
    // selects an entry has to call cboEuro_Click itself.
    connect(cboEuro, &QComboBox::activated, this, [this] { cboEuro_Click(); });
    // textChanged also fires for setText, so a rate taken from the combo and a factor typed by
    // hand reach the samples by the same way.
    connect(txtConvert, &QLineEdit::textChanged, this, [this] { txtConvert_Change(); });
    connect(chkProtokoll, &QCheckBox::clicked, this, [this] { chkProtokoll_Click(); });
    connect(cmdFill, &QPushButton::clicked, this, [this] { cmdFill_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmCurrencyConverter::placeOverMainWindow()
{
    errortrace::Skip(lcUi(), [&] { DialogPlacement::PlaceOverMainWindow(*this); }, "placement");
}

// Each step that may fail is run on its own, so a missing logo or a database that does not open
// does not keep the dialog from loading. The sample amounts are set here, before Form_Activate
// puts in the first factor, because the results are computed from their texts.
void frmCurrencyConverter::Form_Load()
{
    placeOverMainWindow();
    errortrace::Skip(lcUi(), [&] { SetHeight(kCompactHeight); }, "height");
    // The height has just changed, so the window is placed a second time.
    placeOverMainWindow();
    errortrace::Skip(lcUi(), [&] { basVelunda::SetLogoPicture(imgLOGO); }, "logo");
    errortrace::Skip(lcDb(), [&] { m_database = db::OpenDatabase(basConstants::gsDBPath); }, "open database");
    for (const basCurrencyConverter::EuroRate& rate : basCurrencyConverter::EuroRates())
        cboEuro->addItem(basCurrencyConverter::RateEntryText(rate));
    const char* sampleTexts[] = {"100,00", "200,00", "500,00", "1000,00"};
    for (int i = 0; i < 4; ++i)
        m_samples[i]->setText(vb::Format(vb::CDbl(QString::fromLatin1(sampleTexts[i])), QStringLiteral("Currency")));
}

void frmCurrencyConverter::Form_Activate()
{
    // Index 1 is the second entry of the list. The call below then fills in the factor, which in
    // turn fills the four results. This happens at every activation, so it also replaces a factor
    // typed before.
    cboEuro->setCurrentIndex(1);
    cboEuro_Click();
    MousePointer::Set(MousePointer::Default);
}

void frmCurrencyConverter::Form_Resize()
{
    placeOverMainWindow();
}

void frmCurrencyConverter::Form_QueryUnload(int& Cancel, int)
{
    // A run in progress finishes before the window may close.
    if (m_running)
        Cancel = 1;
}

void frmCurrencyConverter::cboEuro_Click()
{
    txtConvert->setText(basCurrencyConverter::RateFromEntry(cboEuro->currentText()));
}

void frmCurrencyConverter::txtConvert_Change()
{
    for (int i = 0; i < 4; ++i) {
        // Each row has its own guard: a text that is no number leaves that row's former result
        // standing and the loop goes on.
        errortrace::Skip(lcUi(), [&] {
            // The factor is the amount of the old currency for one euro, so it divides: with 2 in
            // txtConvert the samples 100, 200, 500 and 1000 become 50, 100, 250 and 500.
            const double quotient = vb::CDbl(m_samples[i]->text()) / vb::CDbl(txtConvert->text());
            m_results[i]->setText(basDepot::PlainAmountText(vb::Currency::fromDouble(quotient)));
        }, "sample result");
    }
}

void frmCurrencyConverter::chkProtokoll_Click()
{
    SetHeight(chkProtokoll->isChecked() ? kDesignHeight : 3800);
}

void frmCurrencyConverter::cmdFill_Click()
{
    // The log callback lets events through, so this handler can be entered again before the first
    // call has returned.
    if (m_running)
        return;
    const QString question =
        QStringLiteral("Die Konvertierung kann nicht mehr rückgängig gemacht werden. \r"
                       "Sie sollten ggf. Sicherheitskopie Ihrer Datenbankdatei erstellen.\r\r"
                       "Möchten Sie die Konvertierung mit dem gewählten Faktor durchführen (")
        + txtConvert->text() + QStringLiteral(") ?");
    // "No" is the default button, so pressing Enter by habit does not start a change that cannot
    // be undone.
    if (Dialogs::MsgBox(question, Msg::YesNo | Msg::Question | Msg::DefaultButton2, QString()) != Msg::Yes)
        return;

    // Set before the first event can be processed and cleared as the last step; in between
    // Form_QueryUnload refuses to close.
    m_running = true;
    cmdFill->setEnabled(false);
    cmdCancel->setEnabled(false);
    MousePointer::Set(MousePointer::Hourglass);
    lstTableList->clear();

    double factor = 0;
    // A non-zero return means that the text could not be read as a number. The conversion is then
    // left out and only the controls are restored.
    const int failed = errortrace::Skip(lcUi(), [&] { factor = vb::CDbl(txtConvert->text()); }, "factor");
    if (!failed) {
        const QString entry = cboEuro->currentText();
        // The currency's name is passed on only while the factor is still the rate of the chosen
        // entry; for a factor typed by hand it stays empty. An entry beginning "Mark - " gives
        // "Mark".
        const QString currency = basCurrencyConverter::RateFromEntry(entry) == txtConvert->text()
                                     ? entry.left(entry.indexOf(QStringLiteral(" - ")))
                                     : QString();
        const basCurrencyConverter::RunResult result = basCurrencyConverter::ConvertDatabase(
            m_database, factor, currency, [this](const QString& chunk) {
                // insertPlainText writes at the cursor, which the user may have moved by a click
                // into the log; going to the end first keeps the chunks in order.
                txtOutput->moveCursor(QTextCursor::End);
                txtOutput->insertPlainText(Dialogs::NormalizeLineBreaks(chunk));
                // Lets the log repaint during the run, which otherwise holds the event loop until
                // it returns.
                QCoreApplication::processEvents();
            });
        for (const QString& table : result.listedTables)
            lstTableList->addItem(table);
        // Reset before the message, so that the user does not answer it under an hourglass.
        MousePointer::Set(MousePointer::Default);
        const int icon = result.outcome == basCurrencyConverter::RunResult::Converted ? Msg::NoIcon : Msg::Exclamation;
        Dialogs::MsgBox(result.message, Msg::OKOnly | icon, QString());
    }
    if (lstTableList->count() > 0)
        lstTableList->setCurrentRow(0);
    // Needed again for the path on which the factor could not be read, where the reset above is
    // not reached.
    MousePointer::Set(MousePointer::Default);
    cmdFill->setEnabled(true);
    cmdCancel->setEnabled(true);
    m_running = false;
}
