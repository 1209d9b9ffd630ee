/*
 * Creates the controls of the client area and shows or hides the filter area as a whole. Plain
 * widgets are made directly, while the grid, the buttons and the filter rows are described as
 * table rows that placed::build turns into controls. A row with an into entry fills the matching
 * member; the numbered buttons are fetched afterwards by name and index and stored in their
 * control arrays. Creation order sets the stacking order, so the background image comes first and
 * the Today frame last. Much of the area starts hidden, the filter rows among it, and
 * setFilterAreaVisible later switches the filter controls together.
 */
#include "app/frmMain.h"

#include "app/MainLayout.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/Twips.h"

#include "services/kit/PlacedControls.h"

namespace {
// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
template <class T>
T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}
} // namespace

void frmMain::buildControls()
{
    client = named(new QWidget(this), QStringLiteral("client"));
    client->setAutoFillBackground(true);
    // The main window owns client from here on and deletes it, together with the controls created
    // in it.
    setCentralWidget(client);
    // Lets frmMain::eventFilter see clicks on the bare area; imgBack gets the same filter below
    // because it covers part of the background with a widget of its own.
    client->installEventFilter(this);

    datPando = new DataControl(QStringLiteral("datPando"), this);
    datGeburtstag = new DataControl(QStringLiteral("datGeburtstag"), this);
    datJahrestage = new DataControl(QStringLiteral("datJahrestage"), this);
    datTasks = new DataControl(QStringLiteral("datTasks"), this);
    datDepot = new DataControl(QStringLiteral("datDepot"), this);
    datGebot = new DataControl(QStringLiteral("datGebot"), this);
    datEinkauf = new DataControl(QStringLiteral("datEinkauf"), this);
    datGeplanteTransaktionen = new DataControl(QStringLiteral("datGeplanteTransaktionen"), this);

    // The first child of client, so controls created later lie above it. Creating it after them
    // would put it in front of them.
    imgBack = named(new ImageBox(client), QStringLiteral("imgBack"));
    imgBack->installEventFilter(this);
    // The loop runs over the addresses of the members, so that the new images are stored in the
    // fields and not in copies of the pointers.
    for (ImageBox** hidden : {&imgEmpty, &imgLOGO, &imgSelected}) {
        *hidden = new ImageBox(client);
        (*hidden)->hide();
    }
    imgEmpty->setObjectName(QStringLiteral("imgEmpty"));
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgSelected->setObjectName(QStringLiteral("imgSelected"));

    linVert = new LineShape(QStringLiteral("linVert"), client);
    linZORUI_Topline = new LineShape(QStringLiteral("linZORUI_Topline"), client);
    linZORUI_Bottomline = new LineShape(QStringLiteral("linZORUI_Bottomline"), client);
    linSelectedTop = new LineShape(QStringLiteral("linSelectedTop"), client);
    linSelectedLeft = new LineShape(QStringLiteral("linSelectedLeft"), client);
    linSelectedBottom = new LineShape(QStringLiteral("linSelectedBottom"), client);
    linHor = new LineShape(QStringLiteral("linHor"), client);
    // linVert and linZORUI_Topline are left out and stay visible from the start.
    for (LineShape* hidden : {linSelectedTop, linSelectedLeft, linSelectedBottom, linZORUI_Bottomline, linHor})
        hidden->hide();

    using placed::Kind;
    // The into entry names the member that receives the control. grdUebersicht is therefore null
    // until placed::build has run, and setDataSource has to come after it.
    QList<placed::Control> rows = {
        {.kind = Kind::Grid, .name = "grdUebersicht", .into = grdUebersicht, .left = 2700, .top = 3900, .width = 9300,
         .height = 4000, .hidden = true},
    };
    // The eight tab buttons start hidden at one and the same place; the table gives them no
    // positions of their own. The index becomes part of the object name, as in cmdButton_3.
    for (int i = 0; i <= 7; ++i)
        rows.append({.kind = Kind::Button, .name = "cmdButton", .left = 2700, .top = 3500, .width = MainLayout::TabButtonWidth,
                     .hidden = true, .index = i});
    // The position in this list is the index cmdOpt_Click receives.
    static const char* const options[6] = {"Benutzerdaten", "Fremdprogramme", "Import Assistent",
                                           "Link Manager", "Tabellenverwaltung", "Währungseinstellungen"};
    // The option buttons stand 500 apart: the first has its top at 1400, the last at 1400 + 5 *
    // 500 = 3900.
    for (int i = 0; i < 6; ++i)
        rows.append({.kind = Kind::Button, .name = "cmdOpt", .text = options[i], .left = 3200, .top = 1400 + i * 500,
                     .width = 2600, .hidden = true, .index = i});
    const fieldpage::Controls c = placed::build(client, rows);
    grdUebersicht->setDataSource(datPando);
    for (int i = 0; i <= 7; ++i) {
        // Fetched by the name built from the table's name and index. A changed name in the table
        // must be changed here as well.
        auto* b = c.get<QPushButton>(QStringLiteral("cmdButton_%1").arg(i));
        b->setProperty("Index", i);
        cmdButton.set(i, b);
    }
    cmdButton.onClicked([](int) {});
    for (int i = 0; i < 6; ++i)
        cmdOpt.set(i, c.get<QPushButton>(QStringLiteral("cmdOpt_%1").arg(i)));
    cmdOpt.onClicked([this](int index) { cmdOpt_Click(index); });

    // Comes before the Today frame is created, so that the frame lies above the filter controls
    // and can cover them.
    buildFilterArea();

    fraVLToday = named(new QFrame(client), QStringLiteral("fraVLToday"));
    fraVLToday->setFrameShape(QFrame::StyledPanel);
    fraVLToday->setAutoFillBackground(true); // covers the filter area while the Today page is shown
    fraVLToday->hide();
}

void frmMain::buildFilterArea()
{
    using placed::Kind;
    // Makes the list rows plain QComboBox objects, the type of the members they are stored in.
    const auto combo = placed::plain<QComboBox>;
    // The filter rows are 450 apart, with lists at 1500, 1950 and 2400 and each label 30 lower
    // than its lists. The column at 10200 uses the same heights for its check box and buttons and
    // adds the link button at 2850, on the line of the module filters.
    placed::build(client, {
        {.kind = Kind::Image, .name = "imgModul", .into = imgModul, .left = 2700, .top = 720, .width = 480,
         .height = 480, .hidden = true},
        {.kind = Kind::Label, .name = "lblFilterCaption", .into = lblFilterCaption, .text = "Filterfunktionen",
         .left = 3300, .top = 780, .width = 3000, .bold = true, .hidden = true},
        {.kind = Kind::Label, .name = "lblFilterFeld", .into = lblFilterFeld, .text = "Selektionskriterium",
         .left = 3700, .top = 1200, .width = 3000, .hidden = true},
        {.kind = Kind::Label, .name = "lblFilterWert", .into = lblFilterWert, .text = "Gesuchter Wert", .left = 6900,
         .top = 1200, .width = 3000, .hidden = true},
        {.kind = Kind::Label, .name = "lblFilter1", .into = lblFilter1, .text = "Filter 1", .left = 2700, .top = 1530,
         .width = 900, .hidden = true},
        {.kind = Kind::List, .name = "cboFilter", .into = cboFilter, .left = 3700, .top = 1500, .width = 3000,
         .hidden = true, .make = combo},
        {.kind = Kind::List, .name = "cboWerte", .into = cboWerte, .left = 6900, .top = 1500, .width = 3000,
         .hidden = true, .make = combo},
        {.kind = Kind::Label, .name = "lblFilter2", .into = lblFilter2, .text = "Filter 2", .left = 2700, .top = 1980,
         .width = 900, .hidden = true},
        {.kind = Kind::List, .name = "cboFilter2", .into = cboFilter2, .left = 3700, .top = 1950, .width = 3000,
         .hidden = true, .make = combo},
        {.kind = Kind::List, .name = "cboWerte2", .into = cboWerte2, .left = 6900, .top = 1950, .width = 3000,
         .hidden = true, .make = combo},
        {.kind = Kind::Label, .name = "lblFilter3", .into = lblFilter3, .text = "Filter 3", .left = 2700, .top = 2430,
         .width = 900, .hidden = true},
        {.kind = Kind::List, .name = "cboFilter3", .into = cboFilter3, .left = 3700, .top = 2400, .width = 3000,
         .hidden = true, .make = combo},
        {.kind = Kind::List, .name = "cboWerte3", .into = cboWerte3, .left = 6900, .top = 2400, .width = 3000,
         .hidden = true, .make = combo},
        {.kind = Kind::Check, .name = "chkShowAll", .into = chkShowAll, .left = 10200, .top = 1530, .width = 255,
         .height = 255, .hidden = true},
        {.kind = Kind::Label, .name = "lblShowAll", .into = lblShowAll, .text = "Alle zeigen", .left = 10500,
         .top = 1530, .width = 1400, .hidden = true},
        {.kind = Kind::Button, .name = "cmdDelete", .into = cmdDelete, .text = "Löschen", .left = 10200, .top = 1950,
         .width = 1695, .hidden = true},
        {.kind = Kind::Button, .name = "cmdExport", .into = cmdExport, .text = "Exportieren", .left = 10200,
         .top = 2400, .width = 1695, .hidden = true},
        {.kind = Kind::Button, .name = "cmdLinkManager", .into = cmdLinkManager, .text = "Internet-Links",
         .left = 10200, .top = 2850, .width = 1695, .hidden = true},
    });
}

// Switches the fixed filter controls and the selection lines in one go. The grid, the tab buttons,
// the module filter boxes, cmdSpezial and the media list are not included, so a caller has to
// handle them separately.
void frmMain::setFilterAreaVisible(bool visible)
{
    // The list type is written out because the entries are pointers to different widget classes,
    // from which no common type could be deduced. A control added to the filter area has to be
    // added here too, or it keeps its old visibility.
    for (QWidget* w : std::initializer_list<QWidget*>{
             imgModul, lblFilterCaption, lblFilterFeld, lblFilterWert, lblShowAll, chkShowAll, lblFilter1,
             lblFilter2, lblFilter3, cboFilter, cboFilter2, cboFilter3, cboWerte, cboWerte2, cboWerte3, cmdDelete,
             cmdExport, cmdLinkManager, linSelectedTop, linSelectedLeft, linSelectedBottom, linZORUI_Bottomline})
        w->setVisible(visible);
}
