#include "app/frmMain.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/Twips.h"

namespace {
template <class T>
T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width)
{
    auto* l = named(new QLabel(caption, parent), name);
    l->setGeometry(twips(left), twips(top), twips(width), twips(255));
    l->hide();
    return l;
}

QComboBox* list(QWidget* parent, const QString& name, int left, int top)
{
    auto* c = named(new QComboBox(parent), name);
    c->setGeometry(twips(left), twips(top), twips(3000), twips(315));
    c->hide();
    return c;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width)
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setGeometry(twips(left), twips(top), twips(width), twips(375));
    b->hide();
    return b;
}
} // namespace

void frmMain::buildControls()
{
    client = named(new QWidget(this), QStringLiteral("client"));
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    client->installEventFilter(this);

    datPando = new DataControl(QStringLiteral("datPando"), this);
    datGeburtstag = new DataControl(QStringLiteral("datGeburtstag"), this);
    datJahrestage = new DataControl(QStringLiteral("datJahrestage"), this);
    datTasks = new DataControl(QStringLiteral("datTasks"), this);
    datDepot = new DataControl(QStringLiteral("datDepot"), this);
    datGebot = new DataControl(QStringLiteral("datGebot"), this);
    datEinkauf = new DataControl(QStringLiteral("datEinkauf"), this);
    datGeplanteTransaktionen = new DataControl(QStringLiteral("datGeplanteTransaktionen"), this);

    imgBack = named(new ImageBox(client), QStringLiteral("imgBack"));
    imgBack->installEventFilter(this);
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
    for (LineShape* hidden : {linSelectedTop, linSelectedLeft, linSelectedBottom, linZORUI_Bottomline, linHor})
        hidden->hide();

    grdUebersicht = named(new DBGrid(client), QStringLiteral("grdUebersicht"));
    grdUebersicht->setDataSource(datPando);
    grdUebersicht->setGeometry(twips(2700), twips(3900), twips(9300), twips(4000));
    grdUebersicht->hide();

    for (int i = 0; i <= 7; ++i) {
        auto* b = button(client, QStringLiteral("cmdButton_%1").arg(i), QString(), 2700, 3500, 1695);
        b->setProperty("Index", i);
        cmdButton.set(i, b);
    }
    cmdButton.onClicked([](int) {});

    static const char* const options[6] = {"Benutzerdaten", "Fremdprogramme", "Import Assistent",
                                           "Link Manager", "Tabellenverwaltung", "Währungseinstellungen"};
    for (int i = 0; i < 6; ++i) {
        auto* b = button(client, QStringLiteral("cmdOpt_%1").arg(i), QString::fromUtf8(options[i]),
                         3200, 1400 + i * 500, 2600);
        cmdOpt.set(i, b);
    }
    cmdOpt.onClicked([this](int index) { cmdOpt_Click(index); });

    buildFilterArea();

    fraVLToday = named(new QFrame(client), QStringLiteral("fraVLToday"));
    fraVLToday->setFrameShape(QFrame::StyledPanel);
    fraVLToday->setAutoFillBackground(true); // covers the filter area while the Today page is shown
    fraVLToday->hide();
}

void frmMain::buildFilterArea()
{
    imgModul = named(new ImageBox(client), QStringLiteral("imgModul"));
    imgModul->setGeometry(twips(2700), twips(720), twips(480), twips(480));
    imgModul->hide();
    lblFilterCaption = label(client, QStringLiteral("lblFilterCaption"), QStringLiteral("Filterfunktionen"),
                             3300, 780, 3000);
    QFont bold = lblFilterCaption->font();
    bold.setBold(true);
    lblFilterCaption->setFont(bold);
    lblFilterFeld = label(client, QStringLiteral("lblFilterFeld"), QStringLiteral("Selektionskriterium"),
                          3700, 1200, 3000);
    lblFilterWert = label(client, QStringLiteral("lblFilterWert"), QStringLiteral("Gesuchter Wert"),
                          6900, 1200, 3000);
    QLabel** rowLabels[3] = {&lblFilter1, &lblFilter2, &lblFilter3};
    QComboBox** fields[3] = {&cboFilter, &cboFilter2, &cboFilter3};
    QComboBox** values[3] = {&cboWerte, &cboWerte2, &cboWerte3};
    for (int row = 0; row < 3; ++row) {
        const int top = 1500 + row * 450;
        const QString suffix = row == 0 ? QString() : QString::number(row + 1);
        *rowLabels[row] = label(client, QStringLiteral("lblFilter%1").arg(row + 1),
                                QStringLiteral("Filter %1").arg(row + 1), 2700, top + 30, 900);
        *fields[row] = list(client, QStringLiteral("cboFilter") + suffix, 3700, top);
        *values[row] = list(client, QStringLiteral("cboWerte") + suffix, 6900, top);
    }
    chkShowAll = named(new QCheckBox(client), QStringLiteral("chkShowAll"));
    chkShowAll->setGeometry(twips(10200), twips(1530), twips(255), twips(255));
    chkShowAll->hide();
    lblShowAll = label(client, QStringLiteral("lblShowAll"), QStringLiteral("Alle zeigen"), 10500, 1530, 1400);
    cmdDelete = button(client, QStringLiteral("cmdDelete"), QStringLiteral("Löschen"), 10200, 1950, 1695);
    cmdExport = button(client, QStringLiteral("cmdExport"), QStringLiteral("Exportieren"), 10200, 2400, 1695);
    cmdLinkManager = button(client, QStringLiteral("cmdLinkManager"), QStringLiteral("Internet-Links"),
                            10200, 2850, 1695);
}

void frmMain::setFilterAreaVisible(bool visible)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             imgModul, lblFilterCaption, lblFilterFeld, lblFilterWert, lblShowAll, chkShowAll, lblFilter1,
             lblFilter2, lblFilter3, cboFilter, cboFilter2, cboFilter3, cboWerte, cboWerte2, cboWerte3, cmdDelete,
             cmdExport, cmdLinkManager, linSelectedTop, linSelectedLeft, linSelectedBottom, linZORUI_Bottomline})
        w->setVisible(visible);
}
