#include "tst_literature.h"

#include "FormSteps.h"
#include "TextFit.h"

#include "modules/literature/frmLitKeywords.h"

#include "platform/ui/DBCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Msg.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace litform;

namespace {

// Opens the keyword dialog on the shown title and runs the steps in it.
void inKeywordDialog(LitFixture& fx, QWidget& form, const std::function<void(frmLitKeywords&)>& steps)
{
    fx.dialogs().handleForm(QStringLiteral("frmLitKeywords"), [&](QWidget& shown) {
        auto& dialog = dynamic_cast<frmLitKeywords&>(shown);
        steps(dialog);
        click(dialog.cmdExit);
    });
    click(ctl<QPushButton>(form, "cmdEditKeywords"));
}

void chooseKeyword(frmLitKeywords& dialog, int row)
{
    clickCell(dialog.grdStichworte, row, 0);
}

QStringList assigned(LitFixture& fx, qint64 title)
{
    QStringList words;
    db::Recordset rs = fx.db.OpenRecordset(
        QStringLiteral("SELECT s.Stichwort FROM tblStichworteZuLiteratur z JOIN tblStichworte s "
                       "ON s.StichwortID = z.StichwortID WHERE z.LitID = %1 ORDER BY 1").arg(title),
        db::dbOpenSnapshot);
    for (; !rs.IsEOF(); rs.MoveNext())
        words << rs.value(0).toString();
    return words;
}

} // namespace

// ">" assigns the chosen keyword, "<" removes the chosen assignment; the
// title's list on the entry page follows when the dialog closes.
void TestLitKeywords::assignAndRemove()
{
    LitFixture fx;
    const qint64 id = fx.addTitle(QStringLiteral("Faust"), QStringLiteral("Autor"), QStringLiteral("'Goethe'"));
    fx.addKeyword(QStringLiteral("Drama"));
    fx.addKeyword(QStringLiteral("Klassik"));
    fx.addKeyword(QStringLiteral("Zeit: 20. Jahrhundert"));
    onForm(fx, 3, [&](QWidget& form) {
        inKeywordDialog(fx, form, [&](frmLitKeywords& dialog) {
            QCOMPARE(dialog.txtDefaultFeld->text(), QStringLiteral("Faust"));
            QCOMPARE(dialog.txtAutor->text(), QStringLiteral("Goethe"));
            const QStringList cut = textfit::CutTexts(&dialog) + textfit::Misplaced(&dialog);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
            chooseKeyword(dialog, 1);
            click(dialog.cmdAddKeyword);
            chooseKeyword(dialog, 0);
            click(dialog.cmdAddKeyword);
            QCOMPARE(assigned(fx, id), (QStringList{"Drama", "Klassik"}));
            QCOMPARE(dialog.datStichworteZuLiteratur->Recordset().RecordCount(), 2);
        });
        QCOMPARE(ctl<QListWidget>(form, "lstKeywords")->count(), 2);
        QCOMPARE(ctl<QListWidget>(form, "lstKeywords")->item(0)->text(), QStringLiteral("Drama"));
        inKeywordDialog(fx, form, [&](frmLitKeywords& dialog) {
            click(dialog.cmdRemove);
            QCOMPARE(assigned(fx, id), QStringList{QStringLiteral("Klassik")});
            fx.dialogs().answerMsgBox(Msg::OK);
            click(dialog.cmdRemove);
            QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Sie haben das letzte Stichwort abgewählt."));
        });
        QCOMPARE(ctl<QListWidget>(form, "lstKeywords")->count(), 0);
    });
    QCOMPARE(fx.count(QStringLiteral("tblStichworte")), 3);
}

// The same keyword twice: the database refuses it (3022), the dialog says
// so and the title keeps one assignment.
void TestLitKeywords::duplicateAssignmentRefused()
{
    LitFixture fx;
    fx.expectSkippedError(3022, QStringLiteral("frmLitKeywords::cmdAddKeyword_Click"));
    const qint64 id = fx.addTitle(QStringLiteral("Faust"));
    fx.addKeyword(QStringLiteral("Drama"));
    onForm(fx, 3, [&](QWidget& form) {
        inKeywordDialog(fx, form, [&](frmLitKeywords& dialog) {
            chooseKeyword(dialog, 0);
            click(dialog.cmdAddKeyword);
            fx.dialogs().answerMsgBox(Msg::OK);
            click(dialog.cmdAddKeyword);
            QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Dieses Stichwort haben Sie bereits zugewiesen."));
            QCOMPARE(dialog.datStichworteZuLiteratur->Recordset().RecordCount(), 1);
        });
    });
    QCOMPARE(assigned(fx, id), QStringList{QStringLiteral("Drama")});
}

// ">" with no keywords and "<" with none assigned answer and change nothing.
void TestLitKeywords::emptyListsAnswered()
{
    LitFixture fx;
    fx.addTitle(QStringLiteral("Faust"));
    onForm(fx, 3, [&](QWidget& form) {
        inKeywordDialog(fx, form, [&](frmLitKeywords& dialog) {
            fx.dialogs().answerMsgBox(Msg::OK);
            click(dialog.cmdAddKeyword);
            QCOMPARE(fx.dialogs().texts().last(),
                     QStringLiteral("Es wurden keine Stichworte gefunden. \rLegen Sie zuerst neue Stichworte an."));
            fx.dialogs().answerMsgBox(Msg::OK);
            click(dialog.cmdRemove);
            QCOMPARE(fx.dialogs().texts().last(), QStringLiteral("Es sind keine Stichworte zugewiesen."));
            click(dialog.cmdDelete);   // nothing to ask about
        });
    });
    QCOMPARE(fx.count(QStringLiteral("tblStichworteZuLiteratur")), 0);
}

// Deleting a keyword removes it from every title; "Neues Stichwort" adds one.
void TestLitKeywords::deleteKeywordRemovesAssignments()
{
    LitFixture fx;
    const qint64 a = fx.addTitle(QStringLiteral("Faust"));
    const qint64 b = fx.addTitle(QStringLiteral("Nathan"));
    const qint64 k = fx.addKeyword(QStringLiteral("Drama"));
    fx.assign(a, k);
    fx.assign(b, k);
    onForm(fx, 3, [&](QWidget& form) {
        inKeywordDialog(fx, form, [&](frmLitKeywords& dialog) {
            chooseKeyword(dialog, 0);
            fx.dialogs().answerMsgBox(Msg::No);
            click(dialog.cmdDelete);
            QCOMPARE(fx.count(QStringLiteral("tblStichworteZuLiteratur")), 2);
            chooseKeyword(dialog, 0);
            fx.dialogs().answerMsgBox(Msg::Yes);
            click(dialog.cmdDelete);
            QCOMPARE(fx.dialogs().texts().last(),
                     QStringLiteral("Wenn Sie dieses Stichwort löschen, wird es auch in allen Literaturzuweisungen "
                                    "gelöscht.\r\rWollen Sie dieses Stichwort wirklich löschen:    'Drama'"));
            click(dialog.cmdNeu);
        });
        QCOMPARE(ctl<QListWidget>(form, "lstKeywords")->count(), 0);
    });
    QCOMPARE(fx.count(QStringLiteral("tblStichworteZuLiteratur")), 0);
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(Stichwort) FROM tblStichworte")).toString(),
             QStringLiteral("Neues Stichwort"));
}

// "Neues Stichwort" makes the new keyword the current row with its text
// open: what is typed names the new keyword, and the keyword sorted last
// keeps its name and its titles.
void TestLitKeywords::newKeywordOpenForTyping()
{
    LitFixture fx;
    const qint64 title = fx.addTitle(QStringLiteral("Duden"));
    fx.addKeyword(QStringLiteral("Abenteuer"));
    fx.assign(title, fx.addKeyword(QStringLiteral("Wörterbuch")));
    onForm(fx, 3, [&](QWidget& form) {
        inKeywordDialog(fx, form, [&](frmLitKeywords& dialog) {
            click(dialog.cmdNeu);
            QCOMPARE(dialog.datStichworte->Recordset().value(QStringLiteral("Stichwort")).toString(),
                     QStringLiteral("Neues Stichwort"));
            // The cell's editor has the focus, the text ready to be typed over.
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor && dialog.grdStichworte->isAncestorOf(editor));
            QCOMPARE(editor->selectedText(), QStringLiteral("Neues Stichwort"));
            QTest::keyClicks(editor, QStringLiteral("Roman"));
            // "Zurück" takes the typed text over.
        });
    });
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(Stichwort, ',') FROM "
                                     "(SELECT Stichwort FROM tblStichworte ORDER BY Stichwort)")).toString(),
             QStringLiteral("Abenteuer,Roman,Wörterbuch"));
    QCOMPARE(assigned(fx, title), QStringList{QStringLiteral("Wörterbuch")});
}

// A text pasted into the grid's cell stops at the keyword's field, as in
// a bound box: 300 characters store the first 50.
void TestLitKeywords::pastedKeywordStopsAtItsField()
{
    LitFixture fx;
    fx.addTitle(QStringLiteral("Duden"));
    const QString pasted = QStringLiteral("Nachschlagewerk der deutschen Rechtschreibung, Ausgabe ").repeated(6).left(300);
    onForm(fx, 3, [&](QWidget& form) {
        inKeywordDialog(fx, form, [&](frmLitKeywords& dialog) {
            click(dialog.cmdNeu);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor && dialog.grdStichworte->isAncestorOf(editor));
            pasteInto(editor, pasted);
            QCOMPARE(editor->text(), pasted.left(50));
        });
    });
    QCOMPARE(fx.value(QStringLiteral("SELECT group_concat(Stichwort) FROM tblStichworte")).toString(), pasted.left(50));
}

// When the dialog closes, the keyword search of page 1 offers the keywords
// as they are now: a new one, none deleted.
void TestLitKeywords::keywordSearchListFollowsDialog()
{
    LitFixture fx;
    fx.addTitle(QStringLiteral("Faust"));
    fx.addKeyword(QStringLiteral("Drama"));
    fx.addKeyword(QStringLiteral("Klassik"));
    onForm(fx, 3, [&](QWidget& form) {
        auto* search = ctl<DBCombo>(form, "cboStichworte");
        // What the user sees on opening the list.
        const auto offered = [search] {
            search->showPopup();
            search->hidePopup();
            QStringList words;
            for (int i = 0; i < search->count(); ++i)
                words << search->itemText(i);
            return words;
        };
        QCOMPARE(offered(), (QStringList{"Drama", "Klassik"}));
        inKeywordDialog(fx, form, [&](frmLitKeywords& dialog) {
            chooseKeyword(dialog, 0);
            fx.dialogs().answerMsgBox(Msg::Yes);
            click(dialog.cmdDelete);
            click(dialog.cmdNeu);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lyrik"));
        });
        QCOMPARE(offered(), (QStringList{"Klassik", "Lyrik"}));
    });
}
