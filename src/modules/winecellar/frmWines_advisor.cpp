// frmWines: the serving advisor of page 2: a course, its dishes, the dish's
// recommended category, and the wines of that category in the cellar.
#include "modules/winecellar/frmWines.h"

#include "modules/winecellar/frmWeinEmpfehlung.h"

#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/records/basVelunda.h"

#include "platform/db/Database.h"
#include "platform/db/QueryDef.h"
#include "platform/db/Recordset.h"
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

// Places w in its frame at twips, as the page is designed.
template <class W>
W* at(QWidget* frame, W* w, int left, int top, int width, int height)
{
    w->setParent(frame);
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return w;
}

// Opens a saved parameter query with one value, as a record set of its own.
db::Recordset openWith(DataControl* on, const char* query, const char* parameter, const QVariant& value)
{
    const db::QueryDef def = on->Database().QueryDefs(QString::fromLatin1(query));
    def.setParameter(QString::fromLatin1(parameter), value);
    return def.OpenRecordset(db::dbOpenDynaset);
}

} // namespace

QWidget* frmWines::buildAdvicePage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Welchen Wein soll ich servieren ?")),
                        QStringLiteral("fraWelcherWein"));
    frame->setMinimumSize(twips(9000), twips(4300));
    outer->addWidget(frame, 1);
    at(frame, caption("Welcher Gang"), 480, 840, 1700, 300);
    const char* const courses[7] = {"Aperitif", "Vorspeisen", "Fisch", "Fleisch", "Vegetarisch", "Käse", "Desserts"};
    for (int i = 0; i < 7; ++i) {
        optWeinZuGang[i] = at(frame, named(new QRadioButton(QString::fromUtf8(courses[i])),
                                           QStringLiteral("optWeinZuGang_%1").arg(i)),
                              480, 1200 + 360 * i, 1700, 330);
        connect(optWeinZuGang[i], &QRadioButton::clicked, this, [this, i] { optWeinZuGang_Click(i); });
    }
    at(frame, caption("Welches Essen"), 2280, 840, 2175, 300);
    lstEssenZuGang = at(frame, named(new DBList, QStringLiteral("lstEssenZuGang")), 2280, 1200, 2175, 2205);
    lstEssenZuGang->setRowSource(datWelcherWein);
    lstEssenZuGang->setListField(QStringLiteral("Essen"));
    lstEssenZuGang->setBoundColumn(QStringLiteral("Essen"));
    connect(lstEssenZuGang, &DBList::Click, this, [this] { lstEssenZuGang_Click(); });

    // What the recommendation says is shown only: the boxes are not bound,
    // so nothing typed or cleared there could reach the database.
    at(frame, caption("Weinempfehlung"), 4680, 840, 4000, 300);
    txtVelundaVorschlag = at(frame, named(new QPlainTextEdit, QStringLiteral("txtVelundaVorschlag")), 4680, 1200,
                             4000, 1560);
    txtVelundaVorschlag->setReadOnly(true);
    txtVelundaVorschlag->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    at(frame, caption("Weinkategorie"), 4680, 2880, 4000, 300);
    txtWeinGangKategorie = at(frame, edit(QStringLiteral("txtWeinGangKategorie")), 4680, 3180, 2600, 330);
    txtWeinGangKategorie->setReadOnly(true);
    cmdWeinkellerBestandPruefen = at(frame, button(QStringLiteral("cmdWeinkellerBestandPruefen"),
                                                   "Weinkellerbestand &prüfen"),
                                     4680, 3680, 2600, 420);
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
    cmdWeinkellerBestandPruefen->setEnabled(false);
    ResumeNext([&] {
        datWelcherWein->setRecordset(openWith(m_datPando, "qryEssen_ZuGangIDParam", "SelectedParameterID", index + 1));
    }, "dishes of a course");
    QCoreApplication::processEvents();
    ResumeNext([&] { lstEssenZuGang->ReFill(); }, "dish list");
    lstEssenZuGang->setFocus(Qt::OtherFocusReason);
    MousePointer::Set(MousePointer::Default);
}

// The first recommendation of the dish: its text and category.
void frmWines::lstEssenZuGang_Click()
{
    const QString dish = lstEssenZuGang->Text();
    bool found = false;
    ResumeNext([&] {
        datVelundaVorschlag->setRecordset(
            openWith(m_datPando, "qryEssen_ZuGangWeinParam", "SelectedParameter", dish));
        const db::Recordset rs = datVelundaVorschlag->Recordset();
        found = rs.RecordCount() > 0;
        if (found) {
            txtVelundaVorschlag->setPlainText(rs.value(QStringLiteral("Erlaeuterung")).toString());
            txtWeinGangKategorie->setText(rs.value(QStringLiteral("Kategorie")).toString());
        }
    }, "recommendation of a dish");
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
    if (!rs) {
        Dialogs::MsgBox(QStringLiteral("Keine Kategorie gewählt."), Msg::Information, basVelunda::MainCaption());
        return;
    }
    QVariant category;
    ResumeNext([&] {
        if (rs.RecordCount() > 0 && !rs.IsBOF() && !rs.IsEOF())
            category = rs.value(QStringLiteral("WeinKategeorieID"));
    }, "recommended category");
    MousePointer::Set(MousePointer::Hourglass);
    ResumeNext([&] { Dialogs::ShowModal(new frmWeinEmpfehlung(category), this); }, "recommended wines");
    MousePointer::Set(MousePointer::Default);
}
