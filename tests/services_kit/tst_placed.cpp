// Controls of a fixed-size dialog placed from a table, and the focus order
// given as a list.
#include "tst_services_kit.h"

#include "UiDriver.h"

#include "services/kit/ModuleFormControls.h"
#include "services/kit/PlacedControls.h"

#include "platform/ui/ImageBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

void ServicesKitTest::placedControlsFromTable()
{
    using placed::Kind;
    QWidget dialog;
    dialog.resize(twips(6000), twips(3000));
    const fieldpage::Controls c = placed::build(&dialog, {
        {.text = "Faktor", .left = 120, .top = 120, .width = 1500},
        {.kind = Kind::Text, .name = "txtFaktor", .left = 120, .top = 400, .width = 1500},
        {.kind = Kind::Shown, .name = "txtErgebnis", .left = 1800, .top = 400, .width = 1500, .skipTab = true},
        {.kind = Kind::Panel, .name = "fraBeispiel", .left = 3600, .top = 120, .width = 2200, .height = 1500},
        {.kind = Kind::Shown, .name = "txtBeispiel", .left = 120, .top = 360, .width = 1800, .in = "fraBeispiel"},
        {.kind = Kind::Check, .name = "chkProtokoll", .text = "Protokoll", .left = 120, .top = 900, .width = 1500},
        {.kind = Kind::Button, .name = "cmdOk", .text = "Zurück", .left = 120, .top = 1800, .width = 1455,
         .height = 405},
        {.kind = Kind::Line, .name = "linTrenner", .left = 120, .top = 2400, .width = 5700},
        {.kind = Kind::Image, .name = "imgLOGO", .left = 120, .top = 2500, .width = 600, .height = 400},
        {.kind = Kind::ListBox, .name = "lstTabellen", .left = 2000, .top = 1800, .width = 1500},
    });

    // Named controls by name and in the table's order; a caption without a name is not listed.
    QCOMPARE(c.inOrder().size(), 9);
    auto* faktor = c.get<QLineEdit>(QStringLiteral("txtFaktor"));
    QVERIFY(faktor && !faktor->isReadOnly());
    QCOMPARE(faktor->geometry(), QRect(twips(120), twips(400), twips(1500), twips(315)));
    auto* caption = dialog.findChild<QLabel*>();
    QCOMPARE(caption->text(), QStringLiteral("Faktor"));
    QCOMPARE(caption->geometry(), QRect(twips(120), twips(120), twips(1500), twips(255)));

    // A shown value is read only on grey; skipTab leaves it to a click.
    auto* ergebnis = c.get<QLineEdit>(QStringLiteral("txtErgebnis"));
    QVERIFY(ergebnis->isReadOnly());
    QCOMPARE(ergebnis->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(ergebnis->focusPolicy(), Qt::ClickFocus);

    // A control placed in a frame takes its place within the frame.
    auto* beispiel = c.get<QLineEdit>(QStringLiteral("txtBeispiel"));
    QCOMPARE(beispiel->parentWidget(), c[QStringLiteral("fraBeispiel")]);
    QCOMPARE(beispiel->pos(), QPoint(twips(120), twips(360)));
    QVERIFY(beispiel->focusPolicy() & Qt::TabFocus);

    QCOMPARE(c.get<QCheckBox>(QStringLiteral("chkProtokoll"))->text(), QStringLiteral("Protokoll"));
    auto* ok = c.get<QPushButton>(QStringLiteral("cmdOk"));
    QCOMPARE(ok->text(), QStringLiteral("Zurück"));
    QCOMPARE(ok->height(), twips(405));
    QCOMPARE(c.get<QFrame>(QStringLiteral("fraBeispiel"))->frameShape(), QFrame::StyledPanel);
    auto* line = c.get<QFrame>(QStringLiteral("linTrenner"));
    QCOMPARE(line->frameShape(), QFrame::HLine);
    QCOMPARE(line->height(), twips(30));
    QCOMPARE(c.get<QListWidget>(QStringLiteral("lstTabellen"))->geometry(),
             QRect(twips(2000), twips(1800), twips(1500), twips(315)));
    QCOMPARE(c.get<ImageBox>(QStringLiteral("imgLOGO"))->size(), QSize(twips(600), twips(400)));

    // Tab follows the table and passes the skipped box by.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    faktor->setFocus();
    QTRY_VERIFY(faktor->hasFocus());
    pressKey(faktor, Qt::Key_Tab);
    QTRY_VERIFY(beispiel->hasFocus());
}

// A row may bring its own maker, belong to a control array, start hidden
// or take the size its text needs.
void ServicesKitTest::placedRowsOfOwnKindsArraysAndHidden()
{
    using placed::Kind;
    QWidget dialog;
    dialog.resize(twips(6000), twips(3000));
    QLabel* own = nullptr;
    const fieldpage::Controls c = placed::build(&dialog, {
        {.kind = Kind::List, .name = "cboPlain", .left = 120, .top = 120, .width = 2000,
         .make = placed::plain<QComboBox>},
        {.name = "lblOwn", .left = 120, .top = 600, .width = 2000, .height = 400,
         .make = [&own](QWidget* parent) { return own = new QLabel(QStringLiteral("eigen"), parent); }},
        {.kind = Kind::Button, .name = "cmdWahl", .text = "Eins", .left = 120, .top = 1200, .width = 900, .index = 0},
        {.kind = Kind::Button, .name = "cmdWahl", .text = "Zwei", .left = 1200, .top = 1200, .width = 900,
         .hidden = true, .index = 1},
        {.name = "lblPasst", .text = "Ein recht langer Hinweis", .left = 120, .top = 2000},
    });

    // The kind gives the usual height; the maker the control, its text and its type.
    auto* plain = c.get<QComboBox>(QStringLiteral("cboPlain"));
    QVERIFY(plain);
    QCOMPARE(plain->metaObject(), &QComboBox::staticMetaObject);
    QCOMPARE(plain->geometry(), QRect(twips(120), twips(120), twips(2000), twips(315)));
    QCOMPARE(c[QStringLiteral("lblOwn")], own);
    QCOMPARE(own->text(), QStringLiteral("eigen"));
    QCOMPARE(own->geometry(), QRect(twips(120), twips(600), twips(2000), twips(400)));

    // Rows of an array are named name_index; a hidden one waits for the form's code.
    auto* one = c.get<QPushButton>(QStringLiteral("cmdWahl_0"));
    auto* two = c.get<QPushButton>(QStringLiteral("cmdWahl_1"));
    QVERIFY(one && two);
    QCOMPARE(two->text(), QStringLiteral("Zwei"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(one->isVisible());
    QVERIFY(!two->isVisible());

    // Without a width the text has the room it needs.
    auto* fits = c.get<QLabel>(QStringLiteral("lblPasst"));
    QCOMPARE(fits->pos(), QPoint(twips(120), twips(2000)));
    QCOMPARE(fits->size(), fits->sizeHint());
}

// A frame whose controls were placed on its title or past its border moves
// them inside, together, as little as needed: a caption over its box stays
// over it, a list that would then reach past the frame's bottom is cut
// there, a control placed wholly outside stays where it is; a frame whose
// controls lie inside keeps them where they were placed.
void ServicesKitTest::placedFramesKeepTheirControlsInside()
{
    using placed::Kind;
    QWidget dialog;
    dialog.resize(twips(8000), twips(4000));
    const fieldpage::Controls c = placed::build(&dialog, {
        {.kind = Kind::Frame, .name = "fraAuswahl", .text = "Auswahl", .left = 120, .top = 120, .width = 3600,
         .height = 1800},
        {.name = "lblAnlass", .text = "Anlaß", .left = 0, .top = 0, .width = 1500, .in = "fraAuswahl"},
        {.kind = Kind::List, .name = "cboAnlass", .left = 0, .top = 255, .width = 1500, .in = "fraAuswahl"},
        {.kind = Kind::ListBox, .name = "lstRezepte", .left = 1800, .top = 255, .width = 1800, .height = 1545,
         .in = "fraAuswahl"},
        {.kind = Kind::Button, .name = "cmdVersteckt", .text = "X", .left = -3000, .top = 0, .width = 600,
         .in = "fraAuswahl"},
        {.kind = Kind::Frame, .name = "fraFrei", .text = "Frei", .left = 4000, .top = 120, .width = 3600,
         .height = 1800},
        {.kind = Kind::Text, .name = "txtFrei", .left = 240, .top = 600, .width = 1500, .in = "fraFrei"},
    });
    auto* frame = c.get<QGroupBox>(QStringLiteral("fraAuswahl"));
    const QRect room = frame->contentsRect();
    QVERIFY(room.top() > 0 && room.left() > 0);   // the title and the border take room
    auto* caption = c[QStringLiteral("lblAnlass")];
    auto* box = c[QStringLiteral("cboAnlass")];
    auto* list = c[QStringLiteral("lstRezepte")];
    for (QWidget* w : {caption, box, list})
        QVERIFY2(room.contains(w->geometry()), qPrintable(w->objectName()));
    QCOMPARE(caption->pos(), room.topLeft());
    QCOMPARE(box->pos(), room.topLeft() + QPoint(0, twips(255)));
    QCOMPARE(caption->size(), QSize(twips(1500), twips(255)));
    QCOMPARE(list->x(), room.left() + twips(1800));
    QCOMPARE(list->geometry().bottom(), room.bottom());
    QCOMPARE(c[QStringLiteral("cmdVersteckt")]->pos(), QPoint(twips(-3000), 0));
    QCOMPARE(c[QStringLiteral("txtFrei")]->geometry(), QRect(twips(240), twips(600), twips(1500), twips(315)));
}

void ServicesKitTest::focusOrderFollowsTheList()
{
    QWidget page;
    auto* first = new QLineEdit(&page);
    auto* second = new QLineEdit(&page);
    auto* third = new QPushButton(QStringLiteral("OK"), &page);
    // Left alone, Tab would go first, second, third.
    formcontrols::focusOrder({second, first, third});
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    second->setFocus();
    QTRY_VERIFY(second->hasFocus());
    pressKey(second, Qt::Key_Tab);
    QTRY_VERIFY(first->hasFocus());
    pressKey(first, Qt::Key_Tab);
    QTRY_VERIFY(third->hasFocus());
}
