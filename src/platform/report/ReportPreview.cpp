#include "platform/report/ReportPreview.h"

#include "platform/AppError.h"
#include "platform/Printers.h"
#include "platform/ErrorTrace.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ScreenPlacement.h"

#include <QComboBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QDialog>
#include <QPagedPaintDevice>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>

namespace report {

namespace {

const double kZooms[] = {0.5, 0.75, 1.0, 1.5, 2.0};
// The window's size where the screen has the room.
constexpr QSize kFullSize(980, 760);
// The rows of commands over the page, in pixels.
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kRowHeight = 28;
constexpr int kStepWidth = 36;
constexpr int kPageLabelWidth = 120;   // at the least
constexpr int kZoomWidth = 80;
constexpr int kMinimumPageHeight = 120;
// Lines counted in one step while the preview waits for the user: a few
// milliseconds, so the window answers in between.
constexpr int kLinesCountedAtOnce = 2000;

// A command's width: its text whole, and alike for the short ones.
int commandWidth(const QPushButton& b)
{
    return qMax(130, b.sizeHint().width());
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

const QList<SaveChoice>& SaveChoices()
{
    static const QList<SaveChoice> choices = {
        {QStringLiteral("PDF-Dokument"), QStringLiteral("*.pdf"), ReportControl::PdfDocument},
        {QStringLiteral("Text"), QStringLiteral("*.txt"), ReportControl::TextFormat},
        {QStringLiteral("Kommagetrennte Werte (CSV)"), QStringLiteral("*.csv"), ReportControl::CommaSeparated},
        {QStringLiteral("Durch Semikolon getrennte Werte"), QStringLiteral("*.csv"), ReportControl::CharacterSeparated},
        {QStringLiteral("Tabulatorgetrennter Text"), QStringLiteral("*.tab"), ReportControl::TabSeparated},
        {QStringLiteral("Text mit festen Spaltenbreiten"), QStringLiteral("*.txt"), ReportControl::RecordFormat},
        {QStringLiteral("Tabellenkalkulation (xlsx)"), QStringLiteral("*.xlsx"), ReportControl::FirstSpreadsheet},
        {QStringLiteral("OpenDocument-Text"), QStringLiteral("*.odt"), ReportControl::FirstWordProcessor},
        {QStringLiteral("Rich Text Format"), QStringLiteral("*.rtf"), ReportControl::RichText},
        {QStringLiteral("Data Interchange Format"), QStringLiteral("*.dif"), ReportControl::DataInterchange},
    };
    return choices;
}

frmReportPreview::frmReportPreview(ReportDocument doc, QWidget* parent) : Form(parent), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("frmReportPreview"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    cmdFirst = button(QStringLiteral("cmdFirst"), QStringLiteral("|<"), this);
    cmdPrevious = button(QStringLiteral("cmdPrevious"), QStringLiteral("<"), this);
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setAlignment(Qt::AlignCenter);
    cmdNext = button(QStringLiteral("cmdNext"), QStringLiteral(">"), this);
    cmdLast = button(QStringLiteral("cmdLast"), QStringLiteral(">|"), this);
    cboZoom = new QComboBox(this);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    for (double z : kZooms)
        cboZoom->addItem(QStringLiteral("%1 %").arg(qRound(z * 100)));
    cmdPrint = button(QStringLiteral("cmdPrint"), QStringLiteral("&Drucken"), this);
    cmdSave = button(QStringLiteral("cmdSave"), QStringLiteral("&Speichern unter ..."), this);
    cmdMail = button(QStringLiteral("cmdMail"), QStringLiteral("Per &E-Mail senden"), this);
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("S&chließen"), this);
    scrPage = new QScrollArea(this);
    scrPage->setObjectName(QStringLiteral("scrPage"));
    scrPage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrPage->setBackgroundRole(QPalette::Dark);
    imgPage = new QLabel;
    imgPage->setObjectName(QStringLiteral("imgPage"));
    scrPage->setWidget(imgPage);
    // Narrow, it shows the commands in two rows over the page.
    setMinimumSize(2 * kMargin + qMax(navigationWidth(), commandsWidth()),
                   kGap + 2 * (kRowHeight + kGap) + kMinimumPageHeight + kMargin);
    // Its full size where the screen has the room, else the screen's
    // available area; once the window system gave the frame, the frame too
    // stands within it.
    const QRect room = ui::AvailableArea(*this);
    resize(qBound(minimumWidth(), room.width(), kFullSize.width()),
           qBound(minimumHeight(), room.height(), kFullSize.height()));
    SetCancelButton(cmdClose);

    connect(cmdFirst, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { showPage(m_doc.pageCount() - 1); });
    // The pages are counted in steps while the first one is read; then the
    // page shown says of how many.
    m_counting = new QTimer(this);
    m_counting->setInterval(0);
    connect(m_counting, &QTimer::timeout, this, [this] {
        if (!m_doc.countPages(kLinesCountedAtOnce))
            return;
        m_counting->stop();
        showPage(m_page);
    });
    connect(cboZoom, &QComboBox::currentIndexChanged, this, [this] { showPage(m_page); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdMail, &QPushButton::clicked, this, [this] { cmdMail_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
    auto* down = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    connect(down, &QShortcut::activated, this, [this] { showPage(m_page + 1); });
    auto* up = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(up, &QShortcut::activated, this, [this] { showPage(m_page - 1); });
}

QList<QPushButton*> frmReportPreview::commands() const
{
    return {cmdPrint, cmdSave, cmdMail, cmdClose};
}

// The page label's width for a count of `digits` digits: the widest such
// label whole ("Seite 8888 von 8888").
int frmReportPreview::pageLabelWidth(int digits) const
{
    const QString widest(qMax(1, digits), QLatin1Char('8'));
    return qMax(kPageLabelWidth,
                lblPage->fontMetrics().horizontalAdvance(QStringLiteral("Seite %1 von %1").arg(widest)) + 2 * kGap);
}

int frmReportPreview::navigationWidth() const
{
    return 4 * kStepWidth + qMax(kPageLabelWidth, m_pageLabelWidth) + kZoomWidth + 5 * kGap;
}

int frmReportPreview::commandsWidth() const
{
    int width = -kGap;
    for (const QPushButton* b : commands())
        width += commandWidth(*b) + kGap;
    return width;
}

void frmReportPreview::Form_Resize()
{
    // The page commands on the left and the others on the right, in one row
    // over the page where the window is wide enough for both; else the
    // others in a second row of their own. The page area takes the rest.
    int x = kMargin;
    int y = kGap;
    auto place = [&](QWidget* w, int width) {
        w->setGeometry(x, y, width, kRowHeight);
        x += width + kGap;
    };
    place(cmdFirst, kStepWidth);
    place(cmdPrevious, kStepWidth);
    place(lblPage, qMax(kPageLabelWidth, m_pageLabelWidth));
    place(cmdNext, kStepWidth);
    place(cmdLast, kStepWidth);
    place(cboZoom, kZoomWidth);
    const int needed = commandsWidth();
    if (kMargin + navigationWidth() + 4 * kGap + needed + kMargin > width())
        y += kRowHeight + kGap;
    x = qMax(kMargin, width() - kMargin - needed);
    for (QPushButton* b : commands())
        place(b, commandWidth(*b));
    const int top = y + kRowHeight + kGap;
    scrPage->setGeometry(kMargin, top, qMax(50, width() - 2 * kMargin), qMax(50, height() - top - kMargin));
}

double frmReportPreview::Zoom() const
{
    return kZooms[qBound(0, cboZoom->currentIndex(), int(std::size(kZooms)) - 1)];
}

void frmReportPreview::Form_Load()
{
    SetCaption(QStringLiteral("Vorschau - ") + m_doc.reportTemplate().title);
    cboZoom->setCurrentIndex(2);
    showPage(0);
}

void frmReportPreview::showPage(int page)
{
    // Pages are painted when shown, so a long report opens at once; a page
    // shown before the pages are counted says so until they are.
    page = qMax(0, page);
    while (page > 0 && !m_doc.hasPageAfter(page - 1))
        --page;
    m_page = page;
    // A short report is counted at once.
    const bool counted = m_doc.countPages(kLinesCountedAtOnce);
    const QString of = counted ? QString::number(m_doc.pageCount()) : QStringLiteral("…");
    imgPage->setPixmap(QPixmap::fromImage(m_doc.pageImage(m_page, Zoom(), false)));
    imgPage->adjustSize();
    lblPage->setText(QStringLiteral("Seite %1 von %2").arg(m_page + 1).arg(of));
    // A count longer than the label holds widens it, and the commands are
    // placed again.
    const int labelWidth = pageLabelWidth(int(QString::number(counted ? m_doc.pageCount() : m_page + 1).size()));
    if (labelWidth > m_pageLabelWidth) {
        m_pageLabelWidth = labelWidth;
        Form_Resize();
    }
    const bool more = m_doc.hasPageAfter(m_page);
    cmdFirst->setEnabled(m_page > 0);
    cmdPrevious->setEnabled(m_page > 0);
    cmdNext->setEnabled(more);
    cmdLast->setEnabled(more);
    if (!counted && !m_counting->isActive())
        m_counting->start();
}

void frmReportPreview::cmdPrint_Click()
{
    const std::unique_ptr<QPagedPaintDevice> printer = printers::DefaultPrinter(m_doc.reportTemplate().title, true);
    if (!printer) {
        Dialogs::MsgBox(QStringLiteral("Sie haben noch keinen Standard-Drucker definiert."), Msg::Information, windowTitle());
        return;
    }
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                       m_doc.reportTemplate().landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0)));
    QPointer<QDialog> dialog = printers::NewPrintDialog(*printer, this);
    dialog->setObjectName(QStringLiteral("dlgPrint"));
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    Dialogs::ShowModal(dialog, this);
    const bool accepted = dialog && dialog->result() == QDialog::Accepted;
    delete dialog.data();
    if (accepted)
        m_doc.paint(*printer);
}

void frmReportPreview::cmdSave_Click()
{
    QStringList filter;
    for (const SaveChoice& c : SaveChoices())
        filter << c.description << c.pattern;
    FileDialog dlg;
    dlg.DialogTitle = QStringLiteral("Bericht speichern unter");
    dlg.Filter = filter.join(QLatin1Char('|'));
    dlg.FilterIndex = 1;
    dlg.Flags = FileDialog::OverwritePrompt | FileDialog::HideReadOnly;
    dlg.ShowSave();
    if (dlg.FileName.isEmpty())
        return;
    // A suffix the user typed decides the type; without one the chosen filter does.
    QString path = dlg.FileName;
    SaveChoice choice = SaveChoices().value(qBound(1, dlg.FilterIndex, int(SaveChoices().size())) - 1);
    const QString typed = QFileInfo(path).suffix();
    bool known = false;
    for (const SaveChoice& c : SaveChoices())
        if (!known && !typed.isEmpty() && c.pattern.mid(2).compare(typed, Qt::CaseInsensitive) == 0) {
            known = true;
            if (choice.pattern.mid(2).compare(typed, Qt::CaseInsensitive) != 0)
                choice = c;
        }
    if (!known)
        path += choice.pattern.mid(1);
    try {
        WriteReportFile(m_doc, choice.fileType, path);
    } catch (const AppError& e) {
        if (!e.detail().isEmpty())   // the engine's own words: for the log only
            errortrace::Record(lcUi(), e.number(), e.description(), "report file");
        Dialogs::MsgBox(e.text(), Msg::Exclamation, windowTitle());
    }
}

void frmReportPreview::cmdMail_Click()
{
    try {
        MailReport(m_doc);
    } catch (const AppError& e) {
        if (!e.detail().isEmpty())   // the engine's own words: for the log only
            errortrace::Record(lcUi(), e.number(), e.description(), "report mail");
        Dialogs::MsgBox(e.text(), Msg::Information, windowTitle());
    }
}

void ShowPreview(const ReportDocument& doc, QWidget* owner)
{
    auto* form = new frmReportPreview(doc, owner);
    Dialogs::ShowModal(form, owner);
}

} // namespace report
