/*
 * Pages through the pictures of a request as a grid of thumbnails and passes the marked one to the
 * viewer, the editor or the sound player. Activation reads the entries, and from then on m_first,
 * m_rows and m_columns decide which of them are on screen. Paging, resizing and a new thumbnail
 * size meet in ArrangeThumbnails, which places pooled widgets and asks the cache for their
 * pictures; those decoded later arrive through pictureReady. A click stores the entry's paths in
 * two hidden text boxes, which the buttons read. Hiding the grid also removes the mark, so a
 * picture has to be clicked again after paging.
 */
#include "media/frmBrowser.h"

#include "media/SlideShowLists.h"
#include "media/SlideShowOptions.h"
#include "media/ThumbnailView.h"
#include "media/frmLeadEdit.h"
#include "media/frmPicturePresentation.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/kit/PlacedControls.h"
#include "services/kit/RecordPictures.h"
#include "services/kit/SoundShell.h"
#include "services/records/basVelunda.h"

#include "platform/ErrorTrace.h"
#include "platform/imaging/ThumbnailCache.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace media {

namespace {

// Twips, like the button sizes below. The value is the top of the image frame and is also
// subtracted from the window height in Form_Resize, so the two stay in step.
constexpr int kAreaTop = 1440;
constexpr int kRowButtonWidth = 1935;
constexpr int kRowButtonHeight = 375;

// Gives the button no position: Form_Resize lays out the whole row.
QPushButton* rowButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->resize(twips(kRowButtonWidth), twips(kRowButtonHeight));
    return b;
}

} // namespace

frmBrowser::frmBrowser(const mediarequests::BrowserRequest& request, QWidget* parent)
    : Form(parent)
    , m_request(request)
    , m_cache(new imaging::ThumbnailCache(96LL * 1024 * 1024, this))
{
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    SetCaption(QStringLiteral("Browser"));
    setMinimumSize(twips(8400), twips(6165));
    resize(twips(8400), twips(6165));

    using placed::Kind;
    placed::build(this, {
        {.kind = Kind::Label, .name = "lblFormTitle", .into = lblFormTitle, .left = 120, .top = 120, .width = 6615,
         .height = 400},
        {.kind = Kind::Label, .name = "lblTitel1", .into = lblTitel1, .left = 120, .top = 720, .width = 1455},
        {.kind = Kind::Text, .name = "txtTitel", .into = txtTitel, .left = 1680, .top = 720, .width = 3015,
         .height = 285},
        {.kind = Kind::Label, .name = "lblTitel2", .into = lblTitel2, .left = 120, .top = 1080, .width = 1455},
        {.kind = Kind::Text, .name = "txtTitel2", .into = txtTitel2, .left = 1680, .top = 1080, .width = 3015,
         .height = 285},
        {.kind = Kind::Label, .name = "lblTitel4", .into = lblTitel4, .text = "Bildgrösse", .left = 4800, .top = 720,
         .width = 1215},
        {.kind = Kind::List, .name = "cboThumbWidth", .into = cboThumbWidth, .left = 4800, .top = 1080, .width = 1215,
         .make = placed::editable<ComboBox>},
        {.kind = Kind::Button, .name = "cmdPicturePresentation", .into = cmdPicturePresentation,
         .text = "Präsentation starten", .left = 6120, .top = 720, .width = 2055},
        {.kind = Kind::Check, .name = "chkOptionen", .into = chkOptionen, .text = "Optionen zeigen", .left = 6120,
         .top = 1200, .width = 2055, .height = 240},
    });
    QFont big = lblFormTitle->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblFormTitle->setFont(big);
    // The box is editable, and NoInsert keeps typed widths from being added to the list.
    cboThumbWidth->setInsertPolicy(QComboBox::NoInsert);
    cboThumbWidth->addItems(ThumbWidthList());

    fraImageFrame = new QFrame(this);
    fraImageFrame->setObjectName(QStringLiteral("fraImageFrame"));
    fraImageFrame->setFrameShape(QFrame::StyledPanel);
    fraImageFrame->move(twips(120), twips(kAreaTop));
    // The mark is a child of the image frame, like the thumbnails, so it shares their coordinates
    // and can be stacked beneath one of them.
    shpMark = new QFrame(fraImageFrame);
    shpMark->setObjectName(QStringLiteral("shpMark"));
    shpMark->setAutoFillBackground(true);
    QPalette markPalette = shpMark->palette();
    markPalette.setColor(QPalette::Window, QColor(0, 0, 0x80));
    shpMark->setPalette(markPalette);
    shpMark->hide();
    scrVertScroll = new QScrollBar(Qt::Vertical, fraImageFrame);
    scrVertScroll->setObjectName(QStringLiteral("scrVertScroll"));
    scrVertScroll->setRange(0, 0);
    // A drag counts when the thumb is released, not while it moves.
    scrVertScroll->setTracking(false);

    // This needs a second build call because the options frame is handed cboThumbWidth, which the
    // first call creates.
    placed::build(this, {
        {.kind = Kind::Frame, .name = "fraPresentOptions", .left = 3600, .top = 1440, .width = 4575, .height = 3735,
         .hidden = true,
         .make = [this](QWidget* parent) { return fraPresentOptions = new SlideShowOptions(cboThumbWidth, parent); }},
    });

    cmdPlayWav = rowButton(this, "cmdPlayWav", QStringLiteral("Spracheingabe abs&pielen"));
    // Hidden until FillPicturePathList finds an entry with a sound, and disabled until an entry
    // that has one is clicked.
    cmdPlayWav->hide();
    cmdPlayWav->setEnabled(false);
    cmdEdit = rowButton(this, "cmdEdit", QStringLiteral("Bild bearbeiten..."));
    cmdZeigeMarkiertesBild = rowButton(this, "cmdZeigeMarkiertesBild", QStringLiteral("Bild zeigen..."));
    cmdExit = rowButton(this, "cmdExit", QStringLiteral("Zurück [Esc]"));
    SetCancelButton(cmdExit);

    // These two boxes are not shown. They hold the picture and sound paths of the clicked entry
    // for IsMarked and the button handlers.
    txtPath = new QLineEdit(this);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    txtPath->hide();
    txtPathToWave = new QLineEdit(this);
    txtPathToWave->setObjectName(QStringLiteral("txtPathToWave"));
    txtPathToWave->hide();

    // Changes the code makes to the bar itself raise m_settingScroll first, so only the user's
    // scrolling turns pages.
    connect(scrVertScroll, &QScrollBar::valueChanged, this, [this](int v) {
        if (!m_settingScroll)
            scrVertScroll_Change(v);
    });
    connect(cmdZeigeMarkiertesBild, &QPushButton::clicked, this, [this] { cmdZeigeMarkiertesBild_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdPlayWav, &QPushButton::clicked, this, [this] { cmdPlayWav_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdPicturePresentation, &QPushButton::clicked, this, [this] { cmdPicturePresentation_Click(); });
    // The activated signal comes from a user's choice and not from setting the box in code, so
    // loading the settings does not rebuild the grid through it.
    connect(cboThumbWidth, qOverload<int>(&QComboBox::activated), this, [this] { cboThumbWidth_Click(); });
    connect(chkOptionen, &QCheckBox::clicked, this, [this] { chkOptionen_Click(); });
    connect(m_cache, &imaging::ThumbnailCache::ready, this,
            [this](const QString& path, const QSize&) { pictureReady(path); });
}

frmBrowser::~frmBrowser() = default;

void frmBrowser::Form_Load()
{
    resize(twips(8400), twips(6165));
    DialogPlacement::PlaceOverMainWindow(*this);
    m_rows = m_columns = m_first = 0;
    // The three option lists are German already; nothing to localise.
    fraPresentOptions->LoadDiaShowSettings();
    txtTitel->setText(m_request.title);
    txtTitel2->setText(m_request.subTitle);
    lblTitel1->setText(m_request.titleLabel);
    lblTitel2->setText(m_request.subLabel);
    SetCaption(m_request.caption);
    lblFormTitle->setText(m_request.caption);
}

// Reads the entries anew on each activation, before the grid is arranged, since the grid and the
// bar's maximum both depend on their number.
void frmBrowser::Form_Activate()
{
    cmdZeigeMarkiertesBild->setFocus();
    m_lastScroll = scrVertScroll->value();
    MousePointer::Set(MousePointer::Hourglass);
    FillPicturePathList();
    // A smaller maximum can pull the bar's value down and emit valueChanged; the flag stops that
    // from being taken for paging.
    m_settingScroll = true;
    scrVertScroll->setMaximum(int(m_entries.size()));
    m_settingScroll = false;
    HideThumbnails();
    ArrangeThumbnails();
    SetThumbnailScrollSteps();
    // Openers may have set the hourglass; the browser ends with the normal pointer.
    MousePointer::Set(MousePointer::Default);
}

// The image frame takes what the margins leave: a window 8400 wide and 6165 high gives 8400 - 350
// = 8050 by 6165 - 1440 - 1000 = 3725 twips. If either result is not positive, the frame keeps its
// last size.
void frmBrowser::Form_Resize()
{
    if (!IsLoaded())
        return;
    HideThumbnails();
    const int areaHeight = Height() - kAreaTop - 1000;
    const int areaWidth = Width() - 350;
    if (areaHeight > 0 && areaWidth > 0) {
        fraImageFrame->resize(twips(areaWidth), twips(areaHeight));
        scrVertScroll->setGeometry(twips(areaWidth - 300), twips(120), twips(255), twips(areaHeight - 150));
    }
    // Each button of the row is 1935 wide, or as wide as its caption needs.
    const QList<QPushButton*> row = {cmdPlayWav, cmdEdit, cmdZeigeMarkiertesBild, cmdExit};
    QList<int> widths;
    int total = 0;
    for (QPushButton* b : row) {
        widths << std::max(kRowButtonWidth, toTwips(b->sizeHint().width()));
        total += widths.last();
    }
    // Centres the row. With four buttons of 1935 the total is 7740, so a width of 8400 gives (8400
    // - 7740 - 200) / 2 + 100 = 330 on the left and as much on the right. The sound button counts
    // even while hidden, so the others do not shift when it appears.
    int left = (Width() - total - 200) / 2 + 100;
    const int rowTop = Height() - kRowButtonHeight - 550;
    for (qsizetype k = 0; k < row.size(); ++k) {
        row[k]->setGeometry(twips(left), twips(rowTop), twips(widths[k]), twips(kRowButtonHeight));
        left += widths[k];
    }
    // ArrangeThumbnails hands the previous counts to the grid calculation. They are zeroed where
    // the area or the thumbnail size may have changed; paging keeps them.
    m_rows = m_columns = 0;
    ArrangeThumbnails();
    SetThumbnailScrollSteps();
}

// Drops decoding work still waiting in the queue and stores the slide show options. Cancel is left
// untouched, so closing is not held up here.
void frmBrowser::Form_Unload(int&)
{
    m_cache->dropQueued();
    fraPresentOptions->SaveDiaShowSettings();
}

void frmBrowser::FillPicturePathList()
{
    m_entries = ReadBrowserEntries(m_request);
    if (AnyWave(m_entries)) {
        cmdPlayWav->show();
        fraPresentOptions->chkWithSound->show();
    }
}

// Hiding shpMark also makes IsMarked false, although txtPath keeps its text. The widgets stay in
// m_views for the next page; only the list of shown places is emptied.
void frmBrowser::HideThumbnails()
{
    shpMark->hide();
    for (ThumbnailView* view : std::as_const(m_views))
        view->hide();
    m_shown.clear();
}

int frmBrowser::thumbWidth() const
{
    return cboThumbWidth->Text().trimmed().toInt();
}

// Text that is no number reads as 0, and the lower bound of 1 then keeps the requested size from
// being empty.
QSize frmBrowser::thumbPixels() const
{
    const int side = std::max(1, twips(thumbWidth()));
    return {side, side};
}

// Works out the places for the page starting at m_first and binds the pool's widgets to them:
// m_views[i] belongs to m_shown[i], which Thumbnail and pictureReady rely on. The calculation is
// called with its namespace because this method's own name would hide it.
void frmBrowser::ArrangeThumbnails()
{
    const int t = thumbWidth();
    const GridArrangement grid = media::ArrangeThumbnails(toTwips(fraImageFrame->width()),
                                                          toTwips(fraImageFrame->height()), t, m_first,
                                                          int(m_entries.size()), m_rows, m_columns);
    m_rows = grid.rows;
    m_columns = grid.columns;
    for (ThumbnailView* view : std::as_const(m_views))
        view->hide();
    m_shown = grid.places;
    const QSize pixels = thumbPixels();
    // The shown page goes to the decoders first, in reading order.
    m_cache->dropQueued();
    // Counts down from a million while the prefetch starts at 0 and goes negative, so the visible
    // page ranks above it. Twelve thumbnails get 1000000 down to 999989.
    int priority = 1000000;
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        const ThumbnailPlace& place = m_shown[i];
        // The pool only grows, when a page needs more widgets than any before. The connections are
        // made once per widget and stay right on reuse, because the signal carries the entry
        // number that setEntry assigned.
        if (i >= m_views.size()) {
            auto* view = new ThumbnailView(fraImageFrame);
            connect(view, &ThumbnailView::Click, this, [this](int entry) { Thumbnail_Click(entry); });
            connect(view, &ThumbnailView::DblClick, this, [this](int entry) {
                Q_UNUSED(entry);
                cmdZeigeMarkiertesBild_Click();
            });
            m_views.append(view);
        }
        ThumbnailView* view = m_views[i];
        const QString& path = m_entries[place.index].picture;
        view->setEntry(place.index, path);
        view->setGeometry(twips(place.left), twips(place.top), pixels.width(), pixels.height());
        view->setPicture(m_cache->request(path, pixels, priority--));
        view->show();
    }
    // Widgets created above lie on top of their older siblings, so the bar is brought back to the
    // front.
    scrVertScroll->raise();
    prefetchAround(int(m_shown.size()));
}

// With 100 entries, m_first 24 and 12 shown, this requests 36 to 59 and then 12 to 23, at
// priorities 0 to -35. Both loops are clipped to the list, and a page counts as at least one
// entry.
void frmBrowser::prefetchAround(int shownCount)
{
    // Two pages ahead and one back, so paging finds them decoded.
    const int n = int(m_entries.size());
    const QSize pixels = thumbPixels();
    const int page = std::max(shownCount, 1);
    int priority = 0;
    for (int i = m_first + page; i < std::min(n, m_first + 3 * page); ++i)
        m_cache->request(m_entries[i].picture, pixels, priority--);
    for (int i = std::max(0, m_first - page); i < m_first; ++i)
        m_cache->request(m_entries[i].picture, pixels, priority--);
}

// Asks the cache at the current thumbnail size, not the size the signal reports, because the width
// may have changed since the request. The loop does not stop at a match, as several entries may
// name the same file.
void frmBrowser::pictureReady(const QString& path)
{
    const QSize pixels = thumbPixels();
    // A file that cannot be read keeps an empty thumbnail; the skip is noted.
    if (const int error = m_cache->failure(path, pixels))
        errortrace::Record(lcUi(), error, QStringLiteral("Vorschaubild nicht lesbar"), path);
    for (qsizetype i = 0; i < m_shown.size() && i < m_views.size(); ++i) {
        ThumbnailView* view = m_views[i];
        if (view->path() == path && !view->hasPicture())
            view->setPicture(m_cache->cached(path, pixels));
    }
}

// Looks only through the widgets in use; those further on in the pool may still carry the entry
// numbers of an earlier page.
ThumbnailView* frmBrowser::Thumbnail(int entry) const
{
    for (qsizetype i = 0; i < m_shown.size() && i < m_views.size(); ++i) {
        if (m_views[i]->entry() == entry)
            return m_views[i];
    }
    return nullptr;
}

void frmBrowser::SetThumbnailScrollSteps()
{
    m_steps = ThumbnailScrollSteps(m_rows, m_columns, m_steps);
    scrVertScroll->setPageStep(m_steps.large);
    scrVertScroll->setSingleStep(m_steps.small);
}

// m_first is kept, so the grid is rebuilt from the same starting entry with the new thumbnail
// size.
void frmBrowser::RebuildThumbnailGrid()
{
    HideThumbnails();
    m_rows = m_columns = 0;
    ArrangeThumbnails();
    SetThumbnailScrollSteps();
}

void frmBrowser::setScrollValue(int value)
{
    m_settingScroll = true;
    scrVertScroll->setValue(value);
    m_settingScroll = false;
}

// The bar is set last and under the flag, so moving it to the page's value does not start another
// page change.
void frmBrowser::applyMove(const PageMove& move)
{
    if (!move.moved)
        return;
    m_first = move.first;
    HideThumbnails();
    ArrangeThumbnails();
    setScrollValue(move.scrollValue);
}

// The last position is read back from the bar instead of taken from value, because applyMove may
// have set it elsewhere. The next change is measured from there. Focus then leaves the bar for the
// show button.
void frmBrowser::scrVertScroll_Change(int value)
{
    applyMove(ScrollBarChange(value, m_lastScroll, scrVertScroll->maximum(), m_first, m_rows, m_columns,
                              int(m_entries.size()), m_steps));
    m_lastScroll = scrVertScroll->value();
    cmdZeigeMarkiertesBild->setFocus();
}

// Uses isHidden because it reflects only the mark's own hide and show calls; isVisible would also
// be false while the window itself is not shown.
bool frmBrowser::IsMarked() const
{
    return !shpMark->isHidden() && !txtPath->text().isEmpty();
}

// Accepts only numbers within m_entries. The old paths are cleared first, then the mark is placed
// and the new entry's paths stored.
void frmBrowser::Thumbnail_Click(int entry)
{
    if (entry < 0 || entry >= m_entries.size())
        return;
    txtPath->clear();
    txtPathToWave->clear();
    if (ThumbnailView* view = Thumbnail(entry)) {
        const int t = thumbWidth();
        const QPoint at(toTwips(view->x()), toTwips(view->y()));
        // The mark sticks out behind the thumbnail as a border: 35 twips to the left and above, 30
        // to the right and below. For a width of 1200 it runs from 35 before the left edge to 1230
        // after it.
        shpMark->setGeometry(twips(at.x() - 35), twips(at.y() - 35), twips(t + 65), twips(t + 65));
        shpMark->show();
        shpMark->stackUnder(view);
    }
    const BrowserEntry& e = m_entries[entry];
    txtPath->setText(e.picture);
    txtPathToWave->setText(e.wave);
    // An entry without its own title or subtitle leaves the text that is already there, from the
    // request or an earlier click.
    if (!e.title.isEmpty())
        txtTitel->setText(e.title);
    if (!e.subTitle.isEmpty())
        txtTitel2->setText(e.subTitle);
    cmdPlayWav->setEnabled(!e.wave.isEmpty());
}

void frmBrowser::ShowMarkedPicture()
{
    MousePointer::Set(MousePointer::Hourglass);
    Dialogs::ShowModal(new frmLeadEdit({txtPath->text(), txtPathToWave->text()}), this);
    MousePointer::Set(MousePointer::Default);
}

void frmBrowser::cmdZeigeMarkiertesBild_Click()
{
    if (!IsMarked()) {
        Dialogs::MsgBox(QStringLiteral("Sie haben noch kein Bild bestimmt."), Msg::Information,
                        basVelunda::MainCaption());
        return;
    }
    ShowMarkedPicture();
}

void frmBrowser::cmdEdit_Click()
{
    if (!IsMarked()) {
        Dialogs::MsgBox(QStringLiteral("Sie haben noch kein Bild bestimmt."), Msg::Information,
                        basVelunda::MainCaption());
        return;
    }
    basVelunda::EditPictureFile(txtPath->text());
}

void frmBrowser::cmdPlayWav_Click()
{
    if (txtPathToWave->text().isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("Sie haben noch keine Audiodatei bestimmt."), Msg::Information,
                        basVelunda::MainCaption());
        return;
    }
    basVelunda::PlayWave(txtPathToWave->text());
}

// Passes the request, not the marked entry, so no mark is needed. The options frame itself is
// handed over, so the show works with the settings as they stand in this window.
void frmBrowser::cmdPicturePresentation_Click()
{
    Dialogs::ShowModal(new frmPicturePresentation(fraPresentOptions, m_request), this);
}

void frmBrowser::cboThumbWidth_Click()
{
    RebuildThumbnailGrid();
}

// The options frame covers part of the image frame's area, so it has to be raised to be seen above
// the thumbnails.
void frmBrowser::chkOptionen_Click()
{
    fraPresentOptions->setVisible(chkOptionen->isChecked());
    if (chkOptionen->isChecked())
        fraPresentOptions->raise();
}

} // namespace media
