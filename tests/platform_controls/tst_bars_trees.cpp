/*
 * Exercises the status bar, tree, tool bar, control arrays and picture boxes through live widgets
 * and compares state, signals and error numbers with what is expected. The slots build their own
 * controls and share no state, so they can run in any order. Lookups that must fail go through
 * errorOf, which turns a raised AppError into its number and gives 0 when none is raised. The
 * picture slots write their files into a temporary directory that goes away at the end of the
 * slot.
 */
#include "tst_controls.h"

#include "platform/ui/ControlArray.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

void tst_controls::statusBarPanels()
{
    StatusBar bar;
    bar.resize(twips(15000), 24);
    // The three widths add up to 10530 + 3000 + 1440 = 14970 twips, just inside the 15000 of the
    // bar.
    bar.AddPanel(QStringLiteral("Bereit."), 10530, StatusBar::Spring, 1440);
    bar.AddPanel(QString(), 3000, StatusBar::NoAutoSize, 3000);
    bar.AddPanel(QStringLiteral("01.02.2004  12:30"), 1440, StatusBar::Contents, 1440);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    bar.Panels(2).setText(QStringLiteral("12 Einträge"));
    QCOMPARE(bar.Panels(2).label()->text(), QStringLiteral("12 Einträge"));
    // The fixed panel keeps its 3000 twips although its text has just changed.
    QCOMPARE(bar.Panels(2).label()->width(), twips(3000));
    // A Contents panel may grow with its text, so only the lower bound can be checked.
    QVERIFY(bar.Panels(3).label()->width() >= twips(1440));
    // The spring panel takes what the others leave.
    QVERIFY(bar.Panels(1).label()->width() > twips(1440));
    // Panels count from 1, so with three panels both 0 and 4 are out of range.
    QCOMPARE(errorOf([&] { bar.Panels(0); }), 35600);
    QCOMPARE(errorOf([&] { bar.Panels(4); }), 35600);

    QSignalSpy dblClick(&bar, &StatusBar::PanelDblClick);
    // The double click lands on the label inside the panel, and the bar still has to report it
    // with the panel's number, here 3 and then 1.
    QTest::mouseDClick(bar.Panels(3).label(), Qt::LeftButton);
    QTest::mouseDClick(bar.Panels(1).label(), Qt::LeftButton);
    QCOMPARE(dblClick.count(), 2);
    QCOMPARE(dblClick.at(0).at(0).toInt(), 3);
    QCOMPARE(dblClick.at(1).at(0).toInt(), 1);
}

void tst_controls::treeNodesByKey()
{
    TreeView tree;
    // Three separate pixmaps give three different cache keys, which is how the checks below tell
    // the pictures apart.
    QPixmap closed(13, 13), open(13, 13), leaf(13, 13);
    closed.fill(Qt::yellow);
    open.fill(Qt::green);
    leaf.fill(Qt::white);
    tree.AddImage(QStringLiteral("closed"), QIcon(closed));
    tree.AddImage(QStringLiteral("open"), QIcon(open));
    tree.AddImage(QStringLiteral("leaf"), QIcon(leaf));

    TreeView::Node* root = tree.Nodes.Add({}, TreeView::tvwLast, "VelundaTabellen", "Velunda-Tabellen", "closed");
    root->setExpandedImage(QStringLiteral("open"));
    TreeView::Node* wine = tree.Nodes.Add("VelundaTabellen", TreeView::tvwChild, "Wein", "Weinkeller", "closed");
    wine->setExpandedImage(QStringLiteral("open"));
    tree.Nodes.Add("Wein", TreeView::tvwChild, "tblLaender Land", "Herkunftsländer", "leaf");
    // tvwNext puts the node beside Wein, under the same parent, where tvwChild would have put it
    // inside.
    TreeView::Node* recipe = tree.Nodes.Add("Wein", TreeView::tvwNext, "Rezept", "Rezepte", "closed");
    tree.Nodes.Add("Rezept", TreeView::tvwChild, "tblLaender Land ", "Herkunftsländer", "leaf");
    root->setExpanded(true);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));

    // Keys are exact: a trailing blank makes another node.
    QCOMPARE(tree.Nodes.Count(), 5);
    QCOMPARE(tree.Nodes("tblLaender Land")->Parent(), wine);
    QCOMPARE(tree.Nodes("tblLaender Land ")->Parent(), recipe);
    // Case counts as well: the key was added with capitals, so the lower-case spelling finds
    // nothing.
    QVERIFY(!tree.Nodes.Exists("tbllaender land"));
    // A number picks a node by position, counted from 1: root, Wein, then this leaf.
    QCOMPARE(tree.Nodes(3)->Key(), QStringLiteral("tblLaender Land"));
    // 35602 stands for a key already in use; 35601 for a key that is not there, whether it names
    // the relative in Add or the node looked up.
    QCOMPARE(errorOf([&] { tree.Nodes.Add({}, TreeView::tvwLast, "Wein", "x"); }), 35602);
    QCOMPARE(errorOf([&] { tree.Nodes.Add("Fehlt", TreeView::tvwChild, "y", "y"); }), 35601);
    QCOMPARE(errorOf([&] { tree.Nodes("Fehlt"); }), 35601);

    // A group shows its open picture while expanded.
    QCOMPARE(wine->item()->icon(0).cacheKey(), tree.picture("closed").cacheKey());
    wine->setExpanded(true);
    QCOMPARE(wine->item()->icon(0).cacheKey(), tree.picture("open").cacheKey());
    // Collapsing through the widget instead of setExpanded shows that the picture follows the
    // item's state and not just the setter.
    tree.collapseItem(wine->item());
    QCOMPARE(wine->item()->icon(0).cacheKey(), tree.picture("closed").cacheKey());

    QSignalSpy nodeClick(&tree, &TreeView::NodeClick);
    QSignalSpy click(&tree, &TreeView::Click);
    // The rectangle is taken after the collapse, which moved this row up, and is in viewport
    // coordinates, so the click must go to the viewport too.
    const QRect at = tree.visualItemRect(recipe->item());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
    QCOMPARE(nodeClick.count(), 1);
    QCOMPARE(nodeClick.at(0).at(0).value<TreeView::Node*>(), recipe);
    QCOMPARE(click.count(), 1);
    QCOMPARE(tree.SelectedItem(), recipe);
    // This leaf sits in the group collapsed above; selecting it by code still moves the selection
    // away from recipe.
    tree.Nodes("tblLaender Land")->setSelected(true);
    QCOMPARE(tree.SelectedItem()->Key(), QStringLiteral("tblLaender Land"));
}

void tst_controls::toolBarButtons()
{
    ToolBar bar;
    bar.resize(twips(8000), twips(420));
    // The first argument becomes the object name that findChild looks for, the last one the left
    // edge in twips.
    bar.AddButton(QStringLiteral("sftPreView"), QStringLiteral("Druckvorschau"), QIcon(), 240);
    bar.AddButton(QStringLiteral("sftBtnNewEntry"), QStringLiteral("Neuer Eintrag"), QIcon(), 2400);
    bar.show();
    QSignalSpy clicked(&bar, &ToolBar::ButtonClick);

    QToolButton* preview = bar.findChild<QToolButton*>(QStringLiteral("sftPreView"));
    QVERIFY(preview);
    QCOMPARE(preview->toolTip(), QStringLiteral("Druckvorschau"));
    QCOMPARE(bar.Buttons(QStringLiteral("sftBtnNewEntry"))->x(), twips(2400));
    // The buttons are clicked in the reverse of the order they were added, so the names in the
    // signal must come from the button and not from a running count.
    QTest::mouseClick(bar.Buttons(QStringLiteral("sftBtnNewEntry")), Qt::LeftButton);
    QTest::mouseClick(preview, Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("sftBtnNewEntry"));
    QCOMPARE(clicked.at(1).at(0).toString(), QStringLiteral("sftPreView"));
    // The same numbers as in the tree: 35601 for an unknown name, 35602 for one already taken.
    QCOMPARE(errorOf([&] { bar.Buttons(QStringLiteral("sftBtnFehlt")); }), 35601);
    QCOMPARE(errorOf([&] { bar.AddButton(QStringLiteral("sftPreView"), QString()); }), 35602);
}

void tst_controls::controlArrayIndex()
{
    QWidget form;
    ControlArray<QPushButton> cmdButton;
    ControlArray<QLineEdit> txtDefaultFeld;
    QList<int> clicks;
    QStringList changes;
    cmdButton.set(0, new QPushButton(&form));
    cmdButton.set(3, new QPushButton(&form));
    // The array keeps the handler for later members: button 4 is set afterwards and its click must
    // still reach the list, or the 4 would be missing below.
    cmdButton.onClicked([&](int index) { clicks << index; });
    cmdButton.set(4, new QPushButton(&form));    // placed after the handler
    txtDefaultFeld.set(1, new QLineEdit(&form));
    txtDefaultFeld.connect(&QLineEdit::textChanged,
                           [&](int index, const QString& text) { changes << QStringLiteral("%1:%2").arg(index).arg(text); });
    // A handler may take the index alone and leave out the signal's own arguments. Both handlers
    // run for one change, in the order they were connected, which gives "1:Titel" and then "1".
    txtDefaultFeld.connect(&QLineEdit::textChanged, [&](int index) { changes << QString::number(index); });

    QTest::mouseClick(cmdButton(3), Qt::LeftButton);
    QTest::mouseClick(cmdButton(4), Qt::LeftButton);
    QTest::mouseClick(cmdButton(0), Qt::LeftButton);
    txtDefaultFeld(1)->setText(QStringLiteral("Titel"));

    QCOMPARE(clicks, (QList<int>{3, 4, 0}));
    QCOMPARE(changes, (QStringList{"1:Titel", "1"}));
    // The indexes are the ones given to set; the gap at 1 and 2 is not filled, so asking for 2
    // raises 340.
    QCOMPARE(cmdButton.indexes(), (QList<int>{0, 3, 4}));
    QCOMPARE(cmdButton.indexOf(cmdButton(3)), 3);
    QCOMPARE(errorOf([&] { cmdButton(2); }), 340);
}

void tst_controls::pictureBoxReadsAsQt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");   // what the file holds
    QTest::newRow("bmp") << "logo.bmp" << QByteArray("BMP");
    QTest::newRow("BMP in capitals") << "LOGO.BMP" << QByteArray("BMP");
    QTest::newRow("png") << "logo.png" << QByteArray("PNG");
    QTest::newRow("jpeg") << "logo.jpg" << QByteArray("JPEG");
    // From here on the name and the content disagree, or one of them is lacking; an empty format
    // makes the test write plain text instead of a picture.
    QTest::newRow("png named bmp") << "logo.bmp" << QByteArray("PNG");
    QTest::newRow("bmp named png") << "logo.png" << QByteArray("BMP");
    QTest::newRow("bmp without ending") << "logo" << QByteArray("BMP");
    QTest::newRow("no picture") << "logo.bmp" << QByteArray();
}

// The box takes a picture file exactly as Qt's reader finds it on its own.
void tst_controls::pictureBoxReadsAsQt()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    const QString file = dir.filePath(name);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    if (format.isEmpty()) {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("kein Bild");
    } else {
        // The explicit format overrides the one save would take from the file name, which allows a
        // PNG inside logo.bmp.
        QVERIFY(picture.save(file, format.constData()));
    }
    // What counts as readable is asked of Qt at run time, so the rows need not say whether their
    // file loads.
    const QImage expected = QImageReader(file).read();
    ImageBox img;
    QCOMPARE(img.LoadPicture(file), !expected.isNull());
    // The expected image takes the same way through a pixmap as the box's picture, because that
    // conversion may change the pixel format and the comparison would then fail.
    QCOMPARE(img.Picture().toImage(), expected.isNull() ? QImage() : QPixmap::fromImage(expected).toImage());
}

void tst_controls::pictureBoxes()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(file));

    ImageBox img;
    img.resize(100, 100);
    QVERIFY(img.LoadPicture(file));
    QVERIFY(img.HasPicture());
    QCOMPARE(img.size(), QSize(20, 10));          // without Stretch it takes the picture's size
    img.setStretch(true);
    img.resize(200, 50);
    // The point (190, 40) lies far outside the 20 x 10 picture and is red only if the picture was
    // stretched to 200 x 50.
    QCOMPARE(img.grab().toImage().pixelColor(190, 40), QColor(Qt::red));

    // A missing file leaves the box empty.
    QVERIFY(!img.LoadPicture(dir.filePath(QStringLiteral("fehlt.bmp"))));
    QVERIFY(!img.HasPicture());
    QVERIFY(!img.LoadPicture(QString()));

    PictureBox box;
    box.resize(80, 80);
    QVERIFY(box.LoadPicture(file));
    // Unlike ImageBox, PictureBox keeps its own size on loading; AutoSize then fits it at once to
    // the picture it already holds.
    QCOMPARE(box.size(), QSize(80, 80));
    box.setAutoSize(true);
    QCOMPARE(box.size(), QSize(20, 10));

    ImageBox copy;
    // The failed load has emptied img, so an empty picture is handed over first and a real one
    // after the reload.
    copy.setPicture(img.Picture());
    QVERIFY(!copy.HasPicture());
    img.LoadPicture(file);
    copy.setPicture(img.Picture());
    // Picture gives the loaded size of 20 x 10, not the 200 x 50 that img is stretched to.
    QCOMPARE(copy.Picture().size(), QSize(20, 10));
}
