/*
 * Tests how pictures reach a record and leave it again: by drop, by file dialog, through an
 * external editor and onto paper. The tests that need a database build their own ExportFixture,
 * queue the answers to the coming dialogs, call the service and then compare the dialog texts, the
 * status bar and the stored rows. Queuing must come first, because a service call shows its
 * dialogs before it returns. The helpers make real and false picture files, so that acceptance
 * depends on content. The format, fitting and PDF tests need no database and work on values or a
 * temporary folder.
 */
#include "ExportFixture.h"
#include "Suites.h"

#include "services/dialogs/CommonDialog.h"
#include "services/kit/RecordPictures.h"
#include "services/settings/basConstants.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "platform/imaging/PictureFormats.h"
#include "platform/imaging/PicturePrint.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

// Writes PNG data whatever suffix the path has, so a file named b.jpg holds a PNG. The path comes
// back unchanged, which lets a test create the file and pass it on in one expression.
QString makePicture(const QString& path, int width = 20, int height = 10)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(path, "PNG");
    return path;
}

QString makeText(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("kein Bild");
    return path;
}

// Reads the links straight from the table, past the form and its query. Sorting by BildID makes
// the list follow the order in which rows were added, so the tests can check order as well as
// content. A parent without rows gives an empty list.
QStringList linkedPictures(ExportFixture& fx, int parent)
{
    QStringList paths;
    db::Recordset rs = fx.db.OpenRecordset(
        QStringLiteral("SELECT PfadzumBild FROM tblBild WHERE ParentID = %1 ORDER BY BildID").arg(parent), db::dbOpenSnapshot);
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
            paths.append(rs.value(0).toString());
    return paths;
}

// Messages name files with the platform's separators, while the table is compared with the path as
// it was passed in. Only expected message texts go through this helper.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

void TestRecordPictures::droppedPicturesStoredAndCounted()
{
    ExportFixture fx;
    ExportModuleForm form(*fx.main, fx.dbPath());
    const QString a = makePicture(fx.outPath(QStringLiteral("a.png")));
    const QString b = makePicture(fx.outPath(QStringLiteral("b mit Blank.png")));
    const QString c = makePicture(fx.outPath(QStringLiteral("c.png")));
    const QString notes = makeText(fx.outPath(QStringLiteral("notiz.png")));
    // Gives parent 1 a link to c before the drop, so that c must be recognised as already there.
    fx.db.Execute(QStringLiteral("INSERT INTO tblBild (ParentID, PfadzumBild) VALUES (1, '%1')").arg(c));

    // The answers are used in the order queued: Yes for the question, OK for the closing message.
    fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    // Five paths go in and two are stored: a and b are new, notes is no picture, c is linked
    // already, and the second a repeats the first.
    basVelunda::AddDroppedPictures(form, {a, b, notes, c, a}, true, QStringLiteral("qryBild"),
                                   QStringLiteral("PfadzumBild"), QStringLiteral("ParentID"), QStringLiteral("1"));
    const QList<ShownDialog>& shown = fx.dialogs().shown();
    // The question counts what was handed over, before anything is sorted out, hence 5 and not 2.
    QCOMPARE(shown.at(0).text, QStringLiteral("Es wurden 5 Bilder übergeben.\r"
                                              "Sollen diese Bilder dem markierten Eintrag zugefügt werden?"));
    QCOMPARE(shown.at(0).icon, int(Msg::Question));
    QCOMPARE(shown.at(0).buttons, int(Msg::YesNo));
    // Left-out files are grouped by reason, and within a group they keep the drop order: c stands
    // before the repeated a. A file dropped twice is thus reported like one linked earlier.
    QCOMPARE(shown.at(1).text, QStringLiteral("Es wurden 2 Bilder zugefügt\r\r"
                                              "Diesem Eintrag bereits zugeordnet und nicht erneut zugefügt:\r%1\r%2\r\r"
                                              "Keine Bilddatei, die hier geöffnet werden kann:\r%3")
                                   .arg(native(c), native(a), native(notes)));
    // c comes first because its row was there before the drop; a and b follow in drop order.
    QCOMPARE(linkedPictures(fx, 1), (QStringList{c, a, b}));
    QCOMPARE(fx.main->statusBar->Panels(1).Text(), QStringLiteral("Es wurden 2 Bilder zugefügt"));

    // One file: the singular throughout.
    const QString d = makePicture(fx.outPath(QStringLiteral("d.png")));
    // The fixture keeps adding to the same list of shown dialogs. The first drop took entries 0
    // and 1, so this one is found at 2 and 3.
    fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    basVelunda::AddDroppedPictures(form, {d}, true, QStringLiteral("qryBild"), QStringLiteral("PfadzumBild"),
                                   QStringLiteral("ParentID"), QStringLiteral("2"));
    QCOMPARE(fx.dialogs().texts().at(2), QStringLiteral("Es wurde 1 Bild übergeben.\r"
                                                        "Sollen diese Bilder dem markierten Eintrag zugefügt werden?"));
    // With no file left out, the message ends after the count and has no list of reasons.
    QCOMPARE(fx.dialogs().texts().at(3), QStringLiteral("Es wurde 1 Bild zugefügt"));
    QCOMPARE(linkedPictures(fx, 2), QStringList{d});
}

void TestRecordPictures::droppedFilesInDropOrder()
{
    QMimeData files;
    // The web address between two local files must be skipped without disturbing the order. The
    // names are deliberately not alphabetical, so a sorted result would fail too.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/daten/b.png")), QUrl(QStringLiteral("https://example.org/x.png")),
                   QUrl::fromLocalFile(QStringLiteral("/daten/a b.png"))});
    QCOMPARE(basVelunda::DroppedFiles(&files), (QStringList{QStringLiteral("/daten/b.png"), QStringLiteral("/daten/a b.png")}));
    QMimeData text;
    // Text that looks like a path is not a dropped file: only URLs count. Missing mime data gives
    // an empty list as well.
    text.setText(QStringLiteral("/daten/b.png"));
    QVERIFY(basVelunda::DroppedFiles(&text).isEmpty());
    QVERIFY(basVelunda::DroppedFiles(nullptr).isEmpty());
}

void TestRecordPictures::droppedPicturesDeclined()
{
    ExportFixture fx;
    ExportModuleForm form(*fx.main, fx.dbPath());
    const QString a = makePicture(fx.outPath(QStringLiteral("a.png")));
    // No declines the question; the OK is still needed, because declining is confirmed by a
    // message of its own.
    fx.dialogs().answerMsgBox(Msg::No).answerMsgBox(Msg::OK);
    basVelunda::AddDroppedPictures(form, {a}, true, QStringLiteral("qryBild"), QStringLiteral("PfadzumBild"),
                                   QStringLiteral("ParentID"), QStringLiteral("1"));
    QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Die Datei(en) werden nicht hinzugefügt."));
    QCOMPARE(fx.main->statusBar->Panels(1).Text(), QStringLiteral("Es wurden keine Bilder zugefügt."));
    QVERIFY(linkedPictures(fx, 1).isEmpty());

    fx.dialogs().answerMsgBox(Msg::No).answerMsgBox(Msg::OK);
    // With false the form takes a single picture, so no link query, field names or parent are
    // passed. The wording changes to the singular in the question, the message and the status bar.
    basVelunda::AddDroppedPictures(form, {a}, false, {}, {}, {}, {});
    QCOMPARE(fx.dialogs().texts().at(2), QStringLiteral("Soll dieses Bild dem markierten Eintrag zugefügt werden?"));
    QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Es wird kein Bild zugefügt."));
    QCOMPARE(fx.main->statusBar->Panels(1).Text(), QStringLiteral("Es wurde kein Bild zugefügt."));
}

// An empty module has no key to link a picture to: a drop or a choice asks
// nothing, stores no row without a parent and says that there is no entry.
void TestRecordPictures::picturesWithoutRecordAddNothing()
{
    ExportFixture fx;
    ExportModuleForm form(*fx.main, fx.dbPath());
    const QString a = makePicture(fx.outPath(QStringLiteral("a.png")));
    // Counts the whole table, not the rows of one parent, so that a row stored with an empty
    // parent would be noticed too.
    const qint64 before = fx.db.OpenRecordset(QStringLiteral("SELECT count(*) FROM tblBild"), db::dbOpenSnapshot)
                              .value(0).toLongLong();
    int hints = 0;
    // Closes the hint through its own button, as a user would, and counts it. The handler has to
    // be registered again before each call that shows the form.
    const auto closeHint = [&hints](QWidget& hint) {
        ++hints;
        QTest::mouseClick(hint.findChild<QPushButton*>(QStringLiteral("cmdExit")), Qt::LeftButton);
    };
    // A key of blanks must be treated like an empty one, for the drop and for the choice alike.
    for (const QString& parent : {QString(), QStringLiteral(" ")}) {
        fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), closeHint);
        basVelunda::AddDroppedPictures(form, {a}, true, QStringLiteral("qryBild"), QStringLiteral("PfadzumBild"),
                                       QStringLiteral("ParentID"), parent);
        fx.dialogs().handleForm(QStringLiteral("frmNoEntryYet"), closeHint);
        basVelunda::AddChosenPictures(form, {a}, QStringLiteral("qryBild"), QStringLiteral("PfadzumBild"),
                                      QStringLiteral("ParentID"), parent);
    }
    // Two parent values times two ways of adding give four hints.
    QCOMPARE(hints, 4);
    // Only the hint: no question, no count of stored pictures.
    QCOMPARE(fx.dialogs().shown().size(), 4);
    for (const ShownDialog& d : fx.dialogs().shown())
        QCOMPARE(d.kind, ShownDialog::ModalForm);
    QCOMPARE(fx.db.OpenRecordset(QStringLiteral("SELECT count(*) FROM tblBild"), db::dbOpenSnapshot).value(0).toLongLong(),
             before);
}

void TestRecordPictures::chosenPicturesStoredAndCounted()
{
    ExportFixture fx;
    ExportModuleForm form(*fx.main, fx.dbPath());
    const QString a = makePicture(fx.outPath(QStringLiteral("a.png")));
    // PNG data under a .jpg name: the file is accepted, since its content can be read.
    const QString b = makePicture(fx.outPath(QStringLiteral("b.jpg")));
    const QString notes = makeText(fx.outPath(QStringLiteral("liste.txt")));
    fx.db.Execute(QStringLiteral("INSERT INTO tblBild (ParentID, PfadzumBild) VALUES (3, '%1')").arg(a));
    form.m_data->Refresh();
    // As a picture button does: the open dialog with several files, then the service.
    fx.dialogs().chooseFiles({a, b, notes});
    fx.dialogs().answerMsgBox(Msg::OK);
    // The dialog is taken by reference, so the flags set here and the names read after ShowOpen
    // belong to the same object. A copy would leave the service's own dialog untouched.
    FileDialog& dlg = basVelunda::dlgCMD1();
    dlg.Flags = FileDialog::AllowMultiSelect | FileDialog::FileMustExist;
    dlg.ShowOpen();
    basVelunda::AddChosenPictures(form, dlg.FileNames(), QStringLiteral("qryBild"), QStringLiteral("PfadzumBild"),
                                  QStringLiteral("ParentID"), QStringLiteral("3"));
    // Of the three chosen files only b is new: a was linked beforehand and notes is no picture.
    // Unlike the drop, a choice asks no question, so one OK is enough.
    QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Es wurde(n) 1 Bild(er) zugefügt.\r\r"
                                                         "Diesem Eintrag bereits zugeordnet und nicht erneut zugefügt:\r%1\r\r"
                                                         "Keine Bilddatei, die hier geöffnet werden kann:\r%2")
                                              .arg(native(a), native(notes)));
    QCOMPARE(linkedPictures(fx, 3), (QStringList{a, b}));
    QCOMPARE(fx.main->statusBar->Panels(1).Text(), QStringLiteral("Es wurde(n) 1 Bild(er) zugefügt."));

    // A link query that does not exist stores nothing and says so in the count.
    const QString e = makePicture(fx.outPath(QStringLiteral("e.png")));
    fx.dialogs().answerMsgBox(Msg::OK);
    // The missing query is met at two places, once when it is looked up and once when the row is
    // to be added. Both errors are announced beforehand as expected; the call itself still ends
    // normally, with a count of 0.
    TestFixture::expectSkippedError(3265, QStringLiteral("basVelunda::{anonymous}::addLinks (picture link query)"));
    TestFixture::expectSkippedError(3265, QStringLiteral("basVelunda::{anonymous}::addLinks (picture link row)"));
    basVelunda::AddChosenPictures(form, {e}, QStringLiteral("qryGibtEsNicht"), QStringLiteral("PfadzumBild"),
                                  QStringLiteral("ParentID"), QStringLiteral("3"));
    QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Es wurde(n) 0 Bild(er) zugefügt."));
    QCOMPARE(linkedPictures(fx, 3), (QStringList{a, b}));
}

void TestRecordPictures::singlePictureDrop()
{
    ExportFixture fx;
    ExportModuleForm form(*fx.main, fx.dbPath());
    form.m_data->Refresh();
    // The key of the current record is taken before the drop, so that the stored row can be looked
    // up afterwards independently of the form.
    const QVariant key = form.m_data->Recordset().value(QStringLiteral("PostenID"));
    const QString a = makePicture(fx.outPath(QStringLiteral("erstes.png")));
    const QString b = makePicture(fx.outPath(QStringLiteral("zweites.png")));
    fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    // Two files for a form that holds one: the question says so, and only the first is used after
    // Yes.
    basVelunda::AddDroppedPictures(form, {a, b}, false, {}, {}, {}, {});
    QCOMPARE(fx.dialogs().texts().at(0),
             QStringLiteral("Es wurden 2 Bilder übergeben.\rEs kann in diesem Modul aber nur 1 Bild zugefügt werden. "
                            "Soll das erste Bild dem markierten Eintrag zugefügt werden?"));
    QCOMPARE(fx.dialogs().texts().at(1), QStringLiteral("Es wurde 1 Bild zugefügt."));
    // In single mode the path goes into the record's own row in tblPosten, not into tblBild. It is
    // read back from the database to show that it was really saved.
    db::Recordset rs = fx.db.OpenRecordset(QStringLiteral("SELECT PfadZumBild FROM tblPosten WHERE PostenID = %1")
                                               .arg(key.toInt()), db::dbOpenSnapshot);
    QCOMPARE(rs.value(0).toString(), a);

    // A file that is no picture is not stored, and the user learns why.
    const QString notes = makeText(fx.outPath(QStringLiteral("notiz.txt")));
    // The question still comes first, so a Yes is needed even for a file that is then rejected.
    fx.dialogs().answerMsgBox(Msg::Yes).answerMsgBox(Msg::OK);
    basVelunda::AddDroppedPictures(form, {notes}, false, {}, {}, {}, {});
    QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Es wurde kein Bild zugefügt.\r\r"
                                                         "Keine Bilddatei, die hier geöffnet werden kann:\r%1").arg(native(notes)));
    QCOMPARE(fx.main->statusBar->Panels(1).Text(), QStringLiteral("Es wurde kein Bild zugefügt."));
}

void TestRecordPictures::openPictureEditor_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("editorThere");
    QTest::addColumn<bool>("pictureThere");
    QTest::addColumn<int>("result");
    // The result alone is not enough: 0 is returned both when the editor starts and when it is
    // missing. This column tells the two apart.
    QTest::addColumn<int>("calls");   // 0 none, 1 editor started, 2 opened by type
    QTest::newRow("editor") << "True" << true << true << 0 << 1;
    QTest::newRow("editor missing") << "True" << false << true << 0 << 0;
    QTest::newRow("desktop program") << "False" << true << true << 42 << 2;
    QTest::newRow("no setting") << "" << true << true << 42 << 2;
    // A missing picture gives 2 and starts nothing, whatever the setting says, so the picture must
    // be checked before a program is chosen.
    QTest::newRow("picture missing, editor") << "True" << true << false << 2 << 0;
    QTest::newRow("picture missing, desktop") << "False" << true << false << 2 << 0;
}

void TestRecordPictures::openPictureEditor()
{
    QFETCH(QString, setting);
    QFETCH(bool, editorThere);
    QFETCH(bool, pictureThere);
    QFETCH(int, result);
    QFETCH(int, calls);
    ExportFixture fx;
    // An empty value is not saved at all. The "no setting" row therefore tests an absent entry,
    // which must behave like "False".
    if (!setting.isEmpty())
        settings::SaveSetting(QStringLiteral("VELUNDA"), QStringLiteral("ImagingSettings"),
                              QStringLiteral("CallZORPictureEditor"), setting);
    // The file needs only to exist in the program folder. The test reads the calls recorded by the
    // fixture's shell instead of looking for a running program.
    const QString editor = fx.programFolder() + QStringLiteral("/ZORIN.EXE");
    if (editorThere)
        makeText(editor);
    // Blanks and a quote in the path reach the editor as one argument.
    QString picture = fx.outPath(QStringLiteral("Urlaub am \"See\" 2024.png"));
    if (pictureThere)
        makePicture(picture);
    QCOMPARE(basVelunda::OpenPictureEditor(picture), result);
    switch (calls) {
    case 0:
        QVERIFY(fx.shell().calls.isEmpty());
        break;
    case 1:
        QCOMPARE(fx.shell().calls.size(), 1);
        QCOMPARE(fx.shell().calls.at(0).kind, ShellCall::Start);
        // Compares the files and not their spelling, since the same path may be written in
        // different ways. The editor exists in this case, which matters because canonicalFilePath
        // is empty for a missing file.
        QCOMPARE(QFileInfo(fx.shell().calls.at(0).target).canonicalFilePath(), QFileInfo(editor).canonicalFilePath());
        // The list must hold exactly one entry. A path split at its blanks or changed at its
        // quotes would fail here.
        QCOMPARE(fx.shell().calls.at(0).arguments, QStringList{picture});
        break;
    default:
        QCOMPARE(fx.shell().calls.size(), 1);
        QCOMPARE(fx.shell().calls.at(0).kind, ShellCall::Open);
        QCOMPARE(fx.shell().calls.at(0).target, picture);
    }
}

void TestRecordPictures::dialogFilterListsReadableFormats()
{
    const QString filter = imaging::OpenDialogFilter();
    const QStringList parts = filter.split(QLatin1Char('|'));
    // The filter is made of caption and pattern pairs separated by bars: two pairs, the pictures
    // and then all files, give four parts.
    QCOMPARE(parts.size(), 4);
    const QStringList patterns = parts.at(1).split(QLatin1Char(';'));
    // What Qt can read depends on its installed plugins, so the expected formats are asked for at
    // run time and not written down here.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        QVERIFY2(patterns.contains(QStringLiteral("*.") + QString::fromLatin1(format).toLower()), format.constData());
    // Equal sizes catch extra or repeated patterns, which the loop above would let through.
    QCOMPARE(patterns.size(), imaging::ReadableSuffixes().size());
    QVERIFY(patterns.contains(QStringLiteral("*.png")) && patterns.contains(QStringLiteral("*.jpg")));
    QCOMPARE(parts.at(2), QStringLiteral("Alle Dateien (*.*)"));

    QTemporaryDir dir;
    QVERIFY(imaging::IsReadablePicture(makePicture(dir.filePath(QStringLiteral("x.png")))));
    // The suffix alone does not make a picture; nor does a folder.
    QVERIFY(!imaging::IsReadablePicture(makeText(dir.filePath(QStringLiteral("y.png")))));
    // A folder and a missing file must give false and not raise an error.
    QVERIFY(!imaging::IsReadablePicture(dir.path()));
    QVERIFY(!imaging::IsReadablePicture(dir.filePath(QStringLiteral("fehlt.png"))));
}

void TestRecordPictures::fitKeepsProportions_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");
    // The smaller of the two scales wins: 2000/1000 = 2 against 3000/500 = 6, so the picture
    // becomes 2000 by 1000. It sits at the top left of the area and is not centred.
    QTest::newRow("wide picture, tall page") << QSize(1000, 500) << QRect(0, 0, 2000, 3000) << QRect(0, 0, 2000, 1000);
    QTest::newRow("tall picture, wide page") << QSize(500, 1000) << QRect(0, 0, 2000, 1000) << QRect(0, 0, 500, 1000);
    // Pictures are enlarged as well: 300/10 = 30 and 200/10 = 20, so 20 applies and the result is
    // 200 by 200.
    QTest::newRow("small picture grows") << QSize(10, 10) << QRect(0, 0, 300, 200) << QRect(0, 0, 200, 200);
    // The area's corner has to be carried over. The scale is 100/4 = 25, giving 100 by 50 at (50,
    // 60).
    QTest::newRow("area not at origin") << QSize(4, 2) << QRect(50, 60, 100, 100) << QRect(50, 60, 100, 50);
    // A picture without width has no proportions to keep; a null rectangle is expected, with no
    // division by zero.
    QTest::newRow("empty picture") << QSize(0, 10) << QRect(0, 0, 100, 100) << QRect();
}

void TestRecordPictures::fitKeepsProportions()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    QCOMPARE(imaging::FitKeepingProportions(picture, area), expected);
}

void TestRecordPictures::printToPdfKeepsProportions()
{
    // A printer whose two resolutions differ would stretch a picture drawn
    // pixel for pixel; the page here is printed to a PDF and read back.
    QTemporaryDir dir;
    // Four to one, so that a stretch in either direction shows clearly.
    const QString picture = makePicture(dir.filePath(QStringLiteral("breit.png")), 400, 100);
    const QString pdf = dir.filePath(QStringLiteral("druck.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    imaging::PrintPicture(picture, printer);
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // This test needs the pdfimages program. If it cannot be started, the wait returns false and
    // the test fails here instead of being skipped.
    QVERIFY(p.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);   // two heading lines, one picture
    // The listing is padded with runs of blanks. simplified() reduces them to one, so the split
    // gives fixed columns: 3 and 4 are width and height in pixels, 12 and 13 the horizontal and
    // vertical resolution.
    const QStringList cols = lines.at(2).simplified().split(QLatin1Char(' '));
    QCOMPARE(cols.at(3), QStringLiteral("400"));
    QCOMPARE(cols.at(4), QStringLiteral("100"));
    // Same dots per inch both ways: the proportions are kept.
    QCOMPARE(cols.at(12), cols.at(13));
    // As wide as the printable area: 400 pixels over its width in inches.
    const double inches = printer.pageLayout().paintRect(QPageLayout::Inch).width();
    // For example, a printable width of 8 inches would give 400 / 8 = 50 dots per inch. The margin
    // of one allows for rounding in the listing.
    QVERIFY(qAbs(cols.at(12).toDouble() - 400 / inches) < 1.0);

    // PrintPicture reports an unreadable picture by throwing, so a caller has to catch AppError.
    QVERIFY_THROWS_EXCEPTION(AppError, imaging::PrintPicture(makeText(dir.filePath(QStringLiteral("k.png"))), printer));
}

void TestRecordPictures::printWithoutPrinterSaysSo()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is set up here; the real print would reach it");
    ExportFixture fx;
    const QString picture = makePicture(fx.outPath(QStringLiteral("bild.png")));
    fx.dialogs().answerMsgBox(Msg::OK);
    // The failure is handled inside PrintPictureForm: the error is noted as skipped, the user gets
    // a message, and the caller sees only the return value 0.
    TestFixture::expectSkippedError(482, QStringLiteral("basVelunda::PrintPictureForm"));
    QCOMPARE(basVelunda::PrintPictureForm(picture), qint16(0));
    QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Die folgende Situation ist aufgetreten: 482 - Sie haben noch "
                                                         "keinen Standard-Drucker definiert.\rDie Funktion wurde abgebrochen"));
    QCOMPARE(fx.dialogs().shown().last().icon, int(Msg::Exclamation));
    // The mouse pointer must be back to normal after the failed print too, or the program would go
    // on looking busy.
    QCOMPARE(MousePointer::Current(), MousePointer::Default);
}
