// The archive window: its controls, its life cycle and its list, and how
// it is opened.

#include "media/archives/frmMediaArchiv.h"

#include "media/PictureCanvas.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/kit/FormRegistry.h"
#include "services/dialogs/Logo.h"
#include "services/kit/PlacedControls.h"
#include "services/records/ResumeNext.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/db/Database.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace media {

using archives::Kind;
using archives::Variant;
using placed::Kind::Button;
using placed::Kind::Label;

namespace {

// Heights and positions here are in twips and pass through twips() before they reach a widget. The
// frame ends at 1080 + 3975 = 5055, which leaves 165 below it.
constexpr int ClientHeight = 5220;

// The current row's field of a data control; invalid without one.
QVariant currentValue(DataControl* data, const QString& field)
{
    if (!data)
        return {};
    const db::Recordset rs = data->Recordset();
    // A recordset with rows can still stand before the first or after the last one, so the count
    // alone doesn't prove that there is a current row.
    if (!rs || rs.RecordCount() < 1 || rs.IsBOF() || rs.IsEOF())
        return {};
    QVariant value;
    // When the read throws, the assignment never happens and value stays invalid, so callers see a
    // failed read just as they see a missing row.
    basVelunda::ResumeNext([&] { value = rs.value(field); }, "archive field");
    return value;
}

} // namespace

QString frmMediaArchiv::asText(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

void frmMediaArchiv::notice(const QString& text)
{
    Dialogs::MsgBox(text, Msg::Information, basVelunda::MainCaption());
}

// The variant is held by reference and must outlive the window, while the request is copied. The
// three build steps fill the control pointers that fitCaptions() measures and connectCommands()
// connects, so both have to run after them.
frmMediaArchiv::frmMediaArchiv(const Variant& variant, ModuleForm& parent,
                               const mediarequests::ArchiveRequest& request)
    : m_variant(variant)
    , m_request(request)
    , m_parent(&parent)
    , m_parentWidget(parent.form().Widget())
{
    setObjectName(QString::fromLatin1(variant.formName));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    SetCaption(QString::fromUtf8(variant.caption));
    setFixedSize(twips(variant.width), twips(ClientHeight));
    setAcceptDrops(true);

    // Must exist before buildFrame(), which hands it to the list as data source and binds the
    // voice path label to it.
    m_datPando = new DataControl(QStringLiteral("datPando"), this);

    buildHeader();
    buildCommands();
    buildFrame();
    fitCaptions();

    // Out of sight, as in every archive: the title label and the logo.
    placed::build(this, {{Label, "lblFormTitle", lblFormTitle, variant.caption, 120, ClientHeight + 200, 3000}});
    lblFormTitle->hide();
    imgLOGO = new ImageBox(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->hide();

    connectCommands();
}

// Places the variant's header boxes by their position in its list and then sorts them into
// txtTitel, txtLand and txtZiel by name. The window finds the boxes again by object name when it
// fills them.
void frmMediaArchiv::buildHeader()
{
    // Two boxes share the row in halves; the drive book's three boxes have
    // a wide destination and two date boxes.
    struct Place {
        const char* label;
        int labelLeft, labelWidth, boxLeft, boxWidth;
    };
    // Each label ends just before its box: 240 + 840 = 1080, and the box starts at 1110. Both
    // layouts end at the same right edge, 5070 + 2985 = 8055 and 6480 + 1575 = 8055, which is also
    // where the Zurück button ends.
    static const QList<Place> two{{"lblHeader_0", 240, 840, 1110, 2970}, {"lblHeader_1", 4200, 840, 5070, 2985}};
    static const QList<Place> three{{"lblHeader_0", 240, 840, 1110, 2610},
                                    {"lblHeader_1", 3840, 480, 4350, 1560},
                                    {"lblHeader_2", 6030, 420, 6480, 1575}};
    const QList<archives::HeaderBox>& boxes = m_variant.header;
    // Any count other than three takes the two-box layout, so a single box would get the left half
    // only.
    const QList<Place>& places = boxes.size() == 3 ? three : two;
    QList<placed::Control> rows;
    for (qsizetype i = 0; i < boxes.size() && i < places.size(); ++i) {
        const archives::HeaderBox& h = boxes[i];
        const Place& p = places[i];
        // Only the title box can be tall; it then reaches down to 120 + 525 = 645 instead of 405.
        const bool tall = m_variant.tallTitle && qstrcmp(h.name, "txtTitel") == 0;
        rows.append({Label, p.label, {}, h.caption, p.labelLeft, 150, p.labelWidth});
        rows.append({placed::Kind::Text, h.name, {}, "", p.boxLeft, 120, p.boxWidth, tall ? 525 : 285});
    }
    const fieldpage::Controls made = placed::build(this, rows);
    for (const archives::HeaderBox& h : boxes) {
        auto* box = made.get<QLineEdit>(QString::fromLatin1(h.name));
        if (m_variant.greyHeader)
            box->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(192, 192, 192); }"));
        // The names are compared exactly, and whatever is neither txtTitel nor txtLand lands in
        // txtZiel. A member whose box the variant lacks stays null.
        if (qstrcmp(h.name, "txtTitel") == 0)
            txtTitel = box;
        else if (qstrcmp(h.name, "txtLand") == 0)
            txtLand = box;
        else
            txtZiel = box;
    }
}

void frmMediaArchiv::buildCommands()
{
    const int top = m_variant.commandTop;
    const bool pictures = isPictureArchive();
    placed::build(this, {
        {Button, pictures ? "cmdBildVonPlatte" : "cmdVideoVonPlatte", cmdVonPlatte,
         pictures ? "Bild(er) von Platte..." : "Video von Platte...", 240, top, 2175},
        {Button, "cmdBildVomScanner", cmdBildVomScanner, "Bild vom Scanner...", 2520, top, 2175},
        {Button, "cmdExit", cmdExit, "Zurück", 5760, top, 2295},
    });
    // The scanner button is built for videos too and only hidden, so the code that measures and
    // connects the row needs no null test.
    cmdBildVomScanner->setVisible(pictures);
    SetCancelButton(cmdExit);
}

void frmMediaArchiv::buildFrame()
{
    const bool pictures = isPictureArchive();
    // The list sits inside the frame, so its place counts from the frame's corner. For pictures it
    // ends at 240 + 4575 = 4815, leaving the preview its place from 4920 on; for videos it runs to
    // 7815, where the preview would end.
    placed::build(this, {
        {placed::Kind::Frame, "fraPfade", fraPfade, m_variant.frameCaption, 120, 1080, 8055, 3975},
        {placed::Kind::Grid, "dbgrdUebersicht", dbgrdUebersicht, "", 240, 360, pictures ? 4575 : 7575,
         pictures ? 2055 : 1815, "fraPfade"},
    });
    DBGridColumn& column = dbgrdUebersicht->Columns().Add(0);
    column.setCaption(pictures ? QStringLiteral("Pfad zum Bild") : QStringLiteral("Pfad zum Video"));
    // The same field name feeds the preview and the commands, so what they act on is the path
    // shown in the list.
    column.setDataField(pathField());
    dbgrdUebersicht->setRecordSelectors(true);
    dbgrdUebersicht->setAllowUpdate(true);
    dbgrdUebersicht->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list shows whatever recordset the data control holds, so RequeryList() only has to
    // replace that one.
    dbgrdUebersicht->setDataSource(m_datPando);

    if (pictures)
        buildPictureView();
    else
        buildVideoView();
    const int voiceTop = pictures ? 2520 : 2640;

    placed::build(fraPfade, {
        {Label, "lblDescription", lblDescription,
         pictures ? "Audiodatei zu diesem Bild" : "Audiodatei zu diesem Video", 240, voiceTop, 2100},
        {Label, "lblPfadZurWav", lblPfadZurWav, "", 2400, voiceTop, 5415},
        {Button, "cmdWaveZuBild", cmdWaveZuBild, "Spra&cheingabe von Datei ...", 240, 3000, 2535},
        {Button, "cmdPlayWave", cmdPlayWave, "Spracheingabe abs&pielen ...", 2880, 3000, 2295},
        {Button, "cmdCallRecorder", cmdCallRecorder, "Spracheingabe auf&nehmen ...", 5280, 3000, 2535},
        {Button, "cmdAnsicht", cmdAnsicht, pictures ? "Bildansicht..." : "Video abspielen...", 240, 3480, 1575},
        {Button, "cmdLoeschen", cmdLoeschen, pictures ? "Bild löschen" : "Video löschen", 1920, 3480, 1575},
        {Button, "cmdPrint", cmdPrint, m_variant.editCaption, 3600, 3480, 1575},
        {Button, "cmdBrowser", cmdBrowser, "Browser...", 5280, 3480, 1575},
    });
    lblPfadZurWav->setFrameShape(QFrame::Panel);
    lblPfadZurWav->setFrameShadow(QFrame::Sunken);
    // Bound to the data control, the label shows the voice path of the current entry without code
    // of its own in datPando_Reposition().
    m_datPando->bind(lblPfadZurWav, QStringLiteral("PfadZurWav"));
    // Nothing is loaded yet. RequeryList() turns on the entry commands and SetVoiceButtons() the
    // voice commands once there are entries.
    for (QPushButton* b : {cmdWaveZuBild, cmdPlayWave, cmdCallRecorder, cmdAnsicht, cmdLoeschen, cmdPrint, cmdBrowser})
        b->setEnabled(false);
    cmdPrint->setVisible(pictures);
    cmdBrowser->setVisible(pictures);
}

void frmMediaArchiv::connectCommands()
{
    connect(m_datPando, &DataControl::Reposition, this, [this] { datPando_Reposition(); });
    // Response is a reference, so the value the handler sets gets back to the data control.
    connect(m_datPando, &DataControl::Error, this, [this](int DataErr, int& Response) {
        datPando_Error(DataErr, Response);
    });
    connect(cmdVonPlatte, &QPushButton::clicked, this, [this] { cmdVonPlatte_Click(); });
    connect(cmdBildVomScanner, &QPushButton::clicked, this, [this] { cmdBildVomScanner_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdLoeschen, &QPushButton::clicked, this, [this] { cmdLoeschen_Click(); });
    connect(cmdAnsicht, &QPushButton::clicked, this, [this] { cmdAnsicht_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdBrowser, &QPushButton::clicked, this, [this] { cmdBrowser_Click(); });
    connect(cmdWaveZuBild, &QPushButton::clicked, this, [this] { cmdWaveZuBild_Click(); });
    connect(cmdPlayWave, &QPushButton::clicked, this, [this] { cmdPlayWave_Click(); });
    connect(cmdCallRecorder, &QPushButton::clicked, this, [this] { cmdCallRecorder_Click(); });
}

void frmMediaArchiv::fitCaptions()
{
    // The design's places are kept where the captions fit; where a caption
    // needs more room its control grows, the controls beside it move on, and
    // the frame and the window grow with them.
    const int gap = twips(105);
    // Lays out one row from left to right and returns its last pixel. At 15 twips to a pixel the
    // gap is 7: a first button at 16 with width 145 ends at 160, so its neighbour stays at 168; if
    // it needs 160 it ends at 175 and the neighbour moves to 182. Hidden buttons are measured too
    // and keep their room.
    const auto fitRow = [gap](const QList<QWidget*>& row) {
        // -1 stands for no control placed yet, so the first one keeps its own left edge.
        int right = -1;
        for (QWidget* w : row) {
            const int width = std::max(w->width(), w->sizeHint().width());
            const int x = right < 0 ? w->x() : std::max(w->x(), right + gap);
            w->setGeometry(x, w->y(), width, w->height());
            right = w->geometry().right();
        }
        return right;
    };
    // A label before a box: the box starts after the label, keeping its right edge.
    const auto fitLabel = [gap](QLabel* label, QWidget* box) {
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
        const int right = box->geometry().right();
        const int x = std::max(box->x(), label->geometry().right() + gap / 2);
        box->setGeometry(x, box->y(), std::max(right - x + 1, twips(600)), box->height());
    };
    // Starts from the present inner edge, 240 twips inside the frame, so the rows can only widen
    // the frame and never shrink it.
    int frameRight = fraPfade->width() - twips(240);
    frameRight = std::max(frameRight, fitRow({cmdWaveZuBild, cmdPlayWave, cmdCallRecorder}));
    frameRight = std::max(frameRight, fitRow({cmdAnsicht, cmdLoeschen, cmdPrint, cmdBrowser}));
    fitLabel(lblDescription, lblPfadZurWav);
    // These labels are null in a picture archive. The date caption has to move before its own box
    // is fitted, because that box starts after the caption.
    if (lblSizeCaption) {
        fitLabel(lblSizeCaption, lblFileAttrib);
        lblDateCaption->move(std::max(lblDateCaption->x(), lblFileAttrib->geometry().right() + gap), lblDateCaption->y());
        fitLabel(lblDateCaption, lblFileDate);
    }
    const int frameWidth = frameRight + twips(240);
    if (frameWidth > fraPfade->width()) {
        // The same growth goes to the voice path label, the list and the preview's position, so
        // their right edges keep their distance from the frame.
        const int grow = frameWidth - fraPfade->width();
        fraPfade->resize(frameWidth, fraPfade->height());
        lblPfadZurWav->resize(lblPfadZurWav->width() + grow, lblPfadZurWav->height());
        // The list takes the room; the preview keeps its size at the right.
        dbgrdUebersicht->resize(dbgrdUebersicht->width() + grow, dbgrdUebersicht->height());
        if (Lead1)
            Lead1->move(Lead1->x() + grow, Lead1->y());
    }
    int right = fitRow({cmdVonPlatte, cmdBildVomScanner, cmdExit});
    // The header labels have no members and are found by name. They are direct children of the
    // window, which keeps the search out of the frame.
    for (QLabel* l : findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblHeader_")),
                                           Qt::FindDirectChildrenOnly)) {
        // The prefix has ten characters, so lblHeader_2 gives 2, the position of its box in the
        // variant's header list.
        const int index = l->objectName().mid(10).toInt();
        if (index < m_variant.header.size()) {
            if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(m_variant.header[index].name)))
                fitLabel(l, box);
        }
    }
    // The path column fills the list.
    dbgrdUebersicht->Columns()[0].setWidth(int((dbgrdUebersicht->width() - twips(600)) * twipsPerPixel()));
    right = std::max(right, fraPfade->geometry().right());
    // The window keeps at least the variant's width and leaves 120 twips beside whatever reaches
    // furthest right. Its height doesn't change.
    const int width = std::max(this->width(), right + twips(120));
    setFixedSize(width, height());
}

// m_parent is a plain pointer that would not notice the parent's end. The QPointer to the parent's
// widget turns null when that widget is destroyed, so it is asked first.
OverviewSource* frmMediaArchiv::overview()
{
    return m_parentWidget ? m_parent->overview() : nullptr;
}

QString frmMediaArchiv::pathField() const
{
    return isPictureArchive() ? QStringLiteral("PfadZumBild") : QStringLiteral("PfadZumVideo");
}

QVariant frmMediaArchiv::entryValue(const QString& field) const
{
    return currentValue(m_datPando, field);
}

// Before the first query there may be no recordset, which counts as an empty list.
qint64 frmMediaArchiv::entryCount() const
{
    const db::Recordset rs = m_datPando->Recordset();
    return rs ? rs.RecordCount() : 0;
}

// --- life cycle ---------------------------------------------------------------

void frmMediaArchiv::Form_Load()
{
    if (m_variant.bound) {
        int mainWidth = 0;
        int mainHeight = 0;
        // Without an overview both sizes stay 0 and DialogPlacement gets them like that.
        if (OverviewSource* main = overview()) {
            mainWidth = main->MainWindow().Width();
            mainHeight = main->MainWindow().Height();
        }
        const auto [left, top] = DialogPlacement::OverMainWindow(mainWidth, mainHeight, Width(), Height());
        SetTop(top);
        SetLeft(left);
    } else {
        basVelunda::CenterFormOnScreen(*this);
    }
    // RequeryList() takes its query from this database, so the name must be set before the window
    // is activated.
    m_datPando->setDatabaseName(basConstants::gsDBPath);
    QCoreApplication::processEvents();
    basVelunda::SetLogoPicture(imgLOGO);
}

void frmMediaArchiv::Form_Activate()
{
    DoEvents(this);
    FillHeader();
    RequeryList();
    if (m_variant.focusAddButton)
        cmdVonPlatte->setFocus();
    MousePointer::Set(MousePointer::Default);
}

// The texts are matched to the boxes by position, not by name. value() gives an empty string where
// the request has fewer texts than the variant has boxes, so such a box is cleared.
void frmMediaArchiv::FillHeader()
{
    for (qsizetype i = 0; i < m_variant.header.size(); ++i) {
        if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(m_variant.header[i].name)))
            box->setText(m_request.header.value(i));
    }
}

// Fetches the entries of the parent record anew and sets the entry commands to match. The commands
// that add or remove entries call it afterwards, since their changes can bypass the open
// recordset.
void frmMediaArchiv::RequeryList()
{
    // Switched off first, so the commands are live again only after the count below has found
    // entries.
    for (QPushButton* b : {cmdAnsicht, cmdLoeschen, cmdPrint, cmdBrowser})
        b->setEnabled(false);
    basVelunda::ResumeNext([&] {
        db::QueryDef query = m_datPando->Database().QueryDefs(QString::fromLatin1(m_variant.listQuery));
        for (int i = 0; i < query.ParameterCount(); ++i) {
            // Only the parameter named by the variant gets the parent's key, whatever its position
            // or letter case; others are left as they are.
            if (query.Parameters(i).Name().compare(QLatin1String(m_variant.listParameter), Qt::CaseInsensitive) == 0)
                query.Parameters(i) = m_request.parentId;
        }
        // A dynaset can be changed, which the removal of a bound entry and the storing of a voice
        // path both rely on. If opening throws, setRecordset() isn't reached and the former list
        // stays.
        m_datPando->setRecordset(query.OpenRecordset(db::dbOpenDynaset));
    }, "archive list");
    if (entryCount() > 0) {
        for (QPushButton* b : {cmdAnsicht, cmdLoeschen, cmdPrint, cmdBrowser})
            b->setEnabled(true);
    }
    MousePointer::Set(MousePointer::Default);
}

// Brings everything that depends on the current entry into line with it. Without a current row the
// path is empty, which clears the picture preview, and with no entries at all the voice buttons go
// off.
void frmMediaArchiv::datPando_Reposition()
{
    const QString path = asText(entryValue(pathField()));
    if (isPictureArchive())
        ShowPreview(path);
    else
        ShowVideoFile(path);
    SetVoiceButtons();
}

void frmMediaArchiv::datPando_Error(int DataErr, int& Response)
{
    // 438 passes without a message; every other number is shown to the user. Response becomes 0 in
    // both cases.
    if (DataErr != 438) {
        Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: %1\rDie Funktion wurde abgebrochen")
                            .arg(DataErr),
                        Msg::Exclamation);
        MousePointer::Set(MousePointer::Default);
    }
    Response = 0;
}

// --- opening --------------------------------------------------------------------

namespace archives {

void OpenArchive(const Variant& variant, ModuleForm& parent, const mediarequests::ArchiveRequest& request)
{
    // A copy, because a bound archive replaces the key and the header texts while the caller's
    // request is const.
    mediarequests::ArchiveRequest shown = request;
    if (variant.bound) {
        // Read once, before the window opens. If the parent has no current row the key is invalid
        // and the header texts are empty.
        shown.parentId = currentValue(parent.datPando(), QString::fromLatin1(variant.parentKey));
        shown.header.clear();
        // Appended in the order of the variant's boxes, the order in which FillHeader() reads them
        // back.
        for (const HeaderBox& h : variant.header)
            shown.header.append(frmMediaArchiv::asText(currentValue(parent.datPando(), QString::fromLatin1(h.field))));
    }
    Dialogs::ShowModal(new frmMediaArchiv(variant, parent, shown), parent.form().Widget());
    MousePointer::Set(MousePointer::Default);
}

void RegisterArchives()
{
    for (const Variant& variant : Variants()) {
        // The registered function keeps this pointer and uses it whenever a window is opened, so
        // the list of variants has to stay in place for as long as the registration.
        const Variant* v = &variant;
        basVelunda::RegisterArchiveWindow(QString::fromLatin1(variant.formName),
                                         [v](ModuleForm& parent, const mediarequests::ArchiveRequest& request) {
                                             OpenArchive(*v, parent, request);
                                         });
    }
}

} // namespace archives

} // namespace media
