// frmWines: the serving advisor of page 2: a course, its dishes, the dish's
// recommended category, and the wines of that category in the cellar.
#include "modules/winecellar/frmWines.h"

#include "modules/winecellar/frmWeinEmpfehlung.h"

#include "services/kit/ModuleFormControls.h"
#include "services/kit/PlacedControls.h"
#include "services/records/ResumeNext.h"
#include "services/records/basVelunda.h"

#include "platform/db/Database.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/DBList.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formcontrols;
using basVelunda::ResumeNext;

namespace {

// Opens a saved parameter query with one value, as a record set of its own.
db::Recordset openWith(DataControl* on, const char* query, const char* parameter, const QVariant& value)
{
    // The data control only lends its database here; its own record set is left alone. The value
    // travels as a query parameter and not as SQL text, so a dish name with an apostrophe needs no
    // quoting.
    const db::QueryDef def = on->Database().QueryDefs(QString::fromLatin1(query));
    def.setParameter(QString::fromLatin1(parameter), value);
    return def.OpenRecordset(db::dbOpenDynaset);
}

} // namespace

// The rows are only a description until placed::build creates the controls and hands them back
// through .into. Whatever uses the member pointers, the signal connections included, has to come
// after that call.
QWidget* frmWines::buildAdvicePage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Welchen Wein soll ich servieren ?")),
                        QStringLiteral("fraWelcherWein"));
    frame->setMinimumSize(twips(9000), twips(4300));
    outer->addWidget(frame, 1);
    using placed::Kind;
    QList<placed::Control> rows = {
        {.kind = Kind::Label, .text = "Welcher Gang", .left = 480, .top = 840, .width = 1700, .height = 300},
    };
    const char* const courses[7] = {"Aperitif", "Vorspeisen", "Fisch", "Fleisch", "Vegetarisch", "Käse", "Desserts"};
    // The options stand 360 apart: "Aperitif" at 1200, "Desserts" (i = 6) at 1200 + 2160 = 3360,
    // ending at 3690 with its height of 330. The order of the captions is also the order of the
    // course keys, so moving a caption gives the course another key.
    for (int i = 0; i < 7; ++i)
        rows.append({.kind = Kind::Option, .name = "optWeinZuGang", .into = optWeinZuGang[i], .text = courses[i],
                     .left = 480, .top = 1200 + 360 * i, .width = 1700, .height = 330, .index = i});
    // What the recommendation says is shown only: the boxes are not bound,
    // so nothing typed or cleared there could reach the database.
    rows.append(QList<placed::Control>{
        {.kind = Kind::Label, .text = "Welches Essen", .left = 2280, .top = 840, .width = 2175, .height = 300},
        {.kind = Kind::ListBox, .name = "lstEssenZuGang", .into = lstEssenZuGang, .left = 2280, .top = 1200,
         .width = 2175, .height = 2205, .make = placed::plain<DBList>},
        {.kind = Kind::Label, .text = "Weinempfehlung", .left = 4680, .top = 840, .width = 4000, .height = 300},
        {.kind = Kind::Memo, .name = "txtVelundaVorschlag", .into = txtVelundaVorschlag, .left = 4680, .top = 1200,
         .width = 4000, .height = 1560},
        {.kind = Kind::Label, .text = "Weinkategorie", .left = 4680, .top = 2880, .width = 4000, .height = 300},
        {.kind = Kind::Text, .name = "txtWeinGangKategorie", .into = txtWeinGangKategorie, .left = 4680, .top = 3180,
         .width = 2600, .height = 330},
        {.kind = Kind::Button, .name = "cmdWeinkellerBestandPruefen", .into = cmdWeinkellerBestandPruefen,
         .text = "Weinkellerbestand &prüfen", .left = 4680, .top = 3680, .width = 2600, .height = 420},
    });
    placed::build(frame, rows);
    for (int i = 0; i < 7; ++i)
        connect(optWeinZuGang[i], &QRadioButton::clicked, this, [this, i] { optWeinZuGang_Click(i); });
    // The list reads from datWelcherWein, whose record set is exchanged for every course chosen;
    // that is why the click handler refills the list after the exchange.
    lstEssenZuGang->setRowSource(datWelcherWein);
    lstEssenZuGang->setListField(QStringLiteral("Essen"));
    // The shown and the bound column are the same: a dish is identified by its name, and the
    // recommendation is looked up with that name.
    lstEssenZuGang->setBoundColumn(QStringLiteral("Essen"));
    connect(lstEssenZuGang, &DBList::Click, this, [this] { lstEssenZuGang_Click(); });
    txtVelundaVorschlag->setReadOnly(true);
    txtVelundaVorschlag->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtWeinGangKategorie->setReadOnly(true);
    connect(cmdWeinkellerBestandPruefen, &QPushButton::clicked, this, [this] { cmdWeinkellerBestandPruefen_Click(); });
    return page;
}

// The dishes of the course (key: the option's index + 1); the recommendation
// shown so far is emptied.
void frmWines::optWeinZuGang_Click(int index)
{
    MousePointer::Set(MousePointer::Hourglass);
    txtVelundaVorschlag->clear();
    txtWeinGangKategorie->clear();
    // datVelundaVorschlag still holds the record set of the dish clicked last. The disabled button
    // keeps that old category from being checked while the new course has no dish chosen yet.
    cmdWeinkellerBestandPruefen->setEnabled(false);
    ResumeNext([&] {
        // The options count from 0, the course keys from 1: "Fisch" has index 2 and asks for key
        // 3.
        datWelcherWein->setRecordset(openWith(m_datPando, "qryEssen_ZuGangIDParam", "SelectedParameterID", index + 1));
    }, "dishes of a course");
    DoEvents(this);
    ResumeNext([&] { lstEssenZuGang->ReFill(); }, "dish list");
    lstEssenZuGang->setFocus(Qt::OtherFocusReason);
    MousePointer::Set(MousePointer::Default);
}

// The first recommendation of the dish: its text and category.
void frmWines::lstEssenZuGang_Click()
{
    const QString dish = lstEssenZuGang->Text();
    bool found = false;
    // The flag starts as false and is set inside the block, so a query that cannot be opened is
    // treated below like a dish without a recommendation.
    ResumeNext([&] {
        datVelundaVorschlag->setRecordset(
            openWith(m_datPando, "qryEssen_ZuGangWeinParam", "SelectedParameter", dish));
        const db::Recordset rs = datVelundaVorschlag->Recordset();
        found = rs.RecordCount() > 0;
        if (found) {
            // The record set has just been opened and not moved, so these values come from its
            // first record; further recommendations for the dish are not shown.
            txtVelundaVorschlag->setPlainText(rs.value(QStringLiteral("Erlaeuterung")).toString());
            txtWeinGangKategorie->setText(rs.value(QStringLiteral("Kategorie")).toString());
        }
    }, "recommendation of a dish");
    // Going from one dish to the next does not pass through optWeinZuGang_Click, so the text of
    // the previous dish has to be emptied here.
    if (!found) {
        txtVelundaVorschlag->clear();
        txtWeinGangKategorie->clear();
    }
    cmdWeinkellerBestandPruefen->setEnabled(found);
}

// The wines of the recommended category, or the notice that none is chosen yet.
void frmWines::cmdWeinkellerBestandPruefen_Click()
{
    const db::Recordset rs = datVelundaVorschlag->Recordset();
    // The button is not disabled when the page is built, so it can be pressed before a dish was
    // ever clicked; this test catches a press without a record set.
    if (!rs) {
        Dialogs::MsgBox(QStringLiteral("Keine Kategorie gewählt."), Msg::Information, basVelunda::MainCaption());
        return;
    }
    // Stays an invalid QVariant when there is no current recommendation; the dialog is opened with
    // it all the same.
    QVariant category;
    ResumeNext([&] {
        if (rs.RecordCount() > 0 && !rs.IsBOF() && !rs.IsEOF())
            category = rs.value(QStringLiteral("WeinKategeorieID"));
    }, "recommended category");
    MousePointer::Set(MousePointer::Hourglass);
    ResumeNext([&] { Dialogs::ShowModal(new frmWeinEmpfehlung(category), this); }, "recommended wines");
    MousePointer::Set(MousePointer::Default);
}
