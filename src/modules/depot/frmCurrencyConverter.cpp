#include "modules/depot/frmCurrencyConverter.h"

#include "modules/depot/basCurrencyConverter.h"
#include "modules/depot/basDepot.h"

#include "services/DialogPlacement.h"
#include "services/Logo.h"
#include "services/basConstants.h"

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
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

constexpr int kDesignHeight = 8600;
constexpr int kCompactHeight = 3500;
constexpr int kWidth = 8900;

template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height = 255)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return l;
}

QLineEdit* box(QWidget* parent, const char* name, int left, int top, int width, bool readOnly)
{
    auto* b = named(new QLineEdit(parent), name);
    b->setGeometry(twips(left), twips(top), twips(width), twips(315));
    b->setReadOnly(readOnly);
    if (readOnly) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
        b->setPalette(pal);
    }
    return b;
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

    lblWaehrung = label(this, QStringLiteral("Wählen Sie eine EU-Währung "), 240, 180, 3600);
    cboEuro = named(new QComboBox(this), "cboEuro");
    cboEuro->setEditable(false);
    cboEuro->setGeometry(twips(240), twips(450), twips(3600), twips(315));
    lblFaktor = label(this, QStringLiteral("Bestimmen Sie den Umrechnungsfaktor"), 240, 900, 3600);
    txtConvert = box(this, "txtConvert", 240, 1170, 1800, false);

    fraBeispiel = named(new QFrame(this), "fraBeispiel");
    fraBeispiel->setFrameShape(QFrame::StyledPanel);
    fraBeispiel->setGeometry(twips(4080), twips(120), twips(4580), twips(2100));
    auto* fraTitle = new QLabel(QStringLiteral("Beispiel für eine Konvertierung"), fraBeispiel);
    fraTitle->setGeometry(twips(120), twips(60), twips(3500), twips(255));
    lblBetrag = label(fraBeispiel, QStringLiteral("Umzurechnender Betrag"), 120, 360, 2300);
    lblZiel = label(fraBeispiel, QStringLiteral("Zielwährung ( Euro )"), 2460, 360, 2000);
    QLineEdit** samples[] = {&txt1a, &txt2a, &txt3a, &txt4a};
    QLineEdit** results[] = {&txt1b, &txt2b, &txt3b, &txt4b};
    const char* sampleNames[] = {"txt1a", "txt2a", "txt3a", "txt4a"};
    const char* resultNames[] = {"txt1b", "txt2b", "txt3b", "txt4b"};
    for (int i = 0; i < 4; ++i) {
        *samples[i] = box(fraBeispiel, sampleNames[i], 120, 660 + i * 345, 2100, true);
        *results[i] = box(fraBeispiel, resultNames[i], 2460, 660 + i * 345, 1980, true);
    }
    buildCommandsAndLog();

    KeyRules::apply(txtConvert, {KeyRule::EnterAsTab, KeyRule::Chars{44, 57, {8}}});

    connect(cboEuro, &QComboBox::activated, this, [this] { cboEuro_Click(); });
    connect(txtConvert, &QLineEdit::textChanged, this, [this] { txtConvert_Change(); });
    connect(chkProtokoll, &QCheckBox::clicked, this, [this] { chkProtokoll_Click(); });
    connect(cmdFill, &QPushButton::clicked, this, [this] { cmdFill_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// The log box, the buttons and the table list below the line.
void frmCurrencyConverter::buildCommandsAndLog()
{
    chkProtokoll = named(new QCheckBox(QStringLiteral("Protokoll anzeigen"), this), "chkProtokoll");
    chkProtokoll->setGeometry(twips(240), twips(1680), twips(2400), twips(255));
    chkProtokoll->setChecked(true);
    chkProtokoll->setEnabled(false);

    cmdFill = named(new QPushButton(QStringLiteral("Ausführen"), this), "cmdFill");
    cmdFill->setGeometry(twips(4080), twips(2400), twips(2200), twips(405));
    cmdFill->setDefault(true);
    SetDefaultButton(cmdFill);
    cmdCancel = named(new QPushButton(QStringLiteral("Beenden"), this), "cmdCancel");
    cmdCancel->setGeometry(twips(6460), twips(2400), twips(2200), twips(405));
    SetCancelButton(cmdCancel);

    imgLOGO = named(new ImageBox(this), "imgLOGO");
    imgLOGO->setStretch(true);
    imgLOGO->setGeometry(twips(240), twips(2100), twips(1200), twips(705));

    linTrenner = named(new QFrame(this), "linTrenner");
    linTrenner->setFrameShape(QFrame::HLine);
    linTrenner->setGeometry(twips(120), twips(3300), twips(kWidth - 240), twips(30));
    lblTabellen = label(this, QStringLiteral("Tabellen"), 240, 3480, 2500);
    lstTableList = named(new QListWidget(this), "lstTableList");
    lstTableList->setGeometry(twips(240), twips(3750), twips(2500), twips(4500));
    lblProtokoll = label(this, QStringLiteral("Gefundene Währungsfelder"), 2940, 3480, 5720);
    txtOutput = named(new QPlainTextEdit(this), "txtOutput");
    txtOutput->setReadOnly(true);
    txtOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtOutput->setGeometry(twips(2940), twips(3750), twips(5720), twips(4500));
}

void frmCurrencyConverter::placeOverMainWindow()
{
    errortrace::Skip(lcUi(), [&] { DialogPlacement::PlaceOverMainWindow(*this); }, "placement");
}

void frmCurrencyConverter::Form_Load()
{
    placeOverMainWindow();
    errortrace::Skip(lcUi(), [&] { SetHeight(kCompactHeight); }, "height");
    placeOverMainWindow();
    errortrace::Skip(lcUi(), [&] { basVelunda::SetLogoPicture(imgLOGO); }, "logo");
    errortrace::Skip(lcDb(), [&] { m_database = db::OpenDatabase(basConstants::gsDBPath); }, "open database");
    for (const basCurrencyConverter::EuroRate& rate : basCurrencyConverter::EuroRates())
        cboEuro->addItem(basCurrencyConverter::RateEntryText(rate));
    const char* sampleTexts[] = {"100,00", "200,00", "500,00", "1000,00"};
    QLineEdit* samples[] = {txt1a, txt2a, txt3a, txt4a};
    for (int i = 0; i < 4; ++i)
        samples[i]->setText(vb::Format(vb::CDbl(QString::fromLatin1(sampleTexts[i])), QStringLiteral("Currency")));
}

void frmCurrencyConverter::Form_Activate()
{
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
    const QLineEdit* samples[] = {txt1a, txt2a, txt3a, txt4a};
    QLineEdit* results[] = {txt1b, txt2b, txt3b, txt4b};
    for (int i = 0; i < 4; ++i) {
        errortrace::Skip(lcUi(), [&] {
            const double quotient = vb::CDbl(samples[i]->text()) / vb::CDbl(txtConvert->text());
            results[i]->setText(basDepot::PlainAmountText(vb::Currency::fromDouble(quotient)));
        }, "sample result");
    }
}

void frmCurrencyConverter::chkProtokoll_Click()
{
    SetHeight(chkProtokoll->isChecked() ? kDesignHeight : 3800);
}

void frmCurrencyConverter::cmdFill_Click()
{
    if (m_running)
        return;
    const QString question =
        QStringLiteral("Die Konvertierung kann nicht mehr rückgängig gemacht werden. \r"
                       "Sie sollten ggf. Sicherheitskopie Ihrer Datenbankdatei erstellen.\r\r"
                       "Möchten Sie die Konvertierung mit dem gewählten Faktor durchführen (")
        + txtConvert->text() + QStringLiteral(") ?");
    if (Dialogs::MsgBox(question, Msg::YesNo | Msg::Question | Msg::DefaultButton2, QString()) != Msg::Yes)
        return;

    m_running = true;
    cmdFill->setEnabled(false);
    cmdCancel->setEnabled(false);
    MousePointer::Set(MousePointer::Hourglass);
    lstTableList->clear();

    double factor = 0;
    const int failed = errortrace::Skip(lcUi(), [&] { factor = vb::CDbl(txtConvert->text()); }, "factor");
    if (!failed) {
        const QString entry = cboEuro->currentText();
        const QString currency = basCurrencyConverter::RateFromEntry(entry) == txtConvert->text()
                                     ? entry.left(entry.indexOf(QStringLiteral(" - ")))
                                     : QString();
        const basCurrencyConverter::RunResult result = basCurrencyConverter::ConvertDatabase(
            m_database, factor, currency, [this](const QString& chunk) {
                txtOutput->moveCursor(QTextCursor::End);
                txtOutput->insertPlainText(Dialogs::NormalizeLineBreaks(chunk));
                QCoreApplication::processEvents();
            });
        for (const QString& table : result.listedTables)
            lstTableList->addItem(table);
        MousePointer::Set(MousePointer::Default);
        const int icon = result.outcome == basCurrencyConverter::RunResult::Converted ? Msg::NoIcon : Msg::Exclamation;
        Dialogs::MsgBox(result.message, Msg::OKOnly | icon, QString());
    }
    if (lstTableList->count() > 0)
        lstTableList->setCurrentRow(0);
    MousePointer::Set(MousePointer::Default);
    cmdFill->setEnabled(true);
    cmdCancel->setEnabled(true);
    m_running = false;
}

void frmCurrencyConverter::cmdCancel_Click()
{
    Unload();
}
