// frmBildArchiv page 6: picture files on the computer. A drive list, a
// folder list and a file list that follow each other, a preview decoded
// only when a file is marked, and the commands on the marked file.
#include "modules/pictures/frmBildArchiv.h"

#include "modules/pictures/basBildArchiv.h"

#include "media/MediaForms.h"

#include "services/kit/ClickTable.h"
#include "services/kit/ModuleFormControls.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/RecordPictures.h"
#include "services/records/ResumeNext.h"
#include "services/records/basVelunda.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/SSTab.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

using namespace basVelunda;
using namespace formcontrols;

namespace {

// Name filters offered in cboSearchSpec. The first stands for all files, which listFiles has to
// translate before Qt uses it.
const char* const Patterns[] = {"*.*", "*.cmp", "*.cal", "*.img", "*.ica", "*.jpg", "*.jff", "*.jtf",
                                "*.pct", "*.mac", "*.msp", "*.pcd", "*.pcx", "*.eps", "*.ras", "*.tif",
                                "*.wmf", "*.bmp", "*.fxs", "*.wpg", "*.fpx", "*.awd", "*.ico", "*.cur"};

// Filters that stop the focus from leaving a list unnoticed: the folder
// list opens its highlighted folder when it loses the focus.
class FocusWatch : public QObject {
public:
    // The parent owns the filter, so it is deleted together with the watched list and needs no
    // member in the form.
    FocusWatch(QObject* parent, std::function<void(bool in)> changed) : QObject(parent), m_changed(std::move(changed)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        // One callback serves both directions: true when the focus arrives, false when it leaves.
        // Other events pass without a call.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            m_changed(event->type() == QEvent::FocusIn);
        // False lets the event go on to the list; true would swallow it, and the list would miss
        // its own change of focus.
        return false;
    }

private:
    std::function<void(bool)> m_changed;
};

} // namespace

// Builds the page and fills it once. The lists depend on each other, so the order of creation
// matters for the last step, which already uses them.
QWidget* frmBildArchiv::buildDiscPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Suche nach Bildern auf Ihrem PC")),
                        QStringLiteral("fraDiscBrowser"));
    outer->addWidget(frame);
    auto* g = new QGridLayout(frame);
    dirList = named(new QListWidget, QStringLiteral("dirList"));
    filList = named(new QListWidget, QStringLiteral("filList"));
    // With equal heights the view need not measure each row, which counts in folders with
    // thousands of files.
    filList->setUniformItemSizes(true);
    filList->setSelectionMode(QAbstractItemView::SingleSelection);
    dirList->setUniformItemSizes(true);
    txtSearchSpec_X = edit(QStringLiteral("txtSearchSpec_X"));
    // This hidden box holds the pattern that listFiles reads; the combo box merely writes into it.
    // It starts with a pattern although nothing is chosen in the combo box.
    txtSearchSpec_X->setText(QStringLiteral("*.*"));
    txtSearchSpec_X->hide();   // the pattern is chosen in the list beside it
    cboSearchSpec = named(new ComboBox, QStringLiteral("cboSearchSpec"));
    for (const char* p : Patterns)
        cboSearchSpec->AddItem(QString::fromLatin1(p));
    cboSearchSpec->setListIndex(-1);
    drvList = named(new ComboBox, QStringLiteral("drvList"));
    // The volumes are read once, while the page is built. One mounted later is not in the list,
    // which is why setFolder looks a drive up before selecting it.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        drvList->AddItem(QDir::toNativeSeparators(volume.rootPath()));
    Lead2 = named(new QLabel, QStringLiteral("Lead2"));
    // Fixed because filList_Click decodes pictures to exactly this size.
    Lead2->setFixedSize(twips(3855), twips(2775));
    Lead2->setFrameShape(QFrame::Box);
    g->addWidget(dirList, 0, 0, 1, 2);
    g->addWidget(filList, 1, 0, 1, 2);
    g->addWidget(cboSearchSpec, 2, 0);
    // Shares the cell with the combo box, which works because the box is hidden.
    g->addWidget(txtSearchSpec_X, 2, 0);
    g->addWidget(drvList, 2, 1);
    g->addWidget(Lead2, 0, 2, 2, 2);
    g->addWidget(button(QStringLiteral("cmdAddToArchive"), "In Bildarchiv übernehmen"), 2, 2, 1, 2);
    auto* row = new QHBoxLayout;
    row->addWidget(button(QStringLiteral("cmdBrowseAnsicht"), "Bildansicht..."));
    row->addWidget(button(QStringLiteral("cmdBildLoeschen"), "Bild löschen..."));
    row->addWidget(button(QStringLiteral("cmdBrowseDruck"), "Bild bearbeiten..."));
    row->addWidget(button(QStringLiteral("cmdBrowserBrowser"), "Browser..."));
    g->addLayout(row, 3, 0, 1, 4);
    g->setRowStretch(0, 1);
    g->setRowStretch(1, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    // Must come after the widgets: setFolder fills dirList and drvList, then listFiles reads
    // txtSearchSpec_X, fills filList and clears Lead2.
    setFolder(QDir::currentPath());
    return page;
}

void frmBildArchiv::connectDiscPage()
{
    connect(drvList, &ComboBox::Click, this, [this] { drvList_Change(); });
    // A double click opens a folder; a single click only highlights it.
    connect(dirList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setFolder(item->data(Qt::UserRole).toString()); });
    // Focus alone makes the first row (..) current without highlighting it:
    // only a folder the user highlighted opens when the focus leaves.
    dirList->installEventFilter(new FocusWatch(dirList, [this](bool in) {
        if (in) {
            // Page 6 is this page's own tab, so moving the focus into the folder list also brings
            // the page forward.
            m_tabs->setTab(6);
        } else if (QListWidgetItem* item = dirList->currentItem(); item && item->isSelected()) {
            // Copied out of the row first, since setFolder clears the list and deletes the row
            // with it.
            const QString highlighted = item->data(Qt::UserRole).toString();
            // Both sides are absolute paths with native separators, so a plain comparison is
            // enough. It spares a reload that would drop the mark in the file list.
            if (highlighted != m_folder)
                setFolder(highlighted);
        }
    }));
    // A chosen pattern reaches the files in two steps: it is written into the hidden box, whose
    // textChanged then calls listFiles. Choosing the same pattern again changes no text and so
    // reads nothing.
    connect(cboSearchSpec, &ComboBox::Click, this, [this] { txtSearchSpec_X->setText(cboSearchSpec->currentText()); });
    connect(txtSearchSpec_X, &QLineEdit::textChanged, this, [this] { listFiles(); });
    // Follows the selection rather than a click, so moving through the files with the arrow keys
    // updates the preview too.
    connect(filList, &QListWidget::itemSelectionChanged, this, [this] { filList_Click(); });
    formcontrols::onClicks(this, {
        {"cmdBrowseAnsicht", [this] { cmdBrowseAnsicht_Click(); }},
        {"cmdBrowseDruck", [this] { cmdBrowseDruck_Click(); }},
        {"cmdBildLoeschen", [this] { cmdBildLoeschen_Click(); }},
        {"cmdBrowserBrowser", [this] { cmdBrowserBrowser_Click(); }},
        {"cmdAddToArchive", [this] { cmdAddToArchive_Click(); }},
    });
}

// A drive that cannot be read puts the list back on the folder's drive.
void frmBildArchiv::drvList_Change()
{
    const QString drive = drvList->currentText();
    // A drive can be listed and still not open, for instance one whose medium was taken out. The
    // test comes before setFolder, so folder and file list stay as they were in that case.
    if (QFileInfo(drive).isDir() && QDir(drive).isReadable()) {
        setFolder(drive);
        return;
    }
    // Asked from m_folder, which still holds the last folder that was opened.
    const QString own = QDir::toNativeSeparators(QStorageInfo(m_folder).rootPath());
    drvList->setListIndex(drvList->findText(own));
}

// The folder list on folder: its parent first, then its subfolders; the
// file list follows.
void frmBildArchiv::setFolder(const QString& folder)
{
    const QDir dir(folder);
    // Stored as an absolute native path, because the other methods join names to it and compare it
    // with the paths kept in the rows.
    m_folder = QDir::toNativeSeparators(dir.absolutePath());
    dirList->clear();
    QDir up(dir);
    // Fails on a root, which therefore gets no ".." row.
    if (up.cdUp()) {
        auto* item = new QListWidgetItem(QStringLiteral(".."), dirList);
        item->setData(Qt::UserRole, QDir::toNativeSeparators(up.absolutePath()));
    }
    // Hidden folders are left out here, while listFiles does include hidden files.
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders) {
        auto* item = new QListWidgetItem(name, dirList);
        // The row shows the bare name and carries the full path: in "C:\Bilder" the row "Urlaub"
        // holds "C:\Bilder\Urlaub". Opening a row therefore needs no further joining, and ".."
        // works in the same way.
        item->setData(Qt::UserRole, basBildArchiv::FilePath(m_folder, name));
    }
    const QString drive = QDir::toNativeSeparators(QStorageInfo(m_folder).rootPath());
    // Keeps the drive list in step when the folder was changed by other means. It is left alone if
    // the drive is not listed or is already shown.
    if (drvList->findText(drive) >= 0 && drvList->currentText() != drive)
        drvList->setCurrentIndex(drvList->findText(drive));
    // Last, because it reads m_folder, which has to be the new folder by now.
    listFiles();
}

// Names only: nothing of a file is read until it is marked.
void frmBildArchiv::listFiles()
{
    QString pattern = txtSearchSpec_X->text().trimmed();
    // Qt takes the dot in "*.*" literally, so a file without an extension, such as "README", would
    // be missing. "*" matches it; a pattern such as "*.jpg" is used unchanged.
    if (pattern.isEmpty() || pattern == QStringLiteral("*.*"))
        pattern = QStringLiteral("*");
    QDir dir(m_folder);
    dir.setNameFilters({pattern});
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    // Clearing the list can change its selection, and filList_Click would then run in the middle
    // of the refill.
    const QSignalBlocker quiet(filList);
    filList->clear();
    filList->addItems(dir.entryList());
    // Needed here because the signal that otherwise empties the preview is blocked.
    clearPreview();
}

void frmBildArchiv::clearPreview()
{
    Lead2->clear();
}

QString frmBildArchiv::MarkedFile() const
{
    QListWidgetItem* item = filList->currentItem();
    // The current row may be merely focused and not selected. Only a selected row counts as
    // marked, so that no command acts on a file the user did not choose.
    if (!item || !item->isSelected())
        return QString();
    return basBildArchiv::FilePath(m_folder, item->text());
}

// The marked file decoded straight to the preview's size, stretched; a
// file that is no picture leaves the preview empty.
void frmBildArchiv::filList_Click()
{
    MousePointer::Set(MousePointer::Hourglass);
    // Emptied before the new file is tried: an unreadable file or a lifted mark must not leave the
    // previous picture standing.
    clearPreview();
    const QString path = MarkedFile();
    if (!path.isEmpty()) {
        QImageReader reader(path);
        // Has to be set before read to take effect. The full picture then need not be held in
        // memory, and the label receives a pixmap of its own size.
        reader.setScaledSize(Lead2->size());
        // Returns a null image when the file cannot be decoded, which is the normal case for files
        // that are no pictures.
        const QImage picture = reader.read();
        if (!picture.isNull())
            Lead2->setPixmap(QPixmap::fromImage(picture));
    }
    MousePointer::Set(MousePointer::Default);
}

void frmBildArchiv::cmdBrowseAnsicht_Click()
{
    const QString path = MarkedFile();
    if (path.isEmpty()) {
        Dialogs::MsgBox(QString::fromUtf8(basBildArchiv::NoPicture), Msg::Information, MainCaption());
        return;
    }
    MousePointer::Set(MousePointer::Hourglass);
    // The second value is the sound file. A file on the disc has no archive entry to take one
    // from, so it stays empty.
    ResumeNext([&] { media::ShowPictureViewer({path, QString()}, this); }, "picture viewer");
    MousePointer::Set(MousePointer::Default);
}

void frmBildArchiv::cmdBrowseDruck_Click()
{
    const QString path = MarkedFile();
    if (path.isEmpty()) {
        Dialogs::MsgBox(QString::fromUtf8(basBildArchiv::NoPicture), Msg::Information, MainCaption());
        return;
    }
    // The file is handed over as it lies on the disc; it need not belong to the archive.
    EditPictureFile(path);
}

// The file goes to the trash, where the user can still get it back; the
// question proposes "Nein".
void frmBildArchiv::cmdBildLoeschen_Click()
{
    const QString path = MarkedFile();
    if (path.isEmpty()) {
        Dialogs::MsgBox(QString::fromUtf8(basBildArchiv::NoPicture), Msg::Information, MainCaption());
        return;
    }
    if (Dialogs::MsgBox(QStringLiteral("Wollen Sie das markierte Bild wirklich von der Platte löschen ?\r(") + path
                            + QLatin1Char(')'),
                        Msg::YesNo | Msg::Question | Msg::DefaultButton2, MainCaption())
        != Msg::Yes)
        return;
    // Checked after the question, because the list is a snapshot and the file may have gone in the
    // meantime. It gets its own message rather than a failed move.
    if (!QFileInfo::exists(path)) {
        Dialogs::MsgBox(QStringLiteral("Die Datei wurde nicht gefunden.\r(") + path + QLatin1Char(')'),
                        Msg::Exclamation);
        return;
    }
    QFile file(path);
    // Can fail, for instance for lack of rights. The row then stays in the list, since the file is
    // still there.
    if (!file.moveToTrash()) {
        Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: 75 - %1\rDie Funktion wurde abgebrochen")
                            .arg(file.errorString()),
                        Msg::Exclamation);
        return;
    }
    // takeItem hands the row over to the caller, so it must be deleted here. Removing this one row
    // spares reading the whole folder again and keeps the place in the list.
    delete filList->takeItem(filList->currentRow());
    clearPreview();
}

void frmBildArchiv::cmdBrowserBrowser_Click()
{
    MousePointer::Set(MousePointer::Hourglass);
    // Counts the files listed, not the marked one: the browser receives the whole list, so no mark
    // is needed.
    if (filList->count() == 0) {
        Dialogs::MsgBox(QStringLiteral("Keine Bilder gefunden."), Msg::Information, MainCaption());
        // The hourglass was set before the test, so this early way out has to reset it as well.
        MousePointer::Set(MousePointer::Default);
        return;
    }
    mediarequests::BrowserRequest request{.caption = QStringLiteral("Graphiken/Bilder auf PC"),
                                          .titleLabel = QStringLiteral("Verzeichnis"),
                                          .title = basBildArchiv::FolderTitle(m_folder),
                                          .subLabel = QStringLiteral("markiert")};
    request.files.reserve(filList->count());
    for (int i = 0; i < filList->count(); ++i) {
        const QString name = filList->item(i)->text();
        // The name goes into the last field, shown under "markiert". The sound path and the title
        // stay empty, because the folder already serves as the common title.
        request.files.append({basBildArchiv::FilePath(m_folder, name), QString(), QString(), name});
    }
    ResumeNext([&] { media::ShowPictureBrowser(request, this); }, "picture browser");
    MousePointer::Set(MousePointer::Default);
}

void frmBildArchiv::cmdAddToArchive_Click()
{
    const QString path = MarkedFile();
    if (path.isEmpty()) {
        Dialogs::MsgBox(QString::fromUtf8(basBildArchiv::NoPicture), Msg::Information, MainCaption());
        return;
    }
    const QString title = Dialogs::InputBox(QStringLiteral("Unter welchem Titel wollen Sie dieses Bild erfassen ? "),
                                            QStringLiteral("Bildübernahme"), QStringLiteral("Neueintrag"));
    // Cancelling and clearing the text both end here, before anything is written.
    if (title.isEmpty())
        return;
    // The entry is added with the window's events running between its
    // steps: the window stays until it is shown.
    const FormWork adding(this);
    QCoreApplication::processEvents();
    // The title is cut to 50 characters, the limit of the title box on the data page: of 60 typed
    // characters the first 50 are kept.
    if (!addEntry(title.left(50), path))
        return;
    QCoreApplication::processEvents();
    // Shows the data page, tab 1, where the new entry can be completed.
    m_tabs->setTab(1);
    // Lets the page appear first, since a widget on a page not yet shown cannot take the focus.
    QCoreApplication::processEvents();
    m_txtDefaultFeld->setFocus(Qt::OtherFocusReason);
    // The title is marked so that typing replaces it at once.
    m_txtDefaultFeld->selectAll();
}

// The new entry is written as a row of its own: when it cannot be added,
// nothing of it reaches the entry shown before.
bool frmBildArchiv::addEntry(const QString& title, const QString& path)
{
    // Changes to the entry shown are stored first, because moving to the new one would leave them
    // behind. If that fails, nothing is added. An empty archive has nothing to store and goes
    // straight on.
    if (HasRecords() && !StoreShownRecord(m_datPando))
        return false;
    db::Recordset rows = m_datPando->Recordset();
    // The four steps form one unit: an error in one skips the rest and gives a result other than
    // 0.
    const int failed = ResumeNext([&] {
        rows.AddNew();
        rows.Fields(QStringLiteral("Titel")).setValue(title);
        rows.Fields(QStringLiteral("PfadZumDigitalenBild")).setValue(path);
        rows.Update();
    }, "new archive entry");
    if (failed) {
        // Drops the half-filled row. It is guarded too, because AddNew itself may have failed and
        // left nothing to cancel.
        ResumeNext([&] { rows.CancelUpdate(); }, "drop new archive entry");
        return false;
    }
    // The row was written through the recordset, so the control has to query again before it can
    // move there.
    ResumeNext([&] { m_datPando->Requery(); }, "entries again");
    ResumeNext([&] { m_datPando->MoveLast(); }, "new entry");
    // Reports the stored row. It stays true if only the requery or the move failed, since the
    // entry exists by then.
    return true;
}
