/*
 * Drives page 6 of the picture form against real files; one further test calls the path helpers
 * directly. A form test creates a fresh database and a Folder of sample files, and onFolder keeps
 * that folder as the working directory while the form is open. The steps mark, filter and open
 * rows by simulated input and read the outcome from the lists, the preview label and the dialogs
 * shown. Replies to message and input boxes are queued on fx.dialogs() before the click that
 * raises them. Where the table matters, it is read after the form has closed.
 */
#include "tst_pictures.h"

#include "PicturesFixture.h"

#include "modules/pictures/basBildArchiv.h"

#include "media/frmBrowser.h"
#include "media/frmLeadEdit.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Msg.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

QPushButton* discButton(QWidget& form, const char* name)
{
    return findControl<QPushButton>(&form, QString::fromLatin1(name));
}

// Keeps the row order, so a comparison with the result checks the order of the list as well as its
// contents.
QStringList listed(QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// A folder with two pictures, a text file and a subfolder with one picture.
struct Folder {
    // Needs a live fixture, as the files go into its program folder and the entry into its
    // database. "Alt" is the one row present beforehand, so a test can tell an added entry from an
    // untouched table.
    explicit Folder(const PicturesFixture& fx)
        : path(fx.programFolder() + QStringLiteral("/fotos"))
    {
        fx.addEntry(QStringLiteral("Alt"));
        // Creates fotos and urlaub in one go. It has to come before the saves, because
        // QImage::save creates no missing folder.
        QDir().mkpath(path + QStringLiteral("/urlaub"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(path + QStringLiteral("/a.jpg"), "JPG");
        image.save(path + QStringLiteral("/b.png"), "PNG");
        image.save(path + QStringLiteral("/urlaub/c.jpg"), "JPG");
        // The destructor closes this file when the constructor ends, so its text is on disk before
        // a form lists the folder.
        QFile text(path + QStringLiteral("/liesmich.txt"));
        text.open(QIODevice::WriteOnly);
        text.write("kein Bild");
    }
    QString path;
};

// Finds the row by the full path kept under Qt::UserRole, in native separators, and not by its
// caption. The folder must have a row in the list at that moment: without one nothing is clicked
// and no failure is raised here, so callers compare the file list or a message afterwards.
void openFolder(QWidget& form, const QString& path)
{
    auto* dirs = ctl<QListWidget>(form, "dirList");
    // From the folder's parent, a double click opens it.
    QDir parent(path);
    parent.cdUp();
    ctl<QListWidget>(form, "dirList")->setFocus();
    const QString name = QDir(path).dirName();
    // The count is read again on each pass, so the loop stays within the list even when the double
    // click has refilled it.
    for (int i = 0; i < dirs->count(); ++i)
        if (dirs->item(i)->data(Qt::UserRole).toString() == QDir::toNativeSeparators(path))
            doubleClickCell(dirs, i);
    Q_UNUSED(name);
}

// Clicks the row whose text equals name exactly. A missing name fails the test here, before
// found.first() could be called on an empty list.
void markFile(QWidget& form, const QString& name)
{
    const QList<QListWidgetItem*> found = ctl<QListWidget>(form, "filList")->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    clickCell(ctl<QListWidget>(form, "filList"), ctl<QListWidget>(form, "filList")->row(found.first()));
}

// Opens the form on page 6 with the folder list on folder.
void onFolder(PicturesFixture& fx, const QString& folder, const std::function<void(QWidget&)>& steps)
{
    // The working directory belongs to the whole process. It is put back after the form has
    // closed, or the tests that follow would start in this test's folder.
    const QString was = QDir::currentPath();
    QDir::setCurrent(folder);
    fx.onForm(6, steps);
    QDir::setCurrent(was);
}

} // namespace

// The root already ends in a separator, so plain joining would give "//bild.jpg" and the title
// "//". Below the root one has to be added: "/home/anna" becomes "/home/anna/bild.jpg" and the
// title "/home/anna/".
void TestPicturesDisc::filePathsAtRootAndBelow_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("root") << "/" << "/bild.jpg" << "/";
    QTest::newRow("folder") << "/home/anna" << "/home/anna/bild.jpg" << "/home/anna/";
}

// One separator between folder and name, also at a drive's root.
void TestPicturesDisc::filePathsAtRootAndBelow()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(basBildArchiv::FilePath(folder, QStringLiteral("bild.jpg")), path);
    QCOMPARE(basBildArchiv::FolderTitle(folder), title);
}

// The folder list leads the file list; the pattern narrows it; every change
// clears the preview, which a marked picture fills.
void TestPicturesDisc::listsFollowEachOther()
{
    PicturesFixture fx;
    Folder folder(fx);
    onFolder(fx, folder.path, [&](QWidget& form) {
        QCOMPARE(module(form).SSTab1()->Tab(), 6);
        // The text file is listed too, since the list goes by the pattern and not by what a file
        // contains. The subfolder urlaub is not among the files.
        QCOMPARE(listed(ctl<QListWidget>(form, "filList")), (QStringList{"a.jpg", "b.png", "liesmich.txt"}));
        markFile(form, QStringLiteral("b.png"));
        QVERIFY(!ctl<QLabel>(form, "Lead2")->pixmap().isNull());
        // The viewer opens on the marked file.
        QString viewed;
        fx.dialogs().handleForm(QStringLiteral("frmLeadEdit"), [&](QWidget& viewer) {
            viewed = dynamic_cast<media::frmLeadEdit&>(viewer).request().picture;
            viewer.close();
        });
        click(discButton(form, "cmdBrowseAnsicht"));
        // Compared after the click and not inside the handler: had no viewer opened, viewed would
        // still be empty and the test would fail here.
        QCOMPARE(viewed, folder.path + QStringLiteral("/b.png"));
        chooseItem(ctl<ComboBox>(form, "cboSearchSpec"), QStringLiteral("*.jpg"));
        QCOMPARE(ctl<QLineEdit>(form, "txtSearchSpec_X")->text(), QStringLiteral("*.jpg"));
        QCOMPARE(listed(ctl<QListWidget>(form, "filList")), QStringList{"a.jpg"});
        QVERIFY(ctl<QLabel>(form, "Lead2")->pixmap().isNull());
        markFile(form, QStringLiteral("a.jpg"));
        QVERIFY(!ctl<QLabel>(form, "Lead2")->pixmap().isNull());
        // A double click opens a folder; the file list follows with the pattern.
        openFolder(form, folder.path + QStringLiteral("/urlaub"));
        QCOMPARE(listed(ctl<QListWidget>(form, "filList")), QStringList{"c.jpg"});
        QVERIFY(ctl<QLabel>(form, "Lead2")->pixmap().isNull());
        // A highlighted folder opens when the focus leaves the list.
        ctl<QListWidget>(form, "dirList")->setFocus();
        clickCell(ctl<QListWidget>(form, "dirList"), 0);   // ".."
        // A single click on ".." has only highlighted it, so the file of urlaub is still listed.
        QCOMPARE(listed(ctl<QListWidget>(form, "filList")), QStringList{"c.jpg"});
        ctl<QListWidget>(form, "filList")->setFocus();
        // Back in fotos with "*.jpg" still in force: of its three files a.jpg alone matches.
        QCOMPARE(listed(ctl<QListWidget>(form, "filList")), QStringList{"a.jpg"});
        // A file that is no picture leaves the preview empty.
        chooseItem(ctl<ComboBox>(form, "cboSearchSpec"), QStringLiteral("*.*"));
        markFile(form, QStringLiteral("liesmich.txt"));
        QVERIFY(ctl<QLabel>(form, "Lead2")->pixmap().isNull());
    });
}

// With nothing marked every command on one file says so and does nothing.
void TestPicturesDisc::noFileMarkedAnswers()
{
    PicturesFixture fx;
    Folder folder(fx);
    onFolder(fx, folder.path, [&](QWidget& form) {
        for (const char* name : {"cmdBrowseAnsicht", "cmdBrowseDruck", "cmdBildLoeschen", "cmdAddToArchive"}) {
            // A fresh reply for each command, because each of the four clicks raises a message box
            // of its own.
            fx.dialogs().answerMsgBox(Msg::OK);
            click(discButton(form, name));
            QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Sie haben noch kein Bild bestimmt."));
        }
    });
    // cmdAddToArchive was among the commands, so the table is checked as well: "Alt" alone means
    // that no row was inserted.
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(Titel) FROM tblBildArchiv")), QStringLiteral("Alt"));
}

// "Browser..." hands every listed file over, whatever its kind; an empty
// list opens no browser.
void TestPicturesDisc::browserGetsTheFolder()
{
    PicturesFixture fx;
    Folder folder(fx);
    // Created before the form opens, so that the folder list has a row for it when openFolder
    // looks for its path.
    QDir().mkpath(folder.path + QStringLiteral("/leer"));
    fx.allowSkippedError(20009, QStringLiteral("media::frmBrowser::pictureReady"));   // the text file's thumbnail
    onFolder(fx, folder.path, [&](QWidget& form) {
        fx.dialogs().handleForm(QStringLiteral("frmBrowser"), [&](QWidget& browser) {
            const mediarequests::BrowserRequest& request = dynamic_cast<media::frmBrowser&>(browser).request();
            QVERIFY(request.query.isEmpty());
            // Three files, from fotos itself: c.jpg in urlaub is not handed over, and neither
            // subfolder counts as a file.
            QCOMPARE(request.files.size(), 3);
            // A file from the disk has no sound and no title of its own, so the second and third
            // parts stay empty. Its name goes into the fourth part, the subtitle.
            const mediarequests::BrowserFile first{folder.path + QStringLiteral("/a.jpg"), QString(), QString(),
                                                   QStringLiteral("a.jpg")};
            QVERIFY(request.files.at(0) == first);
            QCOMPARE(request.files.at(2).subTitle, QStringLiteral("liesmich.txt"));
            QCOMPARE(request.title, folder.path + QLatin1Char('/'));
            QCOMPARE(request.titleLabel, QStringLiteral("Verzeichnis"));
            QCOMPARE(request.subLabel, QStringLiteral("markiert"));
            QCOMPARE(request.caption, QStringLiteral("Graphiken/Bilder auf PC"));
            // What the browser shows of it.
            QCOMPARE(browser.windowTitle(), QStringLiteral("Graphiken/Bilder auf PC"));
            QCOMPARE(findControl<QLineEdit>(&browser, QStringLiteral("txtTitel"))->text(), folder.path + QLatin1Char('/'));
            browser.close();
        });
        click(discButton(form, "cmdBrowserBrowser"));
        openFolder(form, folder.path + QStringLiteral("/leer"));
        fx.dialogs().answerMsgBox(Msg::OK);
        click(discButton(form, "cmdBrowserBrowser"));
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Keine Bilder gefunden."));
    });
}

// The marked file becomes a new entry under the title typed; the form
// shows it on "Stammdaten" with the title selected.
void TestPicturesDisc::takenFileBecomesNewEntry()
{
    PicturesFixture fx;
    Folder folder(fx);
    fx.allowSkippedError(3159, QStringLiteral("basVelunda::{anonymous}::overviewFollows"));
    onFolder(fx, folder.path, [&](QWidget& form) {
        markFile(form, QStringLiteral("a.jpg"));
        fx.dialogs().answerInputBox(QStringLiteral("Neueintrag"));
        click(discButton(form, "cmdAddToArchive"));
        const ShownDialog& asked = fx.dialogs().shown().last();
        QCOMPARE(asked.text, QStringLiteral("Unter welchem Titel wollen Sie dieses Bild erfassen ? "));
        QCOMPARE(asked.title, QStringLiteral("Bildübernahme"));
        // The form has moved from page 6 to page 1 by itself; the steps clicked no tab.
        QCOMPARE(module(form).SSTab1()->Tab(), 1);
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Neueintrag"));
        // With the whole title selected, the next key typed replaces it.
        QCOMPARE(module(form).txtDefaultFeld()->selectedText(), QStringLiteral("Neueintrag"));
        QCOMPARE(ctl<QLineEdit>(form, "txtPfadZumDigitalenBild")->text(), folder.path + QStringLiteral("/a.jpg"));
    });
    // In SQLite joining text with NULL gives NULL, and group_concat leaves NULLs out. Without
    // COALESCE the entry "Alt", which has no path, would vanish from the result instead of showing
    // as "Alt=".
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(Titel || '=' || COALESCE(PfadZumDigitalenBild, ''), ';') "
                                    "FROM tblBildArchiv")),
             QStringLiteral("Alt=;Neueintrag=") + folder.path + QStringLiteral("/a.jpg"));
}

// When the new entry cannot be stored, the entry shown before keeps its
// title and has no picture path of the found file.
void TestPicturesDisc::failedTakeOverKeepsShownEntry()
{
    PicturesFixture fx;
    Folder folder(fx);
    // The trigger comes after Folder has inserted "Alt", since it refuses each later insert into
    // the table. Updates still pass, so a title or path written over "Alt" by mistake would be
    // stored and noticed below.
    fx.db.Execute(QStringLiteral("CREATE TRIGGER refuse_new BEFORE INSERT ON tblBildArchiv "
                                 "BEGIN SELECT RAISE(ABORT, 'voll'); END"));
    fx.expectSkippedError(3000, QStringLiteral("frmBildArchiv::addEntry"));
    onFolder(fx, folder.path, [&](QWidget& form) {
        markFile(form, QStringLiteral("a.jpg"));
        fx.dialogs().answerInputBox(QStringLiteral("Neu"));
        click(discButton(form, "cmdAddToArchive"));
        // The form stays on page 6 when the insert fails; after a successful one it shows page 1.
        QCOMPARE(module(form).SSTab1()->Tab(), 6);
        showPage(form, 1);
        QCOMPARE(module(form).txtDefaultFeld()->text(), QStringLiteral("Alt"));
        QVERIFY(ctl<QLineEdit>(form, "txtPfadZumDigitalenBild")->text().isEmpty());
    });
    // Read again after the form has closed, so a stray value stored only on closing would be found
    // too.
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(Titel || '=' || COALESCE(PfadZumDigitalenBild, ''), ';') "
                                    "FROM tblBildArchiv")),
             QStringLiteral("Alt="));
}

// Cancelling the question for the title ends the take-over: the form stays on page 6 and "Alt"
// remains the one entry.
void TestPicturesDisc::emptyTitleAddsNothing()
{
    PicturesFixture fx;
    Folder folder(fx);
    onFolder(fx, folder.path, [&](QWidget& form) {
        markFile(form, QStringLiteral("a.jpg"));
        fx.dialogs().cancelInputBox();
        click(discButton(form, "cmdAddToArchive"));
        QCOMPARE(module(form).SSTab1()->Tab(), 6);
    });
    QCOMPARE(fx.text(QStringLiteral("SELECT group_concat(Titel) FROM tblBildArchiv")), QStringLiteral("Alt"));
}

// "Bild löschen..." proposes "Nein"; "Ja" moves the file to the trash, from
// where it can be got back; a file gone meanwhile is reported.
void TestPicturesDisc::deletedFileGoesToTrash()
{
    PicturesFixture fx;
    Folder folder(fx);
    // Both variables decide where the desktop trash lies. They are kept here and pointed at the
    // program folder for the test, so that the deleted picture does not land in the trash of the
    // user running it.
    const QByteArray home = qgetenv("HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    QDir().mkpath(fx.programFolder() + QStringLiteral("/share"));
    qputenv("HOME", fx.programFolder().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (fx.programFolder() + QStringLiteral("/share")).toLocal8Bit());
    const QString marked = folder.path + QStringLiteral("/b.png");
    onFolder(fx, folder.path, [&](QWidget& form) {
        markFile(form, QStringLiteral("b.png"));
        fx.dialogs().answerMsgBox(Msg::No);
        click(discButton(form, "cmdBildLoeschen"));
        const ShownDialog& asked = fx.dialogs().shown().last();
        QCOMPARE(asked.text, QStringLiteral("Wollen Sie das markierte Bild wirklich von der Platte löschen ?\r(")
                                 + marked + QLatin1Char(')'));
        QCOMPARE(asked.defaultButton, 2);
        // The first round is answered with "Nein", and the file must survive it before the second
        // round deletes it.
        QVERIFY(QFile::exists(marked));
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(discButton(form, "cmdBildLoeschen"));
        QVERIFY(!QFile::exists(marked));
        // The freedesktop.org trash keeps the files themselves in Trash/files below XDG_DATA_HOME,
        // here the folder share.
        QVERIFY(QFile::exists(fx.programFolder() + QStringLiteral("/share/Trash/files/b.png")));
        QCOMPARE(listed(ctl<QListWidget>(form, "filList")), (QStringList{"a.jpg", "liesmich.txt"}));
        // Gone meanwhile: said so with its path.
        markFile(form, QStringLiteral("a.jpg"));
        // Removed after it was marked, so the form still holds a name whose file no longer exists.
        QFile::remove(folder.path + QStringLiteral("/a.jpg"));
        // Two replies in the order of the boxes: "Ja" for the question, then OK for the message
        // that the file was not found.
        fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
        click(discButton(form, "cmdBildLoeschen"));
        QCOMPARE(fx.dialogs().shown().last().text,
                 QStringLiteral("Die Datei wurde nicht gefunden.\r(") + folder.path + QStringLiteral("/a.jpg)"));
    });
    qputenv("HOME", home);
    // qgetenv gives an empty array for an unset variable as well, so an empty value is turned back
    // into an unset one. For XDG_DATA_HOME both mean the default folder.
    if (data.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", data);
}

// Tabbing through the folder list opens nothing: focus alone only makes a
// row current. A folder highlighted with the arrow keys opens on leaving.
void TestPicturesDisc::folderOpensOnlyWhenHighlighted()
{
    PicturesFixture fx;
    Folder folder(fx);
    onFolder(fx, folder.path, [&](QWidget& form) {
        auto* dirs = ctl<QListWidget>(form, "dirList");
        auto* files = ctl<QListWidget>(form, "filList");
        // The round is repeated so that the list is also entered when it has a current row left
        // from the visit before.
        for (int i = 0; i < 3; ++i) {
            pressKey(files, Qt::Key_Backtab);
            QVERIFY(dirs->hasFocus());
            pressKey(dirs, Qt::Key_Tab);
            QVERIFY(files->hasFocus());
            // Had leaving the list opened a current row such as "..", the three files of fotos
            // would no longer be shown.
            QCOMPARE(listed(files), (QStringList{"a.jpg", "b.png", "liesmich.txt"}));
        }
        QCOMPARE(listed(dirs), (QStringList{"..", "urlaub"}));
        pressKey(files, Qt::Key_Backtab);
        // "urlaub" stands directly below "..", so one step down from the first row reaches it.
        pressKey(dirs, Qt::Key_Down);
        QCOMPARE(dirs->currentItem()->text(), QStringLiteral("urlaub"));
        pressKey(dirs, Qt::Key_Tab);
        // Tab moves the focus just as in the rounds above; the arrow key before it is what makes
        // the folder open this time.
        QCOMPARE(listed(files), QStringList{"c.jpg"});
    });
}
