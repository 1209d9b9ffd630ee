// frmWines: page 6, the wine's bottle or label picture, its map and its
// voice comment; the paths are kept, never the files.
#include "modules/winecellar/frmWines.h"

#include "launch/PictureCommands.h"
#include "launch/StandardPages.h"

#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"

#include "platform/ui/DataControl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formcontrols;
using fieldpage::Kind;

// The map panel is built before the bottle frame although it stands to its right: buildBottleFrame
// takes the voice path over from m_map, which has to be filled by then.
QWidget* frmWines::buildMediaPage()
{
    auto* page = new QWidget;
    QVBoxLayout* outer = pageColumn(page);
    auto* multi = named(new QGroupBox(QStringLiteral("Ausgewählter Wein")), QStringLiteral("fraMulti"));
    outer->addWidget(multi, 1);
    auto* column = new QVBoxLayout(multi);
    auto* names = new QGridLayout;
    column->addLayout(names);
    // Both fields are bound to the wine's data control and follow the shown wine, but are
    // read-only: the names are edited elsewhere, and here they only tell whose pictures these are.
    const fieldpage::Controls shown = fieldpage::build(names, m_datPando, {
        {.caption = "Wein", .name = "txtMultimediaTitel", .field = "WeinBez1", .maxLength = 0, .readOnly = true},
        {.caption = "Anbaugebiet", .name = "Text8", .field = "Anbaugebiet", .column = 1, .maxLength = 0,
         .readOnly = true},
    });
    for (QWidget* w : shown.inOrder())
        w->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192);"));
    names->setColumnStretch(1, 1);
    names->setColumnStretch(3, 1);

    // followRecord is off because datPando_Reposition sets the map and voice buttons itself
    // whenever another wine is shown. The panel's two frames are put into the layouts further
    // down.
    const standardpages::MediaPanel map = standardpages::BuildRecordMediaPanel(
        page, nullptr, m_datPando, overview(),
        {.frame = "Grafik", .show = "Landkarte zeigen", .edit = "Karte bearbeiten...",
         .fromDisk = "Landkarte von Festplatte....", .scan = "Landkarte vom Scanner einscannen...",
         .voiceName = "fraSound", .followRecord = false});
    // The bottle frame uses the names cmdZeigeBild, cmdDruckeBild, cmdBildvonPlatte and
    // cmdBildVomScanner for its own buttons. The map's buttons are renamed so that a search by
    // object name on this page finds one button for each name.
    map.pictures->setObjectName(QStringLiteral("fraLandkarte"));
    const char* const renamed[4][2] = {{"cmdZeigeBild", "cmdLandkarteZeigen"},
                                       {"cmdDruckeBild", "cmdLandkarteDrucken"},
                                       {"cmdBildvonPlatte", "cmdLandkarteVonPlatte"},
                                       {"cmdBildVomScanner", "Command5"}};
    for (const auto& names2 : renamed)
        if (auto* b = map.pictures->findChild<QPushButton*>(QString::fromLatin1(names2[0])))
            b->setObjectName(QString::fromLatin1(names2[1]));
    m_map = map.media;

    auto* pictures = new QHBoxLayout;
    column->addLayout(pictures);
    pictures->addWidget(buildBottleFrame(page), 1);
    pictures->addWidget(map.pictures, 1);
    column->addWidget(map.voice);
    column->addStretch();
    return page;
}

// "Diese Weinflasche": the bottle or the label, by the option chosen.
QGroupBox* frmWines::buildBottleFrame(QWidget* page)
{
    auto* frame = named(new QGroupBox(QStringLiteral("Diese Weinflasche")), QStringLiteral("fraBild"));
    auto* f = new QVBoxLayout(frame);
    const char* const kinds[2] = {"Bild von der Flasche", "Bild vom Etikett"};
    for (int i = 0; i < 2; ++i) {
        optFlascheOderEtikett[i] = named(new QRadioButton(QString::fromUtf8(kinds[i])),
                                         QStringLiteral("optFlascheOderEtikett_%1").arg(i));
        f->addWidget(optFlascheOderEtikett[i]);
        // clicked is sent for the user's choice but not for setChecked, so the preselection below
        // does not run the handler; it is called directly once m_bottle is filled.
        connect(optFlascheOderEtikett[i], &QRadioButton::clicked, this, [this] { optFlascheOderEtikett_Click(); });
    }
    optFlascheOderEtikett[0]->setChecked(true);
    QPushButton* show = button(QStringLiteral("cmdZeigeBild"), "&Bild zeigen ...");
    QPushButton* edit = button(QStringLiteral("cmdDruckeBild"), "Bild &bearbeiten ...");
    QPushButton* fromDisk = button(QStringLiteral("cmdBildvonPlatte"), "Etikett / Flasche von &Festplatte einlesen ...");
    QPushButton* scan = button(QStringLiteral("cmdBildVomScanner"), "Etikett / Flasche vom &Scanner einscannen ...");
    for (QPushButton* b : {show, edit, fromDisk, scan})
        f->addWidget(b);
    show->setEnabled(false);
    edit->setEnabled(false);

    // The local button named edit hides the helper of the same name, hence the full qualification.
    // The two boxes are never laid out or shown; they only carry the paths of the current wine.
    txtPfadZumBildFlasche = formcontrols::edit(QStringLiteral("txtPfadZumBildFlasche"), page);
    txtPfadZumBildEtikett = formcontrols::edit(QStringLiteral("txtPfadZumBildEtikett"), page);
    txtPfadZumBildFlasche->hide();
    txtPfadZumBildEtikett->hide();
    // Both paths are bound all the time, whichever option is chosen, so switching between bottle
    // and label needs no new read of the wine.
    m_datPando->bind({{txtPfadZumBildFlasche, "PfadZumBildFlasche"}, {txtPfadZumBildEtikett, "PfadZumBildEtikett"}});
    m_bottle.data = m_datPando;
    // The wine has one voice comment, so the bottle's media share the path box of the map's.
    m_bottle.wavePath = m_map.wavePath;
    m_bottle.showPicture = show;
    m_bottle.editPicture = edit;
    m_bottle.overview = overview();
    // Sets the remaining parts of m_bottle for the preselected bottle. It has to come after the
    // path boxes and the two buttons are in place, because it picks one of the boxes and then sets
    // the buttons.
    optFlascheOderEtikett_Click();

    // The handlers use the member and not a copy, so they work with whichever of bottle or label
    // is chosen at the moment of the click.
    connect(show, &QPushButton::clicked, this, [this] { basVelunda::ShowRecordPicture(m_bottle); });
    connect(edit, &QPushButton::clicked, this, [this] { basVelunda::EditRecordPicture(m_bottle); });
    connect(fromDisk, &QPushButton::clicked, this, [this] { basVelunda::ChoosePictureFromDisk(m_bottle); });
    connect(scan, &QPushButton::clicked, this, [] { basVelunda::StartScanner(); });
    return frame;
}

// The picture commands work on the bottle or the label from now on.
void frmWines::optFlascheOderEtikett_Click()
{
    const bool bottle = optFlascheOderEtikett[0]->isChecked();
    // Path box, field name and notice have to change together: with the label chosen all three
    // speak of the label, otherwise a picture could be looked up in one field and stored in the
    // other.
    m_bottle.picturePath = bottle ? txtPfadZumBildFlasche : txtPfadZumBildEtikett;
    m_bottle.pictureField = bottle ? "PfadZumBildFlasche" : "PfadZumBildEtikett";
    m_bottle.noPictureText = bottle ? "Sie haben noch kein Flaschen - Bild bestimmt."
                                    : "Sie haben noch kein Etiketten - Bild bestimmt.";
    // A wine may have a picture of its bottle and none of its label, so the buttons are set anew
    // for the path now chosen.
    basVelunda::EnablePictureButtons(m_bottle);
}
