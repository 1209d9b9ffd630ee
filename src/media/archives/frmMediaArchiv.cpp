#include "media/archives/frmMediaArchiv.h"

#include "media/MediaForms.h"
#include "media/PictureCanvas.h"

#include "launch/PictureCommands.h"

#include "services/dialogs/CommonDialog.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/kit/FormRegistry.h"
#include "services/dialogs/Logo.h"
#include "services/kit/RecordPictures.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SoundShell.h"
#include "services/settings/basConstants.h"
#include "services/records/basVelunda.h"

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/imaging/PictureDecode.h"
#include "platform/imaging/PictureFormats.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

namespace media {

using archives::Kind;
using archives::Variant;

namespace {

constexpr int ClientWidth = 8295;
constexpr int ClientHeight = 5220;

QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
              int height = 255)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, int left, int top, int width)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(twips(left), twips(top), twips(width), twips(375));
    return b;
}

// The text a control of a module form shows.
QString controlText(const QWidget* control)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    return QString();
}

QString asText(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// The current row's field of a data control; invalid without one.
QVariant currentValue(DataControl* data, const QString& field)
{
    if (!data)
        return {};
    const db::Recordset rs = data->Recordset();
    if (!rs || rs.RecordCount() < 1 || rs.IsBOF() || rs.IsEOF())
        return {};
    QVariant value;
    basVelunda::ResumeNext([&] { value = rs.value(field); }, "archive field");
    return value;
}

void notice(const QString& text)
{
    Dialogs::MsgBox(text, Msg::Information, basVelunda::MainCaption());
}

// A picture whose whole size cannot be held within the reader's memory
// limit is not decoded (JPEG decodes straight to the small size and is
// always fine).
bool fitsMemoryLimit(const QString& path)
{
    QImageReader reader(path);
    if (reader.format() == "jpeg")
        return true;
    const QSize size = reader.size();
    const int limitMb = QImageReader::allocationLimit();
    if (!size.isValid() || limitMb <= 0)
        return true;
    return qint64(size.width()) * size.height() * 4 <= qint64(limitMb) * 1024 * 1024;
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

frmMediaArchiv::frmMediaArchiv(const Variant& variant, ModuleForm& parent)
    : m_variant(variant)
    , m_parent(&parent)
    , m_parentWidget(parent.form().Widget())
{
    setObjectName(variant.formName);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    SetCaption(variant.caption);
    setFixedSize(twips(variant.formName == QLatin1String("frmAdressBildArchiv") ? 8280 : ClientWidth),
                 twips(ClientHeight));
    setAcceptDrops(true);

    m_datPando = new DataControl(QStringLiteral("datPando"), this);

    buildHeader();
    const bool literaturePictures = variant.formName == QLatin1String("frmLiteraturBildArchiv");
    const int commandTop = literaturePictures ? 675 : 600;
    if (isPictureArchive())
        cmdVonPlatte = button(this, QStringLiteral("cmdBildVonPlatte"), QStringLiteral("Bild(er) von Platte..."), 240,
                              commandTop, 2175);
    else
        cmdVonPlatte = button(this, QStringLiteral("cmdVideoVonPlatte"), QStringLiteral("Video von Platte..."), 240,
                              commandTop, 2175);
    cmdBildVomScanner = button(this, QStringLiteral("cmdBildVomScanner"), QStringLiteral("Bild vom Scanner..."), 2520,
                               commandTop, 2175);
    cmdBildVomScanner->setVisible(isPictureArchive());
    cmdExit = button(this, QStringLiteral("cmdExit"), QStringLiteral("Zurück"), 5760, commandTop, 2295);
    SetCancelButton(cmdExit);

    buildFrame();

    fitCaptions();

    // Out of sight, as in every archive: the title label and the logo.
    lblFormTitle = label(this, QStringLiteral("lblFormTitle"), variant.caption, 120, ClientHeight + 200, 3000);
    lblFormTitle->hide();
    imgLOGO = new ImageBox(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->hide();

    connect(m_datPando, &DataControl::Reposition, this, [this] { datPando_Reposition(); });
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

void frmMediaArchiv::buildHeader()
{
    // Two boxes share the row in halves; the drive book's three boxes have
    // a wide destination and two date boxes.
    const QList<archives::HeaderBox>& boxes = m_variant.header;
    const bool three = boxes.size() == 3;
    const bool tallTitle = m_variant.formName == QLatin1String("frmLiteraturBildArchiv");
    struct Place { int labelLeft, labelWidth, boxLeft, boxWidth; };
    const QList<Place> places = three ? QList<Place>{{240, 840, 1110, 2610}, {3840, 480, 4350, 1560}, {6030, 420, 6480, 1575}}
                                      : QList<Place>{{240, 840, 1110, 2970}, {4200, 840, 5070, 2985}};
    for (qsizetype i = 0; i < boxes.size() && i < places.size(); ++i) {
        const archives::HeaderBox& h = boxes[i];
        const Place& p = places[i];
        label(this, QStringLiteral("lblHeader_%1").arg(i), h.caption, p.labelLeft, 150, p.labelWidth);
        auto* box = new QLineEdit(this);
        box->setObjectName(h.name);
        const bool tall = tallTitle && h.name == QLatin1String("txtTitel");
        box->setGeometry(twips(p.boxLeft), twips(120), twips(p.boxWidth), twips(tall ? 525 : 285));
        // Light grey, except in the literature video archive.
        if (m_variant.formName != QLatin1String("frmLiteratutVideoArchiv"))
            box->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(192, 192, 192); }"));
        if (h.name == QLatin1String("txtTitel"))
            txtTitel = box;
        else if (h.name == QLatin1String("txtLand"))
            txtLand = box;
        else
            txtZiel = box;
    }
}

void frmMediaArchiv::buildFrame()
{
    fraPfade = new QGroupBox(m_variant.frameCaption, this);
    fraPfade->setObjectName(QStringLiteral("fraPfade"));
    fraPfade->setGeometry(twips(120), twips(1080), twips(8055), twips(3975));

    dbgrdUebersicht = new DBGrid(fraPfade);
    dbgrdUebersicht->setObjectName(QStringLiteral("dbgrdUebersicht"));
    DBGridColumn& column = dbgrdUebersicht->Columns().Add(0);
    column.setCaption(isPictureArchive() ? QStringLiteral("Pfad zum Bild") : QStringLiteral("Pfad zum Video"));
    column.setDataField(pathField());
    dbgrdUebersicht->setRecordSelectors(true);
    dbgrdUebersicht->setAllowUpdate(true);
    dbgrdUebersicht->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbgrdUebersicht->setDataSource(m_datPando);

    int voiceTop = 0;
    if (isPictureArchive()) {
        dbgrdUebersicht->setGeometry(twips(240), twips(360), twips(4575), twips(2055));
        Lead1 = new PictureCanvas(fraPfade);
        Lead1->setObjectName(QStringLiteral("Lead1"));
        Lead1->setGeometry(twips(4920), twips(360), twips(2895), twips(2055));
        Lead1->setStretched(true);
        voiceTop = 2520;
    } else {
        dbgrdUebersicht->setGeometry(twips(240), twips(360), twips(7575), twips(1815));
        lblSizeCaption = label(fraPfade, QStringLiteral("lblSizeCaption"), QStringLiteral("Dateigrösse (KB]"), 240,
                               2280, 1335);
        lblFileAttrib = label(fraPfade, QStringLiteral("lblFileAttrib"), QString(), 1620, 2280, 1455);
        lblDateCaption = label(fraPfade, QStringLiteral("lblDateCaption"), QStringLiteral("Datum"), 3240, 2280, 615);
        lblFileDate = label(fraPfade, QStringLiteral("lblFileDate"), QString(), 3960, 2280, 2295);
        voiceTop = 2640;
    }
    lblDescription = label(fraPfade, QStringLiteral("lblDescription"),
                           isPictureArchive() ? QStringLiteral("Audiodatei zu diesem Bild")
                                              : QStringLiteral("Audiodatei zu diesem Video"),
                           240, voiceTop, 2100);
    lblPfadZurWav = label(fraPfade, QStringLiteral("lblPfadZurWav"), QString(), 2400, voiceTop, 5415);
    lblPfadZurWav->setFrameShape(QFrame::Panel);
    lblPfadZurWav->setFrameShadow(QFrame::Sunken);
    m_datPando->bind(lblPfadZurWav, QStringLiteral("PfadZurWav"));

    cmdWaveZuBild = button(fraPfade, QStringLiteral("cmdWaveZuBild"), QStringLiteral("Spra&cheingabe von Datei ..."),
                           240, 3000, 2535);
    cmdPlayWave = button(fraPfade, QStringLiteral("cmdPlayWave"), QStringLiteral("Spracheingabe abs&pielen ..."), 2880,
                         3000, 2295);
    cmdCallRecorder = button(fraPfade, QStringLiteral("cmdCallRecorder"),
                             QStringLiteral("Spracheingabe auf&nehmen ..."), 5280, 3000, 2535);
    for (QPushButton* b : {cmdWaveZuBild, cmdPlayWave, cmdCallRecorder})
        b->setEnabled(false);

    const bool pictures = isPictureArchive();
    cmdAnsicht = button(fraPfade, QStringLiteral("cmdAnsicht"),
                        pictures ? QStringLiteral("Bildansicht...") : QStringLiteral("Video abspielen..."), 240, 3480,
                        1575);
    cmdLoeschen = button(fraPfade, QStringLiteral("cmdLoeschen"),
                         pictures ? QStringLiteral("Bild löschen") : QStringLiteral("Video löschen"), 1920, 3480, 1575);
    cmdPrint = button(fraPfade, QStringLiteral("cmdPrint"), m_variant.editCaption, 3600, 3480, 1575);
    cmdBrowser = button(fraPfade, QStringLiteral("cmdBrowser"), QStringLiteral("Browser..."), 5280, 3480, 1575);
    for (QPushButton* b : {cmdAnsicht, cmdLoeschen, cmdPrint, cmdBrowser})
        b->setEnabled(false);
    cmdPrint->setVisible(pictures);
    cmdBrowser->setVisible(pictures);
}

void frmMediaArchiv::fitCaptions()
{
    // The design's places are kept where the captions fit; where a caption
    // needs more room its control grows, the controls beside it move on, and
    // the frame and the window grow with them.
    const int gap = twips(105);
    const auto fitRow = [gap](const QList<QWidget*>& row) {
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
    int frameRight = fraPfade->width() - twips(240);
    frameRight = std::max(frameRight, fitRow({cmdWaveZuBild, cmdPlayWave, cmdCallRecorder}));
    frameRight = std::max(frameRight, fitRow({cmdAnsicht, cmdLoeschen, cmdPrint, cmdBrowser}));
    fitLabel(lblDescription, lblPfadZurWav);
    if (lblSizeCaption) {
        fitLabel(lblSizeCaption, lblFileAttrib);
        lblDateCaption->move(std::max(lblDateCaption->x(), lblFileAttrib->geometry().right() + gap), lblDateCaption->y());
        fitLabel(lblDateCaption, lblFileDate);
    }
    const int frameWidth = frameRight + twips(240);
    if (frameWidth > fraPfade->width()) {
        const int grow = frameWidth - fraPfade->width();
        fraPfade->resize(frameWidth, fraPfade->height());
        lblPfadZurWav->resize(lblPfadZurWav->width() + grow, lblPfadZurWav->height());
        // The list takes the room; the preview keeps its size at the right.
        dbgrdUebersicht->resize(dbgrdUebersicht->width() + grow, dbgrdUebersicht->height());
        if (Lead1)
            Lead1->move(Lead1->x() + grow, Lead1->y());
    }
    int right = fitRow({cmdVonPlatte, cmdBildVomScanner, cmdExit});
    for (QLabel* l : findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblHeader_")),
                                           Qt::FindDirectChildrenOnly)) {
        const int index = l->objectName().mid(10).toInt();
        if (index < m_variant.header.size()) {
            if (auto* box = findChild<QLineEdit*>(m_variant.header[index].name))
                fitLabel(l, box);
        }
    }
    // The path column fills the list.
    dbgrdUebersicht->Columns()[0].setWidth(int((dbgrdUebersicht->width() - twips(600)) * twipsPerPixel()));
    right = std::max(right, fraPfade->geometry().right());
    const int width = std::max(this->width(), right + twips(120));
    setFixedSize(width, height());
}

OverviewSource* frmMediaArchiv::overview()
{
    return m_parentWidget ? m_parent->overview() : nullptr;
}

QString frmMediaArchiv::pathField() const
{
    return isPictureArchive() ? QStringLiteral("PfadZumBild") : QStringLiteral("PfadZumVideo");
}

QVariant frmMediaArchiv::parentValue(const QString& field) const
{
    if (!m_parentWidget)
        return {};
    return currentValue(m_parent->datPando(), field);
}

QVariant frmMediaArchiv::entryValue(const QString& field) const
{
    return currentValue(m_datPando, field);
}

qint64 frmMediaArchiv::entryCount() const
{
    const db::Recordset rs = m_datPando->Recordset();
    return rs ? rs.RecordCount() : 0;
}

QString frmMediaArchiv::handOverValue(int which) const
{
    using namespace basConstants;
    if (isPictureArchive()) {
        switch (which) {
        case 1: return gsMediaTitle;
        case 2: return gsMediaDate;
        default: return gsMediaDestination;
        }
    }
    switch (which) {
    case 1: return controlText(gvVideoTitleControl);
    case 2: return controlText(gvVideoDateControl);
    default: return controlText(gvVideoDestinationControl);
    }
}

QString frmMediaArchiv::listQueryName() const
{
    if (m_variant.bound)
        return m_variant.listQuery;
    return asText(isPictureArchive() ? basConstants::gvPictureArchiveQuery : basConstants::gvVideoArchiveQuery);
}

QVariant frmMediaArchiv::listParameterValue() const
{
    if (m_variant.bound)
        return parentValue(m_variant.parentKey);
    return isPictureArchive() ? basConstants::gvMediaParentID : basConstants::gvVideoParentID;
}

// --- life cycle ---------------------------------------------------------------

void frmMediaArchiv::Form_Load()
{
    if (m_variant.bound) {
        int mainWidth = 0;
        int mainHeight = 0;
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
    m_datPando->setDatabaseName(basConstants::gsDBPath);
    QCoreApplication::processEvents();
    basVelunda::SetLogoPicture(imgLOGO);
}

void frmMediaArchiv::Form_Activate()
{
    QCoreApplication::processEvents();
    FillHeader();
    RequeryList();
    if (m_variant.focusAddButton)
        cmdVonPlatte->setFocus();
    MousePointer::Set(MousePointer::Default);
}

void frmMediaArchiv::FillHeader()
{
    for (const archives::HeaderBox& h : m_variant.header) {
        auto* box = findChild<QLineEdit*>(h.name);
        if (!box)
            continue;
        if (m_variant.bound) {
            const QVariant value = parentValue(h.field);
            if (value.isValid())
                box->setText(asText(value));
        } else {
            box->setText(handOverValue(h.handOver));
        }
    }
}

void frmMediaArchiv::RequeryList()
{
    for (QPushButton* b : {cmdAnsicht, cmdLoeschen, cmdPrint, cmdBrowser})
        b->setEnabled(false);
    const QString name = listQueryName();
    if (!name.isEmpty()) {
        basVelunda::ResumeNext([&] {
            db::QueryDef query = m_datPando->Database().QueryDefs(name);
            const QVariant key = listParameterValue();
            for (int i = 0; i < query.ParameterCount(); ++i) {
                if (query.Parameters(i).Name().compare(m_variant.listParameter, Qt::CaseInsensitive) == 0)
                    query.Parameters(i) = key;
            }
            m_datPando->setRecordset(query.OpenRecordset(db::dbOpenDynaset));
        }, "archive list");
    }
    if (entryCount() > 0) {
        for (QPushButton* b : {cmdAnsicht, cmdLoeschen, cmdPrint, cmdBrowser})
            b->setEnabled(true);
    }
    MousePointer::Set(MousePointer::Default);
}

void frmMediaArchiv::datPando_Reposition()
{
    const QString path = asText(entryValue(pathField()));
    if (isPictureArchive()) {
        // The whole picture over the whole preview, proportions not kept;
        // decoded at the preview's size, so a large photo stays cheap.
        Lead1->setPicture(QImage());
        if (!path.isEmpty() && QFileInfo(path).isFile() && fitsMemoryLimit(path)) {
            const imaging::DecodedPicture decoded = imaging::DecodePicture(path, Lead1->viewport()->size());
            if (decoded.ok())
                Lead1->setPicture(decoded.image);
        }
    } else if (!path.isEmpty()) {
        const QFileInfo file(path);
        if (file.isFile()) {
            lblFileAttrib->setText(archives::VideoSizeText(file.size()));
            lblFileDate->setText(vb::Format(QVariant(file.lastModified())));
        }
    }
    SetVoiceButtons();
}

void frmMediaArchiv::SetVoiceButtons()
{
    if (entryCount() < 1) {
        for (QPushButton* b : {cmdWaveZuBild, cmdCallRecorder, cmdPlayWave})
            b->setEnabled(false);
        return;
    }
    cmdWaveZuBild->setEnabled(true);
    cmdCallRecorder->setEnabled(true);
    cmdPlayWave->setEnabled(!asText(entryValue(QStringLiteral("PfadZurWav"))).isEmpty());
}

void frmMediaArchiv::datPando_Error(int DataErr, int& Response)
{
    if (DataErr != 438) {
        Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: %1\rDie Funktion wurde abgebrochen")
                            .arg(DataErr),
                        Msg::Exclamation);
        MousePointer::Set(MousePointer::Default);
    }
    Response = 0;
}

// --- adding -------------------------------------------------------------------

void frmMediaArchiv::cmdVonPlatte_Click()
{
    FileDialog& dialog = basVelunda::dlgCMD1();
    if (isPictureArchive()) {
        dialog.Filter = imaging::OpenDialogFilter();
        dialog.DialogTitle = QStringLiteral("Wählen Sie das/die Bild/er aus:");
        dialog.Flags = FileDialog::AllowMultiSelect | FileDialog::FileMustExist;
    } else {
        dialog.Filter = QStringLiteral("Videos (*.avi)|*.avi|MPeg (*.mpg)|*.mpg|Alle Dateien (*.*)|*.*");
        dialog.DialogTitle = QStringLiteral("Wählen Sie die Datei aus:");
        dialog.Flags = FileDialog::FileMustExist;
    }
    dialog.FilterIndex = 1;
    dialog.FileName.clear();
    dialog.CancelError = false;
    dialog.ShowOpen();
    // The chosen files as a list of full paths, names exactly as chosen.
    const QStringList files = dialog.FileNames();
    if (files.isEmpty()) {
        if (isPictureArchive())
            Dialogs::MsgBox(QStringLiteral("Es wurde keine Datei gewählt."), Msg::Information);
        return;
    }
    if (isPictureArchive()) {
        AddPictures(files);
    } else {
        AddVideoLink(files.first());
        RequeryList();
        MoveToLastEntry();
    }
}

void frmMediaArchiv::AddPictures(const QStringList& files)
{
    // The key of the parent's record, read from the module form itself.
    const QString key = asText(parentValue(m_variant.parentKey));
    basVelunda::AddChosenPictures(*this, files, m_variant.addQuery, QStringLiteral("PfadzumBild"), m_variant.linkField,
                                  key);
    RequeryList();
    MoveToLastEntry();
}

void frmMediaArchiv::AddVideoLink(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        notice(QStringLiteral("Die Datei wurde nicht gefunden:\r") + nativePath(path));
        return;
    }
    QVariant key;
    QString queryName;
    if (m_variant.bound) {
        key = parentValue(m_variant.parentKey);
        queryName = m_variant.addQuery;
    } else {
        key = basConstants::gvVideoParentID;
        queryName = asText(basConstants::gvVideoLinkQuery);
    }
    if (!key.isValid() || key.isNull()) {
        notice(QStringLiteral("Keinen Eintrag gefunden."));
        MousePointer::Set(MousePointer::Default);
        return;
    }
    const QString stored = file.absoluteFilePath();
    // The same file twice in one archive is refused, and the user told.
    if (const db::Recordset rs = m_datPando->Recordset(); rs && rs.RecordCount() > 0) {
        bool known = false;
        basVelunda::ResumeNext([&] {
            db::Recordset copy = rs.Clone();
            for (copy.MoveFirst(); !copy.IsEOF() && !known; copy.MoveNext())
                known = QFileInfo(asText(copy.value(pathField()))).absoluteFilePath() == stored;
        }, "archive videos so far");
        if (known) {
            notice(QStringLiteral("Dieses Video ist diesem Eintrag bereits zugeordnet:\r") + nativePath(path));
            return;
        }
    }
    const int failed = basVelunda::ResumeNext([&] {
        db::Recordset links = m_datPando->Database().QueryDefs(queryName).OpenRecordset(db::dbOpenDynaset);
        links.AddNew();
        try {
            links.setValue(QStringLiteral("PfadZumVideo"), stored);
            links.setValue(m_variant.linkField, key);
            links.Update();
        } catch (...) {
            links.CancelUpdate();
            links.Close();
            throw;
        }
        links.Close();
    }, "video link");
    if (failed) {
        MousePointer::Set(MousePointer::Default);
        notice(QStringLiteral("Das Video konnte nicht zugefügt werden:\r") + nativePath(path)
               + QStringLiteral("\r\r") + basConstants::gsLastErrText);
    }
}

void frmMediaArchiv::MoveToLastEntry()
{
    if (entryCount() > 0)
        basVelunda::ResumeNext([&] { m_datPando->MoveLast(); }, "last entry");
}

void frmMediaArchiv::dragEnterEvent(QDragEnterEvent* event)
{
    if (!basVelunda::DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmMediaArchiv::dropEvent(QDropEvent* event)
{
    const QStringList files = basVelunda::DroppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    if (isPictureArchive()) {
        AddPictures(files);
        return;
    }
    for (const QString& file : files)
        AddVideoLink(file);
    RequeryList();
    MoveToLastEntry();
}

void frmMediaArchiv::cmdBildVomScanner_Click()
{
    basVelunda::StartScanner();
}

// --- removing -----------------------------------------------------------------

void frmMediaArchiv::cmdLoeschen_Click()
{
    if (entryCount() == 0) {
        notice(m_variant.emptyNotice);
        return;
    }
    const QVariant path = entryValue(pathField());
    if (!path.isValid())
        return;
    const QString question = m_variant.removeQuestion + QLatin1Char('\r') + asText(path);
    if (Dialogs::MsgBox(question, Msg::YesNo | Msg::Question, basVelunda::MainCaption()) != Msg::Yes)
        return;
    bool removed = false;
    if (m_variant.bound) {
        // Only the chosen entry goes, also when the same file is linked twice.
        removed = basVelunda::ResumeNext([&] { m_datPando->Delete(); }, "archive entry") == 0;
    } else {
        const QVariant id = entryValue(QStringLiteral("ID"));
        const QString killQuery =
            asText(isPictureArchive() ? basConstants::gvPictureKillQuery : basConstants::gvVideoKillQuery);
        basVelunda::ResumeNext([&] {
            db::QueryDef query = m_datPando->Database().QueryDefs(killQuery);
            for (int i = 0; i < query.ParameterCount(); ++i) {
                if (query.Parameters(i).Name().compare(QStringLiteral("SelectedParameter"), Qt::CaseInsensitive) == 0)
                    query.Parameters(i) = id;
            }
            query.Execute();
            removed = query.RecordsAffected() > 0;
        }, "archive entry");
    }
    RequeryList();
    if (!removed)
        notice(QStringLiteral("Der Eintrag konnte nicht entfernt werden:\r") + asText(path));
}

// --- viewing, editing, browsing -----------------------------------------------

void frmMediaArchiv::cmdAnsicht_Click()
{
    if (!isPictureArchive()) {
        const QVariant path = entryValue(pathField());
        if (!path.isValid())
            return;
        // Only an existing file opens, with the desktop's player; nothing waits.
        if (!QFileInfo(asText(path)).isFile()) {
            notice(QStringLiteral("Die Datei wurde nicht gefunden:\r") + asText(path));
            return;
        }
        basVelunda::ShellOpen(asText(path));
        return;
    }
    if (entryCount() == 0) {
        notice(m_variant.emptyNotice);
        return;
    }
    basConstants::gsPictureFile = asText(entryValue(pathField()));
    basConstants::gsWaveFile = asText(entryValue(QStringLiteral("PfadZurWav")));
    ShowPictureViewer(this);
}

void frmMediaArchiv::cmdPrint_Click()
{
    if (!isPictureArchive())
        return;
    if (entryCount() == 0) {
        notice(m_variant.emptyNotice);
        return;
    }
    const QString path = asText(entryValue(pathField()));
    if (path.isEmpty()) {
        notice(QStringLiteral("Sie haben noch kein Bild bestimmt."));
        return;
    }
    if (!QFileInfo(path).isFile()) {
        notice(QStringLiteral("Die Datei wurde nicht gefunden:\r") + path);
        return;
    }
    basVelunda::EditPictureFile(path);
}

void frmMediaArchiv::cmdBrowser_Click()
{
    using namespace basConstants;
    if (entryCount() == 0) {
        notice(QStringLiteral("Kein Eintrag gefunden."));
        return;
    }
    MousePointer::Set(MousePointer::Hourglass);
    auto headerValue = [this](const QString& source) {
        if (m_variant.bound)
            return asText(entryValue(source));
        return QString(source).replace(QStringLiteral("%1"), handOverValue(1))
            .replace(QStringLiteral("%2"), handOverValue(2))
            .replace(QStringLiteral("%3"), handOverValue(3));
    };
    gsArchiveQuery = listQueryName();
    gsArchiveParentID = m_variant.bound ? asText(entryValue(m_variant.linkField)) : asText(gvMediaParentID);
    gsBrowserTitle = headerValue(m_variant.browserTitleField);
    gsBrowserSubTitle = headerValue(m_variant.browserSubField);
    gsBrowserTitleLabel = m_variant.browserTitleLabel;
    gsBrowserSubLabel = m_variant.browserSubLabel;
    gsBrowserCaption = m_variant.browserCaption;
    ShowPictureBrowser(this);
}

// --- voice comments -----------------------------------------------------------

void frmMediaArchiv::cmdWaveZuBild_Click()
{
    FileDialog& dialog = basVelunda::dlgCMD1();
    dialog.Filter = basVelunda::SoundFileFilter;
    dialog.DialogTitle = QStringLiteral("Wählen Sie die Klangdatei aus:");
    dialog.FilterIndex = 1;
    dialog.FileName.clear();
    dialog.CancelError = false;
    dialog.Flags = FileDialog::FileMustExist;
    dialog.ShowOpen();
    const QString chosen = dialog.FileName;
    const QString before = asText(entryValue(QStringLiteral("PfadZurWav")));
    QString wave = before;
    if (!chosen.isEmpty()) {
        wave = chosen;
    } else {
        const int answer =
            Dialogs::MsgBox(QStringLiteral("Sie haben nichts ausgewählt. Soll der bisherige Eintrag entfernt werden ?"),
                            Msg::YesNo | Msg::Question | Msg::DefaultButton2, basVelunda::MainCaption());
        if (answer == Msg::Yes)
            wave.clear();
    }
    if (wave != before && entryCount() > 0) {
        basVelunda::ResumeNext([&] {
            db::Recordset rs = m_datPando->Recordset();
            if (rs.IsBOF() || rs.IsEOF())
                throw AppError(3021, QStringLiteral("Kein aktueller Datensatz."));
            rs.Edit();
            try {
                rs.setValue(QStringLiteral("PfadZurWav"), wave.isEmpty() ? QVariant() : QVariant(wave));
                rs.Update();
            } catch (...) {
                rs.CancelUpdate();
                throw;
            }
        }, "voice comment");
    }
    basVelunda::ResumeNext([&] { m_datPando->UpdateControls(); }, "re-read entry");
    if (entryCount() < 1)
        return;
    cmdPlayWave->setEnabled(!asText(entryValue(QStringLiteral("PfadZurWav"))).isEmpty());
}

void frmMediaArchiv::cmdPlayWave_Click()
{
    if (entryCount() < 1)
        return;
    const QString wave = asText(entryValue(QStringLiteral("PfadZurWav")));
    if (wave.isEmpty()) {
        notice(QStringLiteral("Sie haben noch keine Audiodatei bestimmt."));
        return;
    }
    basConstants::gsWaveFile = wave;
    basVelunda::PlayWave(wave);
}

void frmMediaArchiv::cmdCallRecorder_Click()
{
    basVelunda::StartSoundRecorder();
}

// --- opening --------------------------------------------------------------------

namespace archives {

void OpenArchive(const Variant& variant, ModuleForm& parent)
{
    using namespace basConstants;
    QWidget* parentWidget = parent.form().Widget();
    if (!variant.bound) {
        auto control = [&](const QString& name) -> QWidget* {
            return name.isEmpty() || !parentWidget ? nullptr : parentWidget->findChild<QWidget*>(name);
        };
        const QVariant key = currentValue(parent.datPando(), variant.parentKey);
        if (variant.kind == Kind::Picture) {
            gsMediaTitle = controlText(control(variant.handOver.titleControl));
            gsMediaDate = controlText(control(variant.handOver.dateControl));
            gsMediaDestination = controlText(control(variant.handOver.destinationControl));
            gvPictureArchiveQuery = variant.handOver.archiveQuery;
            gvPictureKillQuery = variant.handOver.killQuery;
            gvMediaParentID = key;
        } else {
            gvVideoTitleControl = control(variant.handOver.titleControl);
            gvVideoDateControl = control(variant.handOver.dateControl);
            gvVideoDestinationControl = control(variant.handOver.destinationControl);
            gvVideoLinkQuery = variant.handOver.linkQuery;
            gvVideoArchiveQuery = variant.handOver.archiveQuery;
            gvVideoKillQuery = variant.handOver.killQuery;
            gvVideoParentID = key;
        }
    }
    Dialogs::ShowModal(new frmMediaArchiv(variant, parent), parentWidget);
    if (!variant.bound && variant.handOver.clearHeaderAfter) {
        if (variant.kind == Kind::Picture) {
            gsMediaDate.clear();
            gsMediaTitle.clear();
            gsMediaDestination.clear();
        } else {
            gvVideoDateControl = nullptr;
            gvVideoTitleControl = nullptr;
            gvVideoDestinationControl = nullptr;
        }
    }
    MousePointer::Set(MousePointer::Default);
}

void RegisterArchives()
{
    for (const Variant& variant : Variants()) {
        const Variant* v = &variant;
        basVelunda::RegisterRecordWindow(variant.formName, [v](ModuleForm& parent) { OpenArchive(*v, parent); });
    }
}

} // namespace archives

} // namespace media
