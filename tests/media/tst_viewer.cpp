/*
 * Drives the picture viewer form through scripted dialogs and checks its path boxes, file labels,
 * sound button, fit mode, clipboard copy, edit button and placement. A test fills fx.viewer with a
 * picture path and, where it matters, a sound path, queues a handler for frmLeadEdit and calls
 * media::ShowPictureViewer, during which the handler works on the open form. Handlers and message
 * box answers therefore have to be queued before the call or click that brings the dialog up. What
 * a handler notes in a local variable, or leaves in the clipboard, is compared after the viewer
 * has returned.
 */
#include "tst_media.h"

#include "MediaFixture.h"

#include "media/MediaForms.h"
#include "media/PictureCanvas.h"

#include "services/kit/FormRegistry.h"
#include "services/settings/basConstants.h"

#include "platform/imaging/PictureDecode.h"
#include "platform/ui/Form.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <cmath>

using namespace basConstants;

namespace {

// Looks the picture area up by its object name, so a renamed control shows up when the tests run,
// not when they compile.
media::PictureCanvas* canvas(QWidget& form)
{
    return findControl<media::PictureCanvas>(&form, QStringLiteral("Lead1"));
}

// A PNG padded with trailing bytes to exactly `bytes` long.
QString pictureOfLength(MediaFixture& fx, const QString& name, int bytes)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The zeros follow the end of the PNG data, so the image still decodes as 20 by 10. bytes must
    // not be below the encoded size: the padding would then be empty and the file longer than
    // asked.
    data.append(QByteArray(bytes - data.size(), '\0'));
    return fx.file(name, data);
}

// Queues action for the viewer, then opens it; fx.viewer must be filled before. A failed QVERIFY
// or QCOMPARE returns from action alone, so the exit click still closes the form. If action has
// closed the form itself, the click is left out.
void viewWith(MediaFixture& fx, const std::function<void(QWidget&)>& action)
{
    fx.dialogs().handleForm(QStringLiteral("frmLeadEdit"), [&](QWidget& form) {
        action(form);
        if (form.isVisible())
            click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
    });
    media::ShowPictureViewer(fx.viewer);
}

} // namespace

void ViewerTest::readablePictureWithSound()
{
    MediaFixture fx;
    fx.viewer.picture = pictureOfLength(fx, QStringLiteral("beleg.png"), 3000);
    fx.viewer.wave = fx.file(QStringLiteral("beleg.wav"), "RIFF");
    const QDateTime changed(QDate(2024, 3, 14), QTime(10, 20, 30));
    {
        // setFileTime needs an open file, and the scope closes it again before the viewer reads
        // the date.
        QFile f(fx.viewer.picture);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(changed, QFileDevice::FileModificationTime));
    }
    viewWith(fx, [&](QWidget& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Multimedia - Bilder"));
        QCOMPARE(MousePointer::Current(), MousePointer::Default);
        QCOMPARE(canvas(form)->picture().size(), QSize(20, 10));
        QVERIFY(!canvas(form)->stretched());
        // optStretch_1 is the choice for the picture's own size and the one the viewer starts
        // with; optStretch_0 fits the picture to the area.
        QVERIFY(findControl<QRadioButton>(&form, QStringLiteral("optStretch_1"))->isChecked());
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtPfadZumBild"))->text(), fx.viewer.picture);
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtPfadZurWav"))->text(), fx.viewer.wave);
        auto* comment = findControl<QPushButton>(&form, QStringLiteral("cmdPlayWav"));
        QVERIFY(comment->isEnabled());
        // 3000 bytes / 1024 = 2.93, shown with one decimal and a decimal comma.
        QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblFileAttrib"))->text(),
                 QStringLiteral("2,9 Kb"));
        QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblFileDate"))->text(),
                 vb::Format(changed, QStringLiteral("General Date")));
        // The comparison above formats with the same vb::Format call and would hold even if that
        // dropped the time, so the time of day is checked on its own.
        QVERIFY(findControl<QLabel>(&form, QStringLiteral("lblFileDate"))->text().contains(QStringLiteral("10:20:30")));
        click(comment);
        QCOMPARE(fx.sound().calls.size(), 1);
        QCOMPARE(fx.sound().calls[0].path, fx.viewer.wave);
        QVERIFY(fx.sound().calls[0].async);
    });
    QCOMPARE(fx.dialogs().shown().size(), 1); // the viewer alone, no message
}

// An empty sound path disables the play button. This differs from a failed picture load, where the
// sound step is not reached and the button stays enabled.
void ViewerTest::emptySoundDisablesComment()
{
    MediaFixture fx;
    fx.viewer.picture = fx.picture(QStringLiteral("a.png"));
    fx.viewer.wave.clear();
    viewWith(fx, [&](QWidget& form) {
        QVERIFY(!findControl<QPushButton>(&form, QStringLiteral("cmdPlayWav"))->isEnabled());
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtPfadZurWav"))->text(), QString());
    });
    QVERIFY(fx.sound().calls.isEmpty());
}

// An empty picture path is a case of its own: the box gets a sentence instead of the "?" of a
// failed load, and no skipped error is announced to the fixture.
void ViewerTest::emptyPathShowsLogo()
{
    MediaFixture fx;
    fx.viewer.picture.clear();
    viewWith(fx, [&](QWidget& form) {
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtPfadZumBild"))->text(),
                 QStringLiteral("Bild wurde nicht gefunden."));
        QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblFileAttrib"))->text(), QString());
        QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblFileDate"))->text(), QString());
    });
}

void ViewerTest::failingLoads_data()
{
    QTest::addColumn<QByteArray>("contents"); // empty: no file at all
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("pathBox");

    // A PNG signature with a broken header behind it.
    const QByteArray damaged = QByteArray::fromHex("89504e470d0a1a0a") + QByteArray(64, '\x07');
    // Each row ends with "?" in the path box, but just the damaged picture also brings a message.
    // QTestData turns the literal into a QString, which is what the pathBox column holds.
    QTest::newRow("missing file") << QByteArray() << imaging::FileNotFound << false << "?";
    QTest::newRow("no picture") << QByteArray("Das ist kein Bild, nur Text.") << imaging::NotAPicture << false << "?";
    QTest::newRow("damaged picture") << damaged << imaging::DamagedPicture << true << "?";
}

// Runs one failing load per row. It does not use viewWith, which queues and opens in one step:
// here the message box answer has to be queued between the viewer's handler and the opening.
void ViewerTest::failingLoads()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, error);
    QFETCH(bool, message);
    MediaFixture fx;
    // Empty contents stand for the missing file: the path is built, but nothing is written there.
    const QString path = contents.isEmpty() ? fx.programFolder() + QStringLiteral("/fehlt.jpg")
                                            : fx.file(QStringLiteral("bild.png"), contents);
    fx.viewer.picture = path;
    // A sound file that exists, so the empty sound box checked below comes from the skipped step
    // and not from an empty path.
    fx.viewer.wave = fx.file(QStringLiteral("a.wav"), "RIFF");
    fx.expectSkippedError(error, QStringLiteral("media::frmLeadEdit::ShowPictureWithFileInfo"));
    fx.dialogs().handleForm(QStringLiteral("frmLeadEdit"), [&](QWidget& form) {
        QTEST(findControl<QLineEdit>(&form, QStringLiteral("txtPfadZumBild"))->text(), "pathBox");
        QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblFileAttrib"))->text(), QString());
        QCOMPARE(findControl<QLabel>(&form, QStringLiteral("lblFileDate"))->text(), QString());
        // The comment step never ran.
        QVERIFY(findControl<QPushButton>(&form, QStringLiteral("cmdPlayWav"))->isEnabled());
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtPfadZurWav"))->text(), QString());
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
    });
    // The message comes while the viewer becomes active, before the user acts.
    if (message)
        fx.dialogs().answerMsgBox(Msg::OK);
    media::ShowPictureViewer(fx.viewer);
    if (message) {
        QCOMPARE(fx.dialogs().shown().size(), 2);
        // The viewer is entry 0 because it was shown first; the message it raised is entry 1.
        const ShownDialog& box = fx.dialogs().shown()[1];
        QCOMPARE(box.text, QStringLiteral("Die folgende Situation ist aufgetreten: %1 - Bilddaten beschädigt ('%2')")
                               .arg(error)
                               .arg(path));
        QCOMPARE(box.buttons, Msg::OKOnly);
        QCOMPARE(box.icon, 0);
    } else {
        QVERIFY(fx.dialogs().shown().size() == 1); // the viewer itself
    }
}

// Switches to fit mode, then enlarges the form in both directions, so the sizes checked come from
// following the resize and not from the first layout.
void ViewerTest::fitModeFollowsResize()
{
    MediaFixture fx;
    fx.viewer.picture = fx.picture(QStringLiteral("a.png"), QSize(50, 20));
    viewWith(fx, [&](QWidget& form) {
        click(findControl<QRadioButton>(&form, QStringLiteral("optStretch_0")));
        media::PictureCanvas* area = canvas(form);
        QVERIFY(area->stretched());
        form.resize(form.width() + 150, form.height() + 90);
        // Lets pending resize events reach the form before its canvas is measured.
        QCoreApplication::processEvents();
        auto* viewer = dynamic_cast<FormLifecycle*>(&form);
        QVERIFY(viewer);
        // The form measures in twips, the canvas in pixels. At 15 twips to the pixel the margins
        // of 350 and 2400 twips are about 23 pixels in width and 160 in height.
        QCOMPARE(area->width(), twips(viewer->Width() - 350));
        QCOMPARE(area->height(), twips(viewer->Height() - 2400));
        QCOMPARE(area->widget()->size(), area->viewport()->size());
        click(findControl<QRadioButton>(&form, QStringLiteral("optStretch_1")));
        QVERIFY(!area->stretched());
        // Back at its own size, the inner widget is as large as the picture, however large the
        // area around it is.
        QCOMPARE(area->widget()->size(), QSize(50, 20));
    });
}

void ViewerTest::copyReplacesClipboard()
{
    MediaFixture fx;
    fx.viewer.picture = fx.picture(QStringLiteral("a.png"), QSize(12, 8), Qt::green);
    // The clipboard outlives a single test, so it gets a known text first; the last check then
    // proves that the copy replaced it and did not merely add an image.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    viewWith(fx, [&](QWidget& form) { click(findControl<QPushButton>(&form, QStringLiteral("cmdCopy"))); });
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(12, 8));
    QCOMPARE(QColor(copied.pixel(3, 3)), QColor(Qt::green));
    QVERIFY(QGuiApplication::clipboard()->text() != QStringLiteral("vorher"));
}

// The load fails first, leaving "?" in the path box, and then the edit button is pressed. The
// message still names the full path, so it cannot come from the box. The viewer closes although
// the editor refused, and no shell call is made.
void ViewerTest::editHandsPathAndCloses()
{
    MediaFixture fx;
    fx.viewer.picture = fx.programFolder() + QStringLiteral("/weg.png");
    fx.expectSkippedError(imaging::FileNotFound, QStringLiteral("media::frmLeadEdit::ShowPictureWithFileInfo"));
    // Starts as false, so the test also fails if the handler never runs.
    bool closed = false;
    fx.dialogs().handleForm(QStringLiteral("frmLeadEdit"), [&](QWidget& form) {
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("txtPfadZumBild"))->text(), QStringLiteral("?"));
        // The editor refuses the missing file; the user learns why, by its path.
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdImageEdit")));
        QCOMPARE(fx.dialogs().shown().last().text,
                 QStringLiteral("Die Datei wurde nicht gefunden:\r") + QDir::toNativeSeparators(fx.viewer.picture));
        closed = !form.isVisible();
    });
    media::ShowPictureViewer(fx.viewer);
    QVERIFY(closed);
    QVERIFY(fx.shell().calls.isEmpty());
}

void ViewerTest::escCloses()
{
    MediaFixture fx;
    fx.viewer.picture = fx.picture(QStringLiteral("a.png"));
    bool closed = false;
    fx.dialogs().handleForm(QStringLiteral("frmLeadEdit"), [&](QWidget& form) {
        // The key goes to a text box inside the form, so Escape has to work while a child control
        // receives the keys.
        pressKey(findControl<QLineEdit>(&form, QStringLiteral("txtPfadZumBild")), Qt::Key_Escape);
        closed = !form.isVisible();
    });
    media::ShowPictureViewer(fx.viewer);
    QVERIFY(closed);
}

void ViewerTest::placedOverMainWindow_data()
{
    QTest::addColumn<int>("mainWidth");
    QTest::addColumn<int>("mainHeight");
    // Sizes are in twips: at 15 to the pixel, 20000 by 12000 is about 1333 by 800 pixels.
    QTest::newRow("large main window") << 20000 << 12000;
    QTest::newRow("small main window") << 6000 << 4000;
}

// Works out the expected position from the main window's size and compares it with the viewer's.
// The stub is not passed to the viewer; it has to exist while the viewer opens.
void ViewerTest::placedOverMainWindow()
{
    QFETCH(int, mainWidth);
    QFETCH(int, mainHeight);
    MediaFixture fx;
    // A main window of that size; its own position does not count.
    class MainWindowStub : public MainForm {
    public:
        MainWindowStub(int width, int height)
        {
            SetWidth(width);
            SetHeight(height);
            Move(3000, 2000);
        }
    } mainWindow(mainWidth, mainHeight);
    fx.viewer.picture = fx.picture(QStringLiteral("a.png"));
    viewWith(fx, [&](QWidget& form) {
        auto* viewer = dynamic_cast<FormLifecycle*>(&form);
        QVERIFY(viewer);
        // Placed with its frame once its showing is done, as the user sees it.
        QCoreApplication::processEvents();
        // Centred over the main window at the size it is shown with, and
        // wholly on the screen: moved in where that would pass its edge.
        int top = std::max(0, int(std::nearbyint((mainHeight - 400 - viewer->Height()) / 2.0)));
        // For a viewer 8000 twips wide, a main window of 20000 gives (20000 - 8000) / 2 = 6000,
        // while one of 6000 gives -1000, which is raised to 0.
        int left = std::max(0, int(std::nearbyint((mainWidth - viewer->Width()) / 2.0)));
        const QRect room = form.screen()->availableGeometry();
        // QRect::bottom() and right() name the last pixel inside the area, so 1 is added to get
        // the edge itself.
        top = std::min(top, toTwips(room.bottom() + 1) - viewer->Height());
        left = std::min(left, toTwips(room.right() + 1) - viewer->Width());
        QVERIFY2(std::abs(viewer->Top() - top) <= 15, qPrintable(QString::number(viewer->Top()))); // within a pixel
        QVERIFY2(std::abs(viewer->Left() - left) <= 15, qPrintable(QString::number(viewer->Left())));
        // True for the 6000 row alone. There the viewer is larger than the main window, so both
        // positions must be exactly 0, without the pixel of tolerance.
        if (mainWidth < 8000) {
            QCOMPARE(viewer->Top(), 0);
            QCOMPARE(viewer->Left(), 0);
        }
    });
}

// Forms are found by their name as text, so renaming one means changing the string here as well.
void ViewerTest::registeredByName()
{
    MediaFixture fx;
    media::RegisterForms();
    QVERIFY(basVelunda::IsFormRegistered(QStringLiteral("frmLeadEdit")));
    QVERIFY(basVelunda::IsFormRegistered(QStringLiteral("frmBrowser")));
}
