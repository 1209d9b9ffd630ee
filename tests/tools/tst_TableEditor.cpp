/*
 * Drives the table editor window like a user, against a fixture database, and checks the tree, the
 * grid, the boxes, the questions asked and what ends up stored. A test that needs the window
 * builds a ToolsFixture, prepares rows by SQL where it needs special ones, and then opens the
 * editor with a key, its checks running in a callback while the window is up. Answers to message
 * boxes are queued before the click that raises them. What was stored is read back by SQL, partly
 * after the callback, because closing the editor can still write. The _data functions feed their
 * namesakes row by row, and the key splitting and the search for lookup references are tested
 * without the window.
 */
#include "Suites.h"
#include "TextFit.h"
#include "ToolsFixture.h"

#include "DbTestHelpers.h"

#include "platform/db/Recordset.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"
#include "launch/FormOpeners.h"
#include "services/settings/basConstants.h"
#include "tools/LookupUsage.h"
#include "tools/TableCatalogue.h"
#include "tools/frmTabellenEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <QtMath>

#include "platform/ui/Twips.h"

namespace {

// A node of the third level. The group is the parent's key, not its label, so it can be compared
// with catalogue keys such as "Rezepttabellen".
struct Leaf {
    QString group;
    QString caption;
    QString key;
};

// Walks the flat node collection, which counts from 1, and tells the level by ancestors: the root
// has no parent, a group has the root as parent but no grandparent, and only a leaf has both. The
// result keeps the order of the collection, and catalogueTree relies on that when it compares a
// list.
QList<Leaf> leavesOf(const frmTabellenEditor& form)
{
    QList<Leaf> leaves;
    for (int i = 1; i <= form.TreeView1->Nodes.Count(); ++i) {
        TreeView::Node* node = form.TreeView1->Nodes.Item(i);
        if (node->Parent() && node->Parent()->Parent())
            leaves.append({node->Parent()->Key(), node->Text(), node->Key()});
    }
    return leaves;
}

// Asks the data control for its recordset at each call, so callers can compare the count before
// and after a click.
qint64 rowsOf(const frmTabellenEditor& form)
{
    return form.datEditierteTabelle->Recordset().RecordCount();
}

// With nothing selected this gives an empty string, so a comparison with a real key fails instead
// of following a null node.
QString selectedKey(const frmTabellenEditor& form)
{
    TreeView::Node* node = form.TreeView1->SelectedItem();
    return node ? node->Key() : QString();
}

// The selected node when it is a group or a leaf; the tree's focus alone
// makes the root current.
TreeView::Node* selectedBelowRoot(const frmTabellenEditor& form)
{
    TreeView::Node* node = form.TreeView1->SelectedItem();
    // The root has no parent, so it gives the same null as no selection at all.
    return node && node->Parent() ? node : nullptr;
}

// The root is counted too: 1 means that no group is open, 2 that the root and one group are.
int expandedCount(const frmTabellenEditor& form)
{
    int n = 0;
    for (int i = 1; i <= form.TreeView1->Nodes.Count(); ++i)
        n += form.TreeView1->Nodes.Item(i)->Expanded() ? 1 : 0;
    return n;
}

} // namespace

// The tree as built: root, 18 groups, 103 leaves, only the root open; the
// keys as the other windows name them.
void TestTableEditor::catalogueTree()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    WithTableEditor(fx, QString(), [&](frmTabellenEditor& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Tabellenverwaltung"));
        // 1 root + 18 groups + 103 leaves = 122.
        QCOMPARE(form.TreeView1->Nodes.Count(), 122);
        TreeView::Node* root = form.TreeView1->Nodes.Item(1);
        QCOMPARE(root->Key(), QStringLiteral("VelundaTabellen"));
        QCOMPARE(root->Text(), QStringLiteral("Velunda-Tabellen"));
        QCOMPARE(expandedCount(form), 1);
        QVERIFY(root->Expanded());
        QCOMPARE(root->item()->childCount(), 18);
        // child() counts from 0, unlike Nodes.Item(): this is the seventh group.
        QCOMPARE(root->item()->child(6)->text(0), QStringLiteral("CD's / Videos / DVD's / Bücher / Datenträger"));

        const QList<Leaf> leaves = leavesOf(form);
        QCOMPARE(leaves.size(), 103);
        // Counts leaves by the number of words in their key; index 5 takes five words and more.
        // Trimming comes first, so "tblGaenge Gang " counts as two words and not as three with an
        // empty last one. A run of blanks inside a key would add empty words, as the split keeps
        // them.
        int words[6] = {};
        QSet<QString> sources;
        QStringList trailing;
        for (const Leaf& leaf : leaves) {
            ++words[qMin(5, int(leaf.key.trimmed().split(QLatin1Char(' ')).size()))];
            // The first word is the record source. Several leaves may share one, which is why 103
            // leaves have 78 sources.
            sources.insert(leaf.key.section(QLatin1Char(' '), 0, 0));
            if (leaf.key.endsWith(QLatin1Char(' ')))
                trailing << leaf.group + QLatin1Char('/') + leaf.key;
        }
        // 75 + 20 + 8 = 103, so no leaf has one word or four: a key names one field, with or
        // without a tag, or else goes on to a second field and its caption.
        QCOMPARE(words[2], 75);
        QCOMPARE(words[3], 20);
        QCOMPARE(words[5], 8);
        QCOMPARE(sources.size(), 78);
        // The blank at the end belongs to the key. The same three lists also stand in another
        // group under the key without it, so trimming the catalogue would make two nodes claim one
        // key. The comparison also fixes the order in which they stand in the tree.
        QCOMPARE(trailing, (QStringList{"Haushaltstabellen/tblVersichGesellschaft Gesellschaft ",
                                        "Rezepttabellen/tblLaender Land ", "Rezepttabellen/tblGaenge Gang "}));
        // Nothing is open: the boxes take nothing and the buttons do nothing.
        QVERIFY(form.txtParameter->isReadOnly());
        form.cmdAccept->click();
        form.cmdLoeschen->click();
        form.cmdNeuEintrag->click();
        QCOMPARE(form.OpenRecordSource(), QString());
        // Expanding a group shows the open folder.
        TreeView::Node* group = form.TreeView1->Nodes.Item(QStringLiteral("Kassentabellen"));
        group->setExpanded(true);
        // QIcon has no comparison operator; equal cache keys show that both icons share the same
        // image data.
        QCOMPARE(group->item()->icon(0).cacheKey(), form.TreeView1->picture(QStringLiteral("open")).cacheKey());
        group->setExpanded(false);
        QCOMPARE(group->item()->icon(0).cacheKey(), form.TreeView1->picture(QStringLiteral("closed")).cacheKey());
    });
    // The three clicks on the closed editor may not have raised a message: either no text was
    // shown, or there was no more than a single dialog in all.
    QVERIFY(fx.dialogs().texts().isEmpty() || fx.dialogs().shown().size() == 1);
}

// The rows fix how blanks are read. Between words a run counts as one blank, and a blank at the
// end adds no empty word. What follows the fourth word is a single caption, so its inner blanks
// stay.
void TestTableEditor::splitKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("words"); // source, field, tag, second field, second caption
    QTest::newRow("two words") << "tblKonten Konto" << QStringList{"tblKonten", "Konto", "", "", ""};
    QTest::newRow("tag") << "tblKonten Konto RK" << QStringList{"tblKonten", "Konto", "RK", "", ""};
    QTest::newRow("trailing blank") << "tblLaender Land " << QStringList{"tblLaender", "Land", "", "", ""};
    QTest::newRow("runs of blanks") << "tblLaender   Land  RK" << QStringList{"tblLaender", "Land", "RK", "", ""};
    QTest::newRow("two fields, caption with umlaut")
        << "qryLaenderAttribute_WaehrungFaktor Waehrung RK Faktor Währung"
        << QStringList{"qryLaenderAttribute_WaehrungFaktor", "Waehrung", "RK", "Faktor", "Währung"};
    // The words q, f, t and s are taken off first; the rest "Erste  Zweite " loses its last blank
    // but keeps the two in the middle.
    QTest::newRow("caption keeps inner blanks") << "q f t s Erste  Zweite " << QStringList{"q", "f", "t", "s", "Erste  Zweite"};
    // Without a fifth part the name of the second field, here s, serves as its caption.
    QTest::newRow("second field is its caption") << "q f t s" << QStringList{"q", "f", "t", "s", "s"};
    // A single word fills the source only. With no field the key names no list, which is how a
    // group key is told from a leaf key.
    QTest::newRow("group key") << "Kassentabellen" << QStringList{"Kassentabellen", "", "", "", ""};
    QTest::newRow("only a trailing blank") << "tblKonten " << QStringList{"tblKonten", "", "", "", ""};
    QTest::newRow("empty") << "" << QStringList{"", "", "", "", ""};
}

void TestTableEditor::splitKey()
{
    QFETCH(QString, key);
    QFETCH(QStringList, words);
    const tools::TableKey k = tools::SplitTableKey(key);
    // The members are lined up in the order of the "words" column. The extra parentheses keep the
    // commas of the braces from splitting the macro's arguments.
    QCOMPARE((QStringList{k.recordSource, k.field, k.tag, k.secondField, k.secondCaption}), words);
    // The field alone decides: "tblKonten Konto" names a list, "Kassentabellen" and "tblKonten "
    // do not.
    QCOMPARE(k.namesList(), !words.at(1).isEmpty());
}

// Takes its rows from the catalogue itself, so a leaf added there is tested without a change here.
// Group and key together make the row name, since similar keys stand in several groups.
void TestTableEditor::everyLeafEditsItsList_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    for (const tools::CatalogueGroup& group : tools::TableCatalogue()) {
        for (const tools::CatalogueLeaf& leaf : group.leaves) {
            QTest::addRow("%s/%s", group.key, leaf.key)
                << QString::fromUtf8(leaf.key) << QString::fromUtf8(leaf.caption);
        }
    }
}

// Each list opens under its caption, takes a new entry, an edit and the
// deletion of that entry again; a two-field list changes its second field only.
void TestTableEditor::everyLeafEditsItsList()
{
    QFETCH(QString, key);
    QFETCH(QString, caption);
    ToolsFixture fx;
    QVERIFY(fx.ready());
    const tools::TableKey k = tools::SplitTableKey(key);
    // Set inside the callback and checked after it. If the editor never came up, no check would
    // run and the test would pass without having tested anything.
    bool ran = false;
    WithTableEditor(fx, key, [&](frmTabellenEditor& form) {
        ran = true;
        QCOMPARE(selectedKey(form), key);
        QCOMPARE(form.OpenRecordSource(), k.recordSource);
        QVERIFY(form.TreeView1->SelectedItem()->Parent()->Expanded());
        DBGrid* grid = form.grdTabEdit;
        // Kept for the names, types and source tables of its fields; row counts and the position
        // are asked of the data control again after each change.
        const db::Recordset rs = form.datEditierteTabelle->Recordset();
        QCOMPARE(grid->Columns()[0].DataField(), rs.Fields(0).Name());
        QCOMPARE(form.datEditierteTabelle->boundField(form.txtParameter), k.field);
        // Chooses the test values: a text field starts as "Neueintrag" and becomes "Geaendert",
        // any other type starts as "0" and becomes "12", which a number field can store.
        const bool text = rs.Fields(k.field).Type() == db::dbText;
        if (!k.twoFields()) {
            QCOMPARE(grid->Columns()[0].Caption(), caption);
            // The single column takes the whole width, 4215 - 550 = 3665. The two-field branch
            // below shares the same width between two columns.
            QCOMPARE(grid->Columns()[0].Width(), 4215 - 550);
            QVERIFY(!grid->isColumnHidden(0));
            // The other fields of the record source remain columns of the grid but must not show.
            for (int c = 1; c < grid->Columns().Count(); ++c)
                QVERIFY(!grid->Columns()[c].Visible());
            QVERIFY(form.cmdNeuEintrag->isVisible() && form.cmdLoeschen->isVisible());
            QVERIFY(form.txtParameter2->isHidden());

            const qint64 before = rowsOf(form);
            form.cmdNeuEintrag->click();
            // The row is there as soon as the button is clicked, before anything is accepted.
            QCOMPARE(rowsOf(form), before + 1);
            QCOMPARE(form.txtParameter->text(), text ? QStringLiteral("Neueintrag") : QStringLiteral("0"));
            // The default text is selected as a whole, so the user's first letter replaces it.
            QCOMPARE(form.txtParameter->selectedText(), form.txtParameter->text());
            QVERIFY(!form.txtParameter->isReadOnly());
            const QString edited = text ? QStringLiteral("Geaendert") : QStringLiteral("12");
            typeInto(form.txtParameter, edited);
            form.cmdAccept->click();
            // The record source can be a query, so the entry is looked up in the table that the
            // field comes from. The edited text goes into the SQL with quotes, the number without.
            const QString table = rs.Fields(k.field).SourceTable();
            const QString stored = fx.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3")
                                                 .arg(table, k.field, text ? QStringLiteral("'Geaendert'") : edited))
                                       .toString();
            // Exactly one match is wanted, so the fixture's own rows must not hold "Geaendert" or
            // 12 in this column.
            QCOMPARE(stored, QStringLiteral("1"));

            // Delete the edited entry again: it is the current one.
            fx.dialogs().answerMsgBox(Msg::OK);
            // The question comes up during the click, so its answer has to be queued by now. No
            // record can use the new entry yet, and the text is therefore the plain question
            // without a count.
            form.cmdLoeschen->click();
            QCOMPARE(rowsOf(form), before);
            QCOMPARE(fx.dialogs().shown().last().text,
                     QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"));
        } else {
            // The captions cross over: the first column is headed by the caption inside the key,
            // the second by the leaf's label. For "qryLaenderAttribute_WaehrungFaktor Waehrung RK
            // Faktor Währung" that gives "Währung" and, over Faktor, "Umrechnungen".
            QCOMPARE(grid->Columns()[0].Caption(), k.secondCaption);
            QCOMPARE(grid->Columns()[1].Caption(), caption);
            QCOMPARE(grid->Columns()[1].DataField(), k.secondField);
            QVERIFY(grid->Columns()[1].Visible());
            // Integer division: 3665 / 2 = 1832 for each column, one unit less than the whole in
            // sum.
            QCOMPARE(grid->Columns()[0].Width(), (4215 - 550) / 2);
            QCOMPARE(grid->Columns()[1].Width(), (4215 - 550) / 2);
            QVERIFY(form.cmdNeuEintrag->isHidden() && form.cmdLoeschen->isHidden());
            QVERIFY(form.txtParameter->isReadOnly());
            // Entries cannot be added to such a list, so without a row in the fixture there would
            // be nothing to edit below.
            QVERIFY(rowsOf(form) > 0);
            QVERIFY(!form.txtParameter2->isReadOnly());
            const qint64 before = rowsOf(form);
            const QString first = form.txtParameter->text();
            // Faktor is typed with a decimal comma and read back with a point, "2,5" as "2.5".
            // Other second fields take plain text.
            const QString value = k.secondField == QLatin1String("Faktor") ? QStringLiteral("2,5") : QStringLiteral("XYZ");
            typeInto(form.txtParameter2, value);
            form.cmdAccept->click();
            QCOMPARE(rowsOf(form), before);
            // Finds the edited record by its position, which counts from 0 and so serves directly
            // as OFFSET: position 0 reads the first row. This holds only while the query returns
            // its rows in the same order as the recordset.
            const QVariant stored = fx.scalar(QStringLiteral("SELECT %1 FROM %2 LIMIT 1 OFFSET %3")
                                                  .arg(k.secondField, k.recordSource)
                                                  .arg(form.datEditierteTabelle->Recordset().AbsolutePosition()));
            QCOMPARE(stored.toString(), k.secondField == QLatin1String("Faktor") ? QStringLiteral("2.5") : value);
            QCOMPARE(form.txtParameter->text(), first);
        }
    });
    QVERIFY(ran);
}

// Three kinds of rows: group and caption for a key that opens a leaf, a group alone for a key that
// only selects a group, and neither for a key that matches no node. Keys are matched as a whole,
// with case and blanks: "tblkonten Konto" and "tblKonten Konto" with two blanks at the end find
// nothing. A tag leads to another group, as "tblKonten Konto RK" goes to the travel expenses and
// not to the cash book.
void TestTableEditor::moduleKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("group");   // the group of the node selected, "" for none
    QTest::addColumn<QString>("caption");
    const QList<std::array<const char*, 3>> rows = {
        // cash book
        {"tblAusgabenart Ausgabenart", "Kassentabellen", "Ausgabenarten"},
        {"tblEinnahmenart Einnahmenart", "Kassentabellen", "Einnahmenarten"},
        {"tblKonten Konto", "Kassentabellen", "Konto"},
        // addresses, insurance, inventory
        {"tblAnrede Anrede", "Adresstabellen", "Anrede"},
        {"tblTitel Titel", "Adresstabellen", "Titel"},
        {"tblStandardrisiko Standardrisiko", "Versicherungstabellen", "Standardrisiken"},
        {"tblVersichGesellschaft Gesellschaft", "Versicherungstabellen", "Versichungsgesellschaften"},
        {"tblVersichArt Versicherungsart", "Versicherungstabellen", "Versicherungsarten"},
        {"tblHaushaltStandort HaushaltStandort", "Haushaltstabellen", "Standorte"},
        {"tblHaushaltKategorie HaushaltKategorie", "Haushaltstabellen", "Kategorien"},
        // media library, supplies, orders
        {"tblCDKategorien CDKategorien", "CDAVtabellen", "CD - Kategorien"},
        {"tblVIDEOKategorien VideoKategorie", "CDAVtabellen", "Video- Kategorien"},
        {"tblMCKategorie MCKategorie", "CDAVtabellen", "DVD - Kategorien"},
        {"tblMEDIAKategorie MEDIAKategorien", "CDAVtabellen", "Datenträger - Kategorien"},
        {"tblMediaTypen MediaTypen", "CDAVtabellen", "Datenträger - Typen"},
        {"tblBuchkategorie BuchKategorien", "CDAVtabellen", "Bücher - Kategorien"},
        {"tblBuchformat BuchFormat", "CDAVtabellen", "Bücher - Formate"},
        {"tblCDAVAufbewahrungsort CDAVAufbewahrungsort", "CDAVtabellen", "Aufbewahrungsorte für das gesamte Modul"},
        {"tblVorratGebinde Gebinde", "VorratTabellen", "Gebinde"},
        {"tblVorratKategorie Kategorie", "VorratTabellen", "Kategorie"},
        {"tblAuktionsTyp Typ", "AuktionenTabellen", "Typ"},
        {"tblAuktionsStatus Status", "AuktionenTabellen", "Status"},
        {"tblAuktionsKategorie Kategorie", "AuktionenTabellen", "Kategorie"},
        {"tblBranche Branche", "AuktionenTabellen", "Branche"},
        // depot and travel expenses
        {"tblDepotWertpapierArt WertpapierArt", "DepotTabellen", "Wertpapierart"},
        {"tblDepotBoersenArt BoersenArt", "DepotTabellen", "BoersenArt"},
        {"tblBranche Branche DEPOT", "DepotTabellen", "Branche"},
        {"qryLaenderAttribute_Waehrung Land DEPOT Waehrung Land", "DepotTabellen", "Währungen"},
        {"tblTravelCostReiseArt ReiseArt", "ReiseKostenTabellen", "Reisearten"},
        {"qryLaenderAttribute_WaehrungFaktor Waehrung RK Faktor Währung", "ReiseKostenTabellen", "Umrechnungen"},
        {"tblKonten Konto RK", "ReiseKostenTabellen", "Konten"},
        {"tblReiseDokOrt Aufbewahrungsort RK", "ReiseKostenTabellen", "Aufbewahrungsorte"},
        // recipes name the wine cellar's lists
        {"tblLaender Land", "Weintabellen", "Herkunftsländer"},
        {"tblGaenge Gang", "Weintabellen", "Menüfolgen"},
        {"tblRezeptAnlass RezeptAnlass", "Rezepttabellen", "Essensanlässe"},
        // keys of no node
        {"tblAutoren Autor", "", ""},
        {"tblHerausgeber Herausgeber", "", ""},
        {"tblErschienen Erschienen", "", ""},
        {"tblVerlag Verlag", "", ""},
        {"tblZahlungsweisen Zahlungsweisen", "", ""},
        {"tblDriveBookFahrtziel Fahrtziel", "", ""},
        {"tblkonten Konto", "", ""},
        {"tblKonten Konto  ", "", ""},
        {"Kassentabellen", "Kassentabellen", ""},
    };
    // The key is passed as an argument and not as the format, so that a percent sign in it could
    // do no harm. fromUtf8 is needed for the umlauts in keys and captions.
    for (const auto& r : rows)
        QTest::addRow("%s", r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]) << QString::fromUtf8(r[2]);
}

void TestTableEditor::moduleKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, group);
    QFETCH(QString, caption);
    ToolsFixture fx;
    QVERIFY(fx.ready());
    WithTableEditor(fx, key, [&](frmTabellenEditor& form) {
        TreeView::Node* node = selectedBelowRoot(form);
        // An unknown key leaves the editor as if opened without one: only the root open and no
        // list. The return ends the callback, not the test function.
        if (group.isEmpty()) {
            QVERIFY(!node);
            QCOMPARE(expandedCount(form), 1);
            QCOMPARE(form.OpenRecordSource(), QString());
            return;
        }
        QVERIFY(node);
        if (caption.isEmpty()) {
            // A group is selected and opened, but opens no list.
            QCOMPARE(node->Key(), group);
            QCOMPARE(form.OpenRecordSource(), QString());
            return;
        }
        QCOMPARE(node->Parent()->Key(), group);
        QCOMPARE(node->Text(), caption);
        QCOMPARE(node->Key(), key);
        QVERIFY(node->Parent()->Expanded());
        // The root and the leaf's own group; no other group may have been opened on the way.
        QCOMPARE(expandedCount(form), 2);
        QCOMPARE(form.OpenRecordSource(), tools::SplitTableKey(key).recordSource);
    });
}

// The empty key selects nothing and leaves the module text alone; every
// key leaves the opener's key as it was.
void TestTableEditor::keyHandOver()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    WithTableEditor(fx, QString(), [&](frmTabellenEditor& form) { QVERIFY(!selectedBelowRoot(form)); });

    // Clicking a leaf opens it; clicking a group afterwards leaves it open.
    WithTableEditor(fx, QString(), [&](frmTabellenEditor& form) {
        // The group has to be open first: an item in a closed branch has no rectangle on the
        // screen, and the click would miss it.
        form.TreeView1->Nodes.Item(QStringLiteral("Kassentabellen"))->setExpanded(true);
        const QModelIndex konto = form.TreeView1->indexFromItem(
            form.TreeView1->Nodes.Item(QStringLiteral("tblKonten Konto"))->item());
        // On the visible part of the label: a label wider than the view runs on under its scroll bar.
        QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {},
                          form.TreeView1->visualRect(konto).intersected(form.TreeView1->viewport()->rect()).center());
        QCOMPARE(form.OpenRecordSource(), QStringLiteral("tblKonten"));
        QCOMPARE(form.grdTabEdit->Columns()[0].Caption(), QStringLiteral("Konto"));
        const QModelIndex group = form.TreeView1->indexFromItem(
            form.TreeView1->Nodes.Item(QStringLiteral("Kassentabellen"))->item());
        QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, form.TreeView1->visualRect(group).center());
        // The click on the group moves the selection only. The list, its field size of 50 and the
        // unlocked box still belong to Konto.
        QCOMPARE(form.OpenRecordSource(), QStringLiteral("tblKonten"));
        QCOMPARE(form.iFieldSize, qint16(50));
        QVERIFY(!form.txtParameter->isReadOnly());
    });
}

// A text field of 50: a full box takes no further letter but Backspace;
// pasting more into it keeps the first 50.
void TestTableEditor::textLimit()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    WithTableEditor(fx, QStringLiteral("tblAnrede Anrede"), [&](frmTabellenEditor& form) {
        QCOMPARE(form.iFieldSize, qint16(50));
        // A list with one field has no second size; 0 stands for no limit, as memoHasNoLimit shows
        // for the first box.
        QCOMPARE(form.iFieldSize2, qint16(0));
        form.cmdNeuEintrag->click();
        const QString fifty = QString(50, QLatin1Char('a'));
        typeInto(form.txtParameter, fifty);
        QTest::keyClicks(form.txtParameter, QStringLiteral("bc"));
        // The box holds 50 letters already, so "b" and "c" are both dropped.
        QCOMPARE(form.txtParameter->text(), fifty);
        // Also with part of the text selected.
        form.txtParameter->setSelection(0, 5);
        // In a plain line edit the letter would replace the five selected ones and leave 46. The
        // limit goes by the length of the text alone and refuses it.
        QTest::keyClicks(form.txtParameter, QStringLiteral("x"));
        QCOMPARE(form.txtParameter->text(), fifty);
        // Drops the selection and puts the cursor at the end; otherwise Backspace would remove the
        // five selected letters instead of one.
        form.txtParameter->end(false);
        QTest::keyClick(form.txtParameter, Qt::Key_Backspace);
        QCOMPARE(form.txtParameter->text().size(), 49);

        form.txtParameter->clear();
        QApplication::clipboard()->setText(QString(60, QLatin1Char('z')));
        // Pasting by key goes past the check on single letters, so the cut has to happen on the
        // whole text: of 60 letters 50 remain.
        QTest::keyClick(form.txtParameter, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form.txtParameter->text(), QString(50, QLatin1Char('z')));
        form.cmdAccept->click();
        // Read from the table, to show that the stored text is as long as the one in the box and
        // no longer.
        QCOMPARE(fx.scalar(QStringLiteral("SELECT MAX(LENGTH(Anrede)) FROM tblAnrede")).toInt(), 50);
    });
}

// A memo field (size 0) has no limit: a long stored text shows in full and
// typing goes on.
void TestTableEditor::memoHasNoLimit()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    // The table is built anew with a memo column before the editor opens, because the editor takes
    // the field size from the list it opens.
    fx.execute(QStringLiteral("DROP TABLE tblTitel"));
    fx.execute(QStringLiteral("CREATE TABLE tblTitel (Titel MEMO TEXT, TitelID INTEGER PRIMARY KEY AUTOINCREMENT)"));
    const QString longText = QString(300, QLatin1Char('m'));
    // The only row of the table, so it is current at once and the query at the end needs no
    // condition.
    fx.execute(QStringLiteral("INSERT INTO tblTitel (Titel) VALUES ('%1')").arg(longText));
    WithTableEditor(fx, QStringLiteral("tblTitel Titel"), [&](frmTabellenEditor& form) {
        QCOMPARE(form.iFieldSize, qint16(0));
        QCOMPARE(form.txtParameter->text(), longText);
        // The cursor goes to the end so that the letters are appended: 300 + 3 = 303, far above
        // the 50 of a text field.
        form.txtParameter->end(false);
        QTest::keyClicks(form.txtParameter, QStringLiteral("xyz"));
        form.cmdAccept->click();
        // The default of a new memo entry is text too.
        QCOMPARE(form.txtParameter->property("Tag").toString(), QStringLiteral("0"));
    });
    QCOMPARE(fx.scalar(QStringLiteral("SELECT Titel FROM tblTitel")).toString(), longText + QStringLiteral("xyz"));
}

// Cancel keeps the entry; OK deletes it and the first entry becomes current;
// after the last entry both boxes are locked, and the buttons say so.
void TestTableEditor::deleteAsksFirst()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    // Known rows replace those of the fixture, so that the counts go 2, 1, 0 and the text tells
    // which entry is current.
    fx.execute(QStringLiteral("DELETE FROM tblTitel"));
    fx.execute(QStringLiteral("INSERT INTO tblTitel (Titel) VALUES ('Dr.'), ('Prof.')"));
    WithTableEditor(fx, QStringLiteral("tblTitel Titel"), [&](frmTabellenEditor& form) {
        // Rows count from 0, so this chooses the second entry. Deleting it shows that the current
        // entry goes and not simply the first.
        clickCell(form.grdTabEdit, 1);
        QCOMPARE(form.txtParameter->text(), QStringLiteral("Prof."));
        fx.dialogs().answerMsgBox(Msg::Cancel);
        form.cmdLoeschen->click();
        QCOMPARE(rowsOf(form), 2);
        // A reference into the list of shown dialogs: it is read here before the next click adds
        // one, since a growing list may move its entries.
        const ShownDialog& question = fx.dialogs().shown().last();
        QCOMPARE(question.buttons, Msg::OKCancel);
        QCOMPARE(question.icon, Msg::Question);
        // The second button of OK and Cancel: pressing Enter without reading keeps the entry.
        QCOMPARE(question.defaultButton, 2);
        fx.dialogs().answerMsgBox(Msg::OK);
        form.cmdLoeschen->click();
        QCOMPARE(rowsOf(form), 1);
        QCOMPARE(form.txtParameter->text(), QStringLiteral("Dr."));
        fx.dialogs().answerMsgBox(Msg::OK);
        form.cmdLoeschen->click();
        QCOMPARE(rowsOf(form), 0);
        QVERIFY(form.txtParameter->isReadOnly());
        QVERIFY(form.txtParameter2->isReadOnly());
        // Two answers for two clicks: on the empty list deleting and accepting each bring up a
        // message instead of changing anything. Only the last one is compared.
        fx.dialogs().answerMsgBox(Msg::OK).answerMsgBox(Msg::OK);
        form.cmdLoeschen->click();
        form.cmdAccept->click();
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Keinen Eintrag gefunden."));
        QCOMPARE(fx.dialogs().shown().last().icon, Msg::Information);
    });
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblTitel")).toInt(), 0);
}

// Records keep the key of a deleted entry and show no text for it: the
// question says first how many records use it.
void TestTableEditor::deleteUsedEntrySaysHowMany()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    fx.execute(QStringLiteral("DELETE FROM tblKonten"));
    // The keys are given explicitly so that the records below can refer to them: 7 is used, 8 is
    // not.
    fx.execute(QStringLiteral("INSERT INTO tblKonten (KontoID, Konto) VALUES (7, 'Giro'), (8, 'Sparbuch')"));
    fx.execute(QStringLiteral("INSERT INTO tblBeleg (Betreff, KontoID) VALUES ('Miete', 7), ('Strom', 7)"));
    fx.execute(QStringLiteral("INSERT INTO tblZahlungenGeplant (Betreff, KontoID) VALUES ('Versicherung', 7)"));
    WithTableEditor(fx, QStringLiteral("tblKonten Konto"), [&](frmTabellenEditor& form) {
        QCOMPARE(form.txtParameter->text(), QStringLiteral("Giro"));
        // The answers are used up in this order: the first click is cancelled and keeps both rows,
        // the second deletes the entry.
        fx.dialogs().answerMsgBox(Msg::Cancel).answerMsgBox(Msg::OK);
        form.cmdLoeschen->click();
        QCOMPARE(rowsOf(form), 2);
        // The count adds up over the tables: two records in tblBeleg and one in
        // tblZahlungenGeplant make 3.
        QCOMPARE(fx.dialogs().shown().last().text,
                 QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?\r\rDer Eintrag wird von 3 "
                                "Datensätzen verwendet. Diese zeigen danach an seiner Stelle keinen Text mehr."));
        form.cmdLoeschen->click();
        QCOMPARE(rowsOf(form), 1);
        // An entry no record uses gets the plain question.
        fx.dialogs().answerMsgBox(Msg::Cancel);
        // Only "Sparbuch" with key 8 is left, and no record refers to it.
        form.cmdLoeschen->click();
        QCOMPARE(fx.dialogs().shown().last().text,
                 QStringLiteral("Sind Sie sicher, daß Sie diesen Eintrag löschen wollen ?"));
    });
    // Deleting the entry leaves its users alone: both records still hold the key 7, which now
    // leads to no account.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblBeleg WHERE KontoID = 7")).toInt(), 2);
}

// Goes through the opener itself, with a handler registered under the form's name beforehand,
// because the test has to close the window on its own. Accept is never clicked, so the stored text
// can only come from closing.
void TestTableEditor::escapeCloses()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    bool closed = false;
    fx.dialogs().handleForm(QStringLiteral("frmTabellenEditor"), [&](QWidget& w) {
        auto& form = static_cast<frmTabellenEditor&>(w);
        typeInto(form.txtParameter, QStringLiteral("Frau Dr."));
        pressKey(form.txtParameter, Qt::Key_Escape);
        // Noted here and checked after the opener has returned, when the form can no longer be
        // asked.
        closed = !form.isVisible();
    });
    basVelunda::OpenTabellenEditor(fx.main, {QStringLiteral("tblAnrede Anrede")});
    QVERIFY(closed);
    // The binding writes the typed change when the editor closes.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblAnrede WHERE Anrede = 'Frau Dr.'")).toInt(), 1);
}

// Below its least size the editor takes that size again; above it the tree
// takes the room and the frame follows the right edge.
void TestTableEditor::layout()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    WithTableEditor(fx, QString(), [&](frmTabellenEditor& form) {
        form.Move(form.Left(), form.Top(), 6000, 4000);
        QCoreApplication::processEvents();
        // Sizes in twips pass through whole pixels, so a comparison may be off by one pixel;
        // rounded up, that is the tolerance.
        const int px = qCeil(twipsPerPixel());
        QVERIFY2(form.Width() >= 8400 - px && form.Height() >= 6165 - px,
                 qPrintable(QStringLiteral("%1 x %2").arg(form.Width()).arg(form.Height())));
        form.Move(form.Left(), form.Top(), 10000, 7000);
        QCoreApplication::processEvents();
        // The sizes are read back rather than assumed. At exactly 10000 x 7000 the tree is 4600
        // wide and 5300 high and the frame starts at 5000.
        const int w = form.Width();
        const int h = form.Height();
        QVERIFY(qAbs(toTwips(form.TreeView1->width()) - (w - 5400)) <= px);
        QVERIFY(qAbs(toTwips(form.TreeView1->height()) - (h - 1700)) <= px);
        QVERIFY(qAbs(toTwips(form.fraEditTable->x()) - (w - 5000)) <= px);
        QVERIFY(form.TreeView1->geometry().right() < form.fraEditTable->x());
    });
}

// Negative values make the window smaller. The row "narrower and taller" holds one side at its
// least size while the other grows, so the two directions have to be handled apart.
void TestTableEditor::cornerDragKeepsTheLeastSize_data()
{
    QTest::addColumn<QPoint>("drag");
    QTest::newRow("smaller by 30, 30") << QPoint(-30, -30);
    QTest::newRow("smaller by 60, 40") << QPoint(-60, -40);
    QTest::newRow("far past its least size") << QPoint(-400, -300);
    QTest::newRow("narrower and taller") << QPoint(-30, 60);
    QTest::newRow("larger") << QPoint(80, 50);
}

// The user drags the editor's bottom right corner. The window manager sizes
// the window as the pointer goes, no smaller than the window says it may
// be, and has the last word while the drag lasts. The editor ends no smaller
// than its least size, as the window manager sized it, laid out for that
// size; maximized and restored, it comes back where the user left it.
void TestTableEditor::cornerDragKeepsTheLeastSize()
{
    QFETCH(QPoint, drag);
    ToolsFixture fx;
    QVERIFY(fx.ready());
    WithTableEditor(fx, QString(), [&](frmTabellenEditor& form) {
        QCoreApplication::processEvents();
        // The native window stands for what the window manager handles; the form is never resized
        // directly in this test.
        QWindow* native = form.windowHandle();
        QVERIFY(native);
        const QRect start = native->geometry();
        QRect managed;
        constexpr int steps = 6;
        for (int step = 1; step <= steps; ++step) {
            // Each step takes its share of the whole drag, so the sixth lands on it exactly: for
            // -30, 60 the steps go -5, 10, then -10, 20 and so on to -30, 60.
            const QSize pointer = start.size() + QSize(drag.x(), drag.y()) * step / steps;
            // The top left corner stays, as the bottom right one is dragged. expandedTo takes the
            // larger value for width and height separately, so the window stops at the minimum it
            // announced itself.
            managed = QRect(start.topLeft(), pointer.expandedTo(native->minimumSize()));
            native->setGeometry(managed);
            QCoreApplication::processEvents();
        }
        // A form that corrected its own size during the drag would differ from the last rectangle
        // given to it. Window and widget must agree on it.
        QCOMPARE(native->geometry(), managed);
        QCOMPARE(form.geometry(), managed);
        const int px = qCeil(twipsPerPixel());
        QVERIFY2(form.ScaleWidth() >= 8400 - px && form.ScaleHeight() >= 6165 - px,
                 qPrintable(QStringLiteral("%1 x %2").arg(form.ScaleWidth()).arg(form.ScaleHeight())));
        QVERIFY(qAbs(toTwips(form.TreeView1->height()) - (form.Height() - 1700)) <= px);
        QVERIFY(qAbs(toTwips(form.fraEditTable->x()) - (form.Width() - 5000)) <= px);
        QVERIFY(form.TreeView1->geometry().right() < form.fraEditTable->x());
        QVERIFY(form.rect().contains(form.fraEditTable->geometry()));
        QVERIFY(form.rect().contains(form.TreeView1->geometry()));

        // The state is changed on the native window too, as a window manager would do it, and the
        // form has to follow.
        native->setWindowStates(Qt::WindowMaximized);
        QCoreApplication::processEvents();
        QVERIFY(form.isMaximized());
        QVERIFY(native->width() > managed.width());
        native->setWindowStates(Qt::WindowNoState);
        QCoreApplication::processEvents();
        QVERIFY(!form.isMaximized());
        QCOMPARE(native->geometry(), managed);
        QCOMPARE(form.geometry(), managed);
    });
}

// A value the table refuses while the binding stores it by itself (another
// entry is chosen in the grid) is answered with the editor's own message.
void TestTableEditor::refusedValueIsReported()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    fx.execute(QStringLiteral("DELETE FROM tblTravelCostKmGeldPausch"));
    // Two rows are needed: the first gets the bad text, and the click on the second makes the
    // binding store it.
    fx.execute(QStringLiteral("INSERT INTO tblTravelCostKmGeldPausch (KmGeldPausch) VALUES (0.3), (0.38)"));
    WithTableEditor(fx, QStringLiteral("tblTravelCostKmGeldPausch KmGeldPausch"), [&](frmTabellenEditor& form) {
        // "abc" is well within the size of 8, so it is refused as a value and not for its length.
        QCOMPARE(form.iFieldSize, qint16(8));
        typeInto(form.txtParameter, QStringLiteral("abc"));
        fx.dialogs().answerMsgBox(Msg::OK);
        clickCell(form.grdTabEdit, 1);
        // The refused text stays in the box; closing tries once more, says so again and drops it.
        QCOMPARE(form.txtParameter->text(), QStringLiteral("abc"));
        // Queued for the closing of the editor, which comes only after this callback has ended.
        fx.dialogs().answerMsgBox(Msg::OK);
    });
    const QList<ShownDialog>& shown = fx.dialogs().shown();
    // The two messages are entries 1 and 2, one from changing the row and one from closing. A
    // third attempt to store would make the list longer.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(1).text, QStringLiteral("Die folgende Situation ist aufgetreten: 13\rDie Funktion wurde abgebrochen"));
    QCOMPARE(shown.at(1).icon, Msg::Exclamation);
    QCOMPARE(shown.at(1).title, QStringLiteral("Velunda"));
    QCOMPARE(shown.at(2).text, shown.at(1).text);
    // The first entry still has its old value, so neither attempt wrote anything.
    QCOMPARE(fx.scalar(QStringLiteral("SELECT COUNT(*) FROM tblTravelCostKmGeldPausch WHERE KmGeldPausch = 0.3")).toInt(), 1);
}

// The expected columns are in alphabetical order because the test sorts what it finds. A column
// may be named unlike the key it holds, as KaufboerseID and KursboerseID for BoersenArtID, so a
// search by name alone would miss them.
void TestTableEditor::lookupReferences_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("accounts") << "tblKonten" << "KontoID"
                              << QStringList{"tblBeleg.KontoID", "tblDriveBookKosten.KontoID",
                                             "tblTravelCostKosten.KontoID", "tblZahlungenGeplant.KontoID"};
    QTest::newRow("one table, five columns")
        << "tblCDAVAufbewahrungsort" << "CDAVAufbewahrungsortID"
        << QStringList{"tblCDAV.AufbewahrungsortIDBuch", "tblCDAV.AufbewahrungsortIDCD", "tblCDAV.AufbewahrungsortIDMC",
                       "tblCDAV.AufbewahrungsortIDMedia", "tblCDAV.AufbewahrungsortIDVideo"};
    QTest::newRow("same key name, other tables") << "tblMuenzenKategorie" << "KategorieID"
                                                 << QStringList{"tblMuenzen.KategorieID"};
    QTest::newRow("stock exchanges") << "tblDepotBoersenArt" << "BoersenArtID"
                                     << QStringList{"tblDepot.KaufboerseID", "tblDepot.KursboerseID"};
}

// The columns that hold a lookup's key, read from the joins of the saved
// queries; a category of coins is not one of stamps or orders.
void TestTableEditor::lookupReferences()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QStringList, columns);
    ToolsFixture fx;
    QVERIFY(fx.ready());
    QStringList found;
    for (const tools::LookupReference& ref : tools::LookupReferences(fx.database(), table, key))
        found << ref.table + QLatin1Char('.') + ref.column;
    // Sorted so that the order in which the joins are read does not matter.
    found.sort();
    QCOMPARE(found, columns);
}

// Every group opened, no label of the tree is cut: a long one gets a scroll
// bar. The window's other texts fit as well, and no control stands over
// another or hides a button.
void TestTableEditor::noTextCut()
{
    ToolsFixture fx;
    QVERIFY(fx.ready());
    QStringList cut;
    WithTableEditor(fx, QString(), [&](frmTabellenEditor& form) {
        // Opening the groups brings the long labels into view; the events have to run before
        // measuring, so that scroll bars and layout are settled.
        form.TreeView1->expandAll();
        QCoreApplication::processEvents();
        // Gathered in a list outside the callback, so that a failure names all the places at once,
        // one to a line.
        cut = textfit::CutTexts(&form) + textfit::Misplaced(&form);
    });
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}
