/*
 * Lets the user enter or browse for the paths of outside programs and keeps them in the settings.
 * The constructor builds six tab pages from one table, and the page number 0 to 5 ties together
 * the table row, the tab, the path box and the browse button. A seventh path, for the dictionary,
 * has only a hidden box that carries its value from loading to saving. Form_Load fills the boxes,
 * a changed page box enables "Übernehmen", and the paths are written by that button and again when
 * the form unloads. The two focus overrides keep the front tab in step with the control that has
 * the focus.
 */
#include "launch/frmExternalApps.h"

#include "services/records/AmountInput.h"
#include "services/dialogs/CommonDialog.h"
#include "launch/FormOpeners.h"

#include "services/settings/basConstants.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/Twips.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/records/basVelunda.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Application and section under which the paths are both read and written; with either one
// changed, paths already stored are no longer found.
const QString App = QStringLiteral("VELUNDA");
const QString Section = QStringLiteral("ExternalApps");

// The texts of one tab page. value is the name in the settings; box, browse and frame become
// object names and are read as Latin-1, while the visible texts are decoded as UTF-8 and may hold
// umlauts.
struct Page {
    const char* value;
    const char* caption;
    const char* box;
    const char* browse;
    const char* frame;
    const char* frameCaption;
    const char* label;
    const char* title;
    const char* description;
    // Adds a blank between description and file pattern: "Online-Programme" with true gives
    // "Online-Programme (*.exe)".
    bool blankBeforePattern;
};

// The position in this table is the page number used everywhere else, so the order must match the
// boxes array in the constructor. The loops count to a fixed 6.
const Page Pages[6] = {
    {"PathToWordprocApp", "Textverarbeitung", "txtExternalWordProcessorPath", "cmdOpenCDLGForTextProcessor",
     "fraText", "Integration Ihrer Textverarbeitung", "Pfad zu Ihrem Textverarbeitungsprogramm",
     "Wo befindet sich Ihre Textverarbeitung ?", "Textverarbeitungsprogramme ", false},
    {"PathToSpreadsheetApp", "Tabellenkalkulation", "txtExternalSpreadSheetPath", "cmdOpenCDLGForSpreadsheet",
     "fraSpread", "Integration Ihrer Tabellenkalkulation", "Pfad zu Ihrer Tabellenkalkulation",
     "Wo befindet sich Ihre Tabellenkalkulation ?", "Tabellenkalkulationsprogramme ", false},
    {"PathToGraphApp", "Grafik", "txtExternalGrafikAppPath", "cmdOpenCDLGForGrafik",
     "fraGrafik", "Integration Ihres Grafik-Programms", "Pfad zu Ihrem Grafik-Programm",
     "Wo befindet sich Ihr Grafik-Programm ?", "Grafikprogramme ", true},
    {"PathToBankingApp", "Home-Banking", "txtExternalBankingAppPath", "cmdOpenCDLGForBanking",
     "fraBank", "Integration Ihres Home-Banking-Programms", "Pfad zu Ihrem Home-Banking-Programm",
     "Wo befindet sich Ihr Home-Banking-Programm ?", "Home-Banking-Programme", false},
    {"PathToOnlineApp", "Online", "txtExternalOnLineAppPath", "cmdOpenCDLGForOnLine",
     "fraOnline", "Integration Ihres Online-Programms", "Pfad zu Ihrem Online-Programm",
     "Wo befindet sich Ihr Online-Programm ?", "Online-Programme", true},
    {"PathToScannerApp", "Scanner", "txtExternalScannerAppPath", "cmdOpenCDLGForScanner",
     "fraScan", "Integration Ihres Scanning-Programms", "Pfad zu Ihrem Scanning-Programm",
     "Wo befindet sich Ihr Scanning-Programm ?", "Scanning-Programme ", false},
};

// Not part of Pages because it has no tab; boxFor treats it as a case of its own.
const char* const DictionaryValue = "PathToDictionaryApp";

// Read and written in this order.
const char* const StoreOrder[7] = {"PathToBankingApp",     "PathToGraphApp",    "PathToOnlineApp",
                                   "PathToScannerApp",     "PathToSpreadsheetApp", "PathToWordprocApp",
                                   DictionaryValue};

// Completes a filter text that starts with the description. Bars separate label and pattern, which
// gives two pairs: programs first, then all files.
const QString SuffixA = QStringLiteral("(*.exe)|*.exe|Alle Dateien (*.*)|*.*");

QLineEdit* pathBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

frmExternalApps::frmExternalApps(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("frmExternalApps"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("Fremdprogramme"));

    SSTab1 = new SSTab(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Addresses of the public members, in the order of Pages, so that the loop can set each member
    // along with the control arrays.
    QLineEdit** boxes[6] = {&txtExternalWordProcessorPath, &txtExternalSpreadSheetPath, &txtExternalGrafikAppPath,
                            &txtExternalBankingAppPath,    &txtExternalOnLineAppPath,   &txtExternalScannerAppPath};
    for (int k = 0; k < 6; ++k) {
        const Page& p = Pages[k];
        auto* page = new QWidget;
        auto* frame = new QGroupBox(QString::fromUtf8(p.frameCaption), page);
        frame->setObjectName(QLatin1String(p.frame));
        auto* label = new QLabel(QString::fromUtf8(p.label), frame);
        QLineEdit* box = pathBox(frame, p.box);
        auto* browse = new QPushButton(QStringLiteral("&Suchen ..."), frame);
        browse->setObjectName(QLatin1String(p.browse));
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(browse);
        auto* inner = new QVBoxLayout(frame);
        inner->addWidget(label);
        inner->addLayout(row);
        inner->addStretch(1);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(frame);
        SSTab1->addTab(page, QString::fromUtf8(p.caption));
        *boxes[k] = box;
        m_pageBoxes.set(k, box);
        m_browseButtons.set(k, browse);
        // Lets eventFilter see when the box receives the focus.
        box->installEventFilter(this);
        // k is captured by value, so each button keeps the number of its own page after the loop
        // has moved on.
        connect(browse, &QPushButton::clicked, this, [this, k] { cmdOpenCDLG_Click(k); });
    }
    // Any change, typed or filled in, makes "Übernehmen" available.
    m_pageBoxes.connect(&QLineEdit::textChanged, [this](int) { cmdAccept->setEnabled(true); });
    connect(SSTab1, &SSTab::Click, this, [this] { SSTab1_Click(); });

    Frame1 = new QGroupBox(QStringLiteral("Integration Ihres Vokabeltrainer-Programms"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* dictionaryLabel = new QLabel(QStringLiteral("Pfad zu Ihrem Vokabeltrainer-Programm"), Frame1);
    // Stays out of m_pageBoxes, so filling it does not enable "Übernehmen" and the focus handling
    // passes it by.
    txtExternalDictionaryAppPath = pathBox(Frame1, "txtExternalDictionaryAppPath");
    auto* dictionaryLayout = new QVBoxLayout(Frame1);
    dictionaryLayout->addWidget(dictionaryLabel);
    dictionaryLayout->addWidget(txtExternalDictionaryAppPath);
    Frame1->hide();

    // The textChanged handler connected above uses this button, which is still null until here. No
    // page box may be given a text earlier in the constructor.
    cmdAccept = new QPushButton(QStringLiteral("Übernehmen"), this);
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdAccept->setEnabled(false);
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAccept_Click(); });

    imgLOGO = new ImageBox(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->setStretch(true);
    imgLOGO->setFixedSize(twips(1200), twips(600));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(imgLOGO);
    bottom->addStretch(1);
    bottom->addWidget(cmdAccept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addWidget(Frame1);
    layout->addLayout(bottom);
}

// Null for a number without a box, which SSTab1_Click relies on.
QLineEdit* frmExternalApps::pageBox(int page) const
{
    return m_pageBoxes.exists(page) ? m_pageBoxes(page) : nullptr;
}

// Finds the box that belongs to a settings name, null for an unknown one. Loading and saving use
// the result unchecked, so each name in StoreOrder must be DictionaryValue or the value of a row
// in Pages.
QLineEdit* frmExternalApps::boxFor(const QString& valueName) const
{
    if (valueName == QLatin1String(DictionaryValue))
        return txtExternalDictionaryAppPath;
    for (int k = 0; k < 6; ++k) {
        if (valueName == QLatin1String(Pages[k].value))
            return pageBox(k);
    }
    return nullptr;
}

// setText emits textChanged when the text differs from the old one, so a stored path enables
// "Übernehmen" although the user has typed nothing; Form_Activate takes that back.
void frmExternalApps::LoadExternalAppPaths()
{
    for (const char* value : StoreOrder)
        boxFor(QLatin1String(value))->setText(settings::GetSetting(App, Section, QLatin1String(value)));
}

// Writes all seven values each time, empty and unchanged ones too.
void frmExternalApps::SaveExternalAppPaths()
{
    for (const char* value : StoreOrder)
        settings::SaveSetting(App, Section, QLatin1String(value), boxFor(QLatin1String(value))->text());
}

void frmExternalApps::Form_Load()
{
    QCoreApplication::processEvents();
    basVelunda::FitModuleForm(*this, DialogPlacement::MainWindow());
    LoadExternalAppPaths();
    amountinput::textOnEntry.clear();
    basVelunda::SetLogoPicture(imgLOGO);
    LocalizefrmExternalApps();
}

void frmExternalApps::Form_Activate()
{
    MousePointer::Set(MousePointer::Default);
    // Filling the boxes while loading has enabled it.
    cmdAccept->setEnabled(false);
    MousePointer::Set(MousePointer::Default);
}

// Saves whether or not "Übernehmen" was pressed, so closing the form keeps the edits. Cancel is
// left as it is.
void frmExternalApps::Form_Unload(int& Cancel)
{
    SaveExternalAppPaths();
    basVelunda::AfterModuleUnload();
}

void frmExternalApps::cmdAccept_Click()
{
    SaveExternalAppPaths();
    cmdAccept->setEnabled(false);
}

// Works on a dialog object obtained by reference from basVelunda, so the properties are set afresh
// before each showing.
void frmExternalApps::cmdOpenCDLG_Click(int page)
{
    const Page& p = Pages[page];
    FileDialog& dlg = basVelunda::dlgCMD1();
    // Description, optional blank and SuffixA join to one filter, for page 4 "Online-Programme
    // (*.exe)|*.exe|Alle Dateien (*.*)|*.*".
    dlg.Filter = QString::fromUtf8(p.description) + (p.blankBeforePattern ? QStringLiteral(" ") : QString()) + SuffixA;
    dlg.DialogTitle = QString::fromUtf8(p.title);
    dlg.FilterIndex = 1;
    // Must be cleared before showing: an empty name afterwards is how a cancelled dialog is told
    // from a choice, and a name left over would pass for one.
    dlg.FileName.clear();
    dlg.CancelError = false;
    dlg.Flags = FileDialog::FileMustExist;
    dlg.ShowOpen();
    if (dlg.FileName.isEmpty())
        return;
    // A path that differs from the old one enables "Übernehmen" through textChanged; nothing is
    // stored yet.
    pageBox(page)->setText(dlg.FileName);
}

void frmExternalApps::SSTab1_Click()
{
    // Pending events run first, and the tab number is read only after them.
    DoEvents(this);
    if (QLineEdit* box = pageBox(SSTab1->Tab()))
        box->setFocus();
}

// Brings a page to the front when its box gets the focus by some other way than a click on the
// tab. The event is only watched and still goes on to the base class.
bool frmExternalApps::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const int page = m_pageBoxes.indexOf(watched);
        if (page >= 0 && SSTab1->Tab() != page)
            SSTab1->setTab(page);
    }
    return Form::eventFilter(watched, event);
}

// The controls of the pages behind are hidden, so the Tab key alone would
// never leave a page. It runs on from one page's browse button into the next
// page's box (Shift+Tab back from a box to the previous page's button), and
// that page comes to the front.
bool frmExternalApps::focusNextPrevChild(bool next)
{
    QWidget* current = focusWidget();
    int page = -1;
    QWidget* target = nullptr;
    // Tab on the button of page 2 leads to the box of page 3. On page 5 there is no box 6, so the
    // last button falls through to the normal order.
    if (const int from = m_browseButtons.indexOf(current); next && from >= 0 && m_pageBoxes.exists(from + 1)) {
        page = from + 1;
        target = m_pageBoxes(page);
    } else if (const int box = m_pageBoxes.indexOf(current); !next && box > 0) {
        // Shift+Tab in the box of page 3 leads to the button of page 2; the box of page 0 has no
        // page before it and is left to the base class.
        page = box - 1;
        target = m_browseButtons(page);
    }
    if (!target)
        return Form::focusNextPrevChild(next);
    // The page has to be in front first, since a hidden control cannot take the focus. Setting the
    // focus last also gives target the final word should the tab switch move the focus itself. The
    // Tab reasons make a line edit select its text, as with ordinary tabbing.
    SSTab1->setTab(page);
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
