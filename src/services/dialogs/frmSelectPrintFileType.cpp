/*
 * Asks for an export file type through a group of radio buttons and reports the answer through a
 * callback. The position of a caption in Captions() is the type number, and the same index names
 * the button, finds it in the control array and is passed to the callback. Choose wraps this in a
 * modal call and turns the callback into a return value.
 */
#include "services/dialogs/frmSelectPrintFileType.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/settings/basConstants.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// The order of the entries is the contract: inserting or moving one changes the number reported
// for all that follow. The list is built on the first call and shared by reference afterwards.
const QStringList& frmSelectPrintFileType::Captions()
{
    // Where the file written is not of the kind the old name gives, the
    // caption says what it is: 7 is a PDF document, the spreadsheet types
    // are written as .xlsx and the word-processor types as OpenDocument text.
    static const QStringList captions = {
        QStringLiteral("Record Format"),
        QStringLiteral("Tab separated "),
        QStringLiteral("Text Format (ASCII)"),
        QStringLiteral("Data Interchange Format"),
        QStringLiteral("Comma Separated Values (CSV)"),
        QStringLiteral("Character Separated"),
        QStringLiteral("Tab separated ASCII"),
        QStringLiteral("PDF-Dokument (.pdf)"),
        QStringLiteral("Excel 2.1 XLS (als .xlsx)"),
        QStringLiteral("Excel 3.0 XLS (als .xlsx)"),
        QStringLiteral("Excel 4.0 XLS (als .xlsx)"),
        QStringLiteral("Lotus 123 WK1 (als .xlsx)"),
        QStringLiteral("Lotus 123 WK3 (als .xlsx)"),
        QStringLiteral("Lotus 123 WKS (als .xlsx)"),
        QStringLiteral("Quattro Pro 5.0 WB1 (als .xlsx)"),
        QStringLiteral("Rich Text Format"),
        QStringLiteral("Word for DOS (als .odt)"),
        QStringLiteral("Word for Windows (als .odt)"),
        QStringLiteral("WordPerfect (als .odt)"),
    };
    return captions;
}

frmSelectPrintFileType::frmSelectPrintFileType(Chosen chosen, QWidget* parent)
    : Form(parent), m_chosen(std::move(chosen))
{
    setObjectName(QStringLiteral("frmSelectPrintFileType"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Datei-Exportformat"));
    setFixedSize(twips(6585), twips(5340));

    lblFormTitle = new QLabel(QStringLiteral("Datei Export"), this);
    lblFormTitle->setObjectName(QStringLiteral("lblFormTitle"));
    QFont titleFont = lblFormTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(12);
    lblFormTitle->setFont(titleFont);
    lblFormTitle->setGeometry(twips(120), twips(120), twips(4800), twips(360));
    imgLOGO = new ImageBox(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->setStretch(true);
    // The logo ends at 5160 + 1305 = 6465, the same right edge as the frame below it.
    imgLOGO->setGeometry(twips(5160), twips(60), twips(1305), twips(480));

    Frame1 = new QGroupBox(QStringLiteral("Bitte wählen Sie das Ausgabeformat für den Datei-Export"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twips(120), twips(600), twips(6345), twips(4020));
    for (int i = 0; i < Captions().size(); ++i) {
        auto* opt = new QRadioButton(Captions().at(i), Frame1);
        opt->setObjectName(QStringLiteral("optPrintFileType_%1").arg(i));
        // Types 0 to 9 fill the left column and 10 to 18 the right one. Type 12 lands in column 1,
        // row 2, at left 120 + 3120 = 3240 and top 300 + 2 * 360 = 1020. A full column ends at
        // 3870, within the frame's height of 4020.
        const int column = i < 10 ? 0 : 1;
        const int row = i < 10 ? i : i - 10;
        opt->setGeometry(twips(120 + column * 3120), twips(300 + row * 360), twips(3000), twips(330));
        optPrintFileType.set(i, opt);
    }

    cmdAbort = new QPushButton(QStringLiteral("&Abbruch"), this);
    cmdAbort->setObjectName(QStringLiteral("cmdAbort"));
    cmdAbort->setGeometry(twips(3480), twips(4800), twips(1455), twips(405));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(5010), twips(4800), twips(1455), twips(405));
    cmdOK->setDefault(true);
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdAbort);

    setTabOrder(cmdOK, cmdAbort);
    // Each step links the button before to the next one, so Tab runs from OK to Abbruch and then
    // through the types in numeric order.
    QWidget* previous = cmdAbort;
    for (int i = 0; i < Captions().size(); ++i) {
        setTabOrder(previous, optPrintFileType(i));
        previous = optPrintFileType(i);
    }
    // A preselected type, here the ASCII text format, means OK has an answer even when the user
    // touches nothing.
    optPrintFileType(2)->setChecked(true);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
}

void frmSelectPrintFileType::Form_Load()
{
    QCoreApplication::processEvents();
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
}

// Radio buttons with the same parent exclude each other, so at most one index is reported. The
// callback is optional, and calling an empty std::function would throw, hence the test. It runs
// before Unload, while the form is still open.
void frmSelectPrintFileType::cmdOK_Click()
{
    for (int i = 0; i < Captions().size(); ++i)
        if (optPrintFileType(i)->isChecked() && m_chosen)
            m_chosen(i);
    Unload();
}

void frmSelectPrintFileType::cmdAbort_Click()
{
    // No type has the number -1, so the caller can tell a cancel from type 0.
    if (m_chosen)
        m_chosen(-1);
    Unload();
}

int frmSelectPrintFileType::Choose(QWidget* opener)
{
    // Closing by the window's own button counts as Abbruch.
    int type = -1;
    // The callback writes into a local variable by reference, so this relies on ShowModal
    // returning only after the dialog has closed.
    Dialogs::ShowModal(new frmSelectPrintFileType([&type](int chosen) { type = chosen; }), opener);
    return type;
}
