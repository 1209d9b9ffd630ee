/*
 * Builds the pages and panels that module forms share: the choice of lookup tables, the links
 * button, and the picture and voice-comment controls. The media builders all lead to
 * BuildRecordMediaPanel, which makes the path boxes, binds them to the data control, fills a
 * RecordMedia and connects the buttons to the commands in basVelunda. Click handlers keep copies
 * of that RecordMedia, so it must be complete before they are connected. Forms and overviews are
 * captured by reference or pointer and have to outlive the controls.
 */
#include "launch/StandardPages.h"

#include "launch/FormOpeners.h"

#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/kit/SelectionPage.h"
#include "services/settings/basConstants.h"

#include "platform/ui/DataControl.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <optional>

using namespace formcontrols;

namespace standardpages {

void BuildTablesPage(QWidget* page, FormLifecycle& form, OverviewSource& overview, const QList<LookupTable>& tables)
{
    BuildTablesPage(page, form, overview, tables, TablesChoice{});
}

void BuildTablesPage(QWidget* page, FormLifecycle& form, OverviewSource& overview, const QList<LookupTable>& tables,
                     TablesChoice choice)
{
    auto* outer = new QVBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Tabellenverwaltung")), QStringLiteral("fraTabellen"));
    auto* f = new QVBoxLayout(frame);
    auto* grid = new QGridLayout;
    f->addLayout(grid);
    // At least one column, since the count is a divisor in the next line.
    const int columns = qMax(1, choice.columns);
    // Rounds up so that the columns suffice: 7 tables in 2 columns give (7 + 2 - 1) / 2 = 4 rows,
    // with options 0 to 3 in the first column and 4 to 6 in the second. An empty list gives 0,
    // which is harmless because the loop dividing by it does not run.
    const int perColumn = (int(tables.size()) + columns - 1) / columns;
    QList<QRadioButton*> options;
    for (int i = 0; i < tables.size(); ++i) {
        auto* option = named(new QRadioButton(QString::fromUtf8(tables[i].caption)),
                             QStringLiteral("optTabellenVerwaltung_%1").arg(i));
        options.append(option);
        grid->addWidget(option, i % perColumn, i / perColumn);
    }
    // An index outside the list, such as a negative one, leaves every option unchecked; a click
    // then falls back on whenNone.
    if (choice.atStart >= 0 && choice.atStart < options.size())
        options[choice.atStart]->setChecked(true);
    QPushButton* open = button(QStringLiteral("cmdTabellenEditor"), "Tabelle &verwalten...");
    f->addWidget(open);
    outer->addWidget(frame);
    outer->addStretch();
    // The options, tables and choice are copied because the arguments are gone by the time of the
    // click. The position in options is also the position in tables, so both lists must keep the
    // same order.
    QObject::connect(open, &QPushButton::clicked, page, [&form, &overview, options, tables, choice] {
        int chosen = choice.whenNone;
        for (int i = 0; i < options.size(); ++i) {
            if (options[i]->isChecked()) {
                chosen = i;
                break;
            }
        }
        // A whenNone outside the list makes the button do nothing until an option is chosen.
        if (chosen < 0 || chosen >= tables.size())
            return;
        // An entry with its own action replaces the table editor, and the module form is then not
        // closed from here.
        if (tables[chosen].instead) {
            tables[chosen].instead();
            return;
        }
        basVelunda::EditLookupTableThenClose(form, overview, QString::fromUtf8(tables[chosen].key));
    });
}

QWidget* TablesPage(FormLifecycle& form, OverviewSource& overview, const QList<LookupTable>& tables,
                    TablesChoice choice)
{
    // The page has no parent yet; the caller owns it until it is placed in a form.
    auto* page = new QWidget;
    BuildTablesPage(page, form, overview, tables, choice);
    return page;
}

void OpensLinks(QPushButton* button, OverviewSource& overview, qint16 linkModule)
{
    // The button is also the context, so the connection ends with it. The overview is held by
    // reference until then.
    QObject::connect(button, &QPushButton::clicked, button, [&overview, linkModule] {
        basVelunda::ResumeNext([&] { basVelunda::OpenLinkManager(overview, {linkModule}); });
    });
}

QPushButton* LinksButton(OverviewSource& overview, qint16 linkModule, const char* name, const char* caption)
{
    QPushButton* links = button(QString::fromLatin1(name), caption);
    OpensLinks(links, overview, linkModule);
    return links;
}

QPushButton* AddLinksButton(SelectionPage* list, OverviewSource& overview, qint16 linkModule)
{
    QPushButton* links = LinksButton(overview, linkModule);
    // The row is the grid's row count at this moment, which puts the button below what is already
    // there, across four columns. Call this after the list's other choices have been added.
    list->choices()->addWidget(links, list->choices()->rowCount(), 0, 1, 4);
    return links;
}

MediaPage BuildShownRecordMediaPage(DataControl* data, OverviewSource* overview, const char* title, const char* name,
                                    QList<fieldpage::Field> fields, const PictureTexts& texts)
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* inner = new QVBoxLayout(titledFrame(outer, title, name));
    auto* names = new QGridLayout;
    inner->addLayout(names);
    // The list was passed by value, so these overrides do not reach the caller's fields. The page
    // only shows the record, so whatever the caller set for readOnly is replaced.
    for (fieldpage::Field& field : fields) {
        field.maxLength = 0;
        field.readOnly = true;
    }
    fieldpage::build(names, data, fields);
    names->setColumnStretch(1, 1);
    const MediaPage shown{page, BuildMediaPanel(page, inner, data, overview, texts)};
    outer->addStretch();
    return shown;
}

namespace {

// The three buttons of a voice comment, placed in the frame: play first,
// then recording and the sound file in the order asked.
struct VoiceButtons {
    QPushButton* play;
    QPushButton* record;
    QPushButton* soundFile;
};

VoiceButtons AddVoiceButtons(QGroupBox* frame, bool recordingSecond)
{
    auto* k = new QVBoxLayout(frame);
    const VoiceButtons b{button(QStringLiteral("cmdKlangAbspielen"), "Spracheingabe abs&pielen ..."),
                         button(QStringLiteral("cmdKlangAufnehmen"), "Spracheingabe auf&nehmen ..."),
                         button(QStringLiteral("cmdKlangVonPlatte"), "Spra&cheingabe von Datei übernehmen...")};
    k->addWidget(b.play);
    // True gives play, record, file; false gives play, file, record.
    k->addWidget(recordingSecond ? b.record : b.soundFile);
    k->addWidget(recordingSecond ? b.soundFile : b.record);
    // Keeps the Tab key in the visible order when the sound file button stands above the recorder.
    if (!recordingSecond)
        QWidget::setTabOrder(b.soundFile, b.record);
    // Off until EnableSoundButtons finds a sound path in the current record.
    b.play->setEnabled(false);
    return b;
}

void ConnectVoiceButtons(const VoiceButtons& b, const basVelunda::RecordMedia& media, QObject* context)
{
    // The handlers hold their own copy of media and go away with context. The recorder needs no
    // record, so it gets none.
    QObject::connect(b.play, &QPushButton::clicked, context, [media] { basVelunda::PlayRecordSound(media); });
    QObject::connect(b.record, &QPushButton::clicked, context, [] { basVelunda::StartSoundRecorder(); });
    QObject::connect(b.soundFile, &QPushButton::clicked, context, [media] { basVelunda::ChooseSoundFromDisk(media); });
}

// The picture frame: its four buttons run the record's picture commands;
// showing and editing stay off until a record with a picture is shown.
struct Pictures {
    QGroupBox* frame;
    std::array<QPushButton*, 4> buttons;   // show, edit, from disk, scan
};

Pictures buildPictures(const PictureTexts& texts)
{
    // The positions matter: connectPictures and BuildRecordMediaPanel pick the buttons by index,
    // so a new order here must be followed in both.
    Pictures made{new QGroupBox(QString::fromUtf8(texts.frame)),
                  {button(QStringLiteral("cmdZeigeBild"), texts.show), button(QStringLiteral("cmdDruckeBild"), texts.edit),
                   button(QStringLiteral("cmdBildvonPlatte"), texts.fromDisk),
                   button(QStringLiteral("cmdBildVomScanner"), texts.scan)}};
    auto* p = new QVBoxLayout(made.frame);
    for (QPushButton* b : made.buttons)
        p->addWidget(b);
    made.buttons[0]->setEnabled(false);
    made.buttons[1]->setEnabled(false);
    return made;
}

void connectPictures(QWidget* page, const Pictures& pictures, const basVelunda::RecordMedia& media)
{
    // Ties each command to the page's lifetime, so no handler runs after the page is destroyed.
    auto on = [page](QPushButton* b, auto command) { QObject::connect(b, &QPushButton::clicked, page, command); };
    on(pictures.buttons[0], [media] { basVelunda::ShowRecordPicture(media); });
    on(pictures.buttons[1], [media] { basVelunda::EditRecordPicture(media); });
    on(pictures.buttons[2], [media] { basVelunda::ChoosePictureFromDisk(media); });
    on(pictures.buttons[3], [] { basVelunda::StartScanner(); });
}

} // namespace

// The picture path has three cases: the form's own box, a hidden box made here, or none at all.
// The sound path always gets a hidden box. The returned panel carries the frames and the finished
// media, so a caller can place the frames or run the commands itself.
MediaPanel BuildRecordMediaPanel(QWidget* page, QBoxLayout* into, DataControl* data, OverviewSource* overview,
                                 const PictureTexts& texts)
{
    MediaPanel panel;
    basVelunda::RecordMedia& media = panel.media;
    media.data = data;
    media.overview = overview;
    if (texts.pictureBox) {
        media.picturePath = texts.pictureBox;   // the form's own box, bound by the form
    } else if (texts.picturePath) {
        media.picturePath = edit(QStringLiteral("txtPfadZumBild"), page);
        media.picturePath->hide();
    }
    media.wavePath = edit(QStringLiteral("txtPfadZurWav"), page);
    media.wavePath->hide();
    // Only a box made here is bound to PfadZumBild. The form's own box keeps the field the form
    // gave it, and the picture commands look that field up through the box.
    if (media.picturePath && !texts.pictureBox)
        data->bind({{media.picturePath, "PfadZumBild"}, {media.wavePath, "PfadZurWav"}});
    else
        data->bind(media.wavePath, QStringLiteral("PfadZurWav"));

    // Without a frame title there are no picture buttons; showPicture and editPicture then stay
    // null, which the enabling functions accept.
    std::optional<Pictures> pictures;
    if (texts.frame) {
        pictures = buildPictures(texts);
        panel.pictures = pictures->frame;
        media.showPicture = pictures->buttons[0];
        media.editPicture = pictures->buttons[1];
    }
    panel.voice = named(new QGroupBox(QString::fromUtf8(texts.voiceTitle)), QString::fromLatin1(texts.voiceName));
    const VoiceButtons voice = AddVoiceButtons(panel.voice, !texts.soundFileBeforeRecorder);
    // Must be set before the connections below, because each handler copies media. A copy taken
    // earlier would lack the play button, and choosing a sound file could not enable it.
    media.playSound = voice.play;
    ConnectVoiceButtons(voice, media, panel.voice);
    // The picture commands take the whole media, the sound button included.
    if (pictures)
        connectPictures(page, *pictures, media);
    // Without a layout the frames stay without a parent, and the caller has to place them.
    if (into) {
        auto* column = new QVBoxLayout;
        if (panel.pictures)
            column->addWidget(panel.pictures);
        column->addWidget(panel.voice);
        column->addStretch();
        into->addLayout(column, 1);
    }
    // Sets the buttons anew each time the data control moves to another record. With followRecord
    // off, the caller has to call the enabling functions itself.
    if (texts.followRecord) {
        QObject::connect(data, &DataControl::Reposition, page, [media] {
            basVelunda::EnablePictureButtons(media);
            basVelunda::EnableSoundButtons(media);
        });
    }
    return panel;
}

// Hands back only the media, so the frames are reachable through the layout alone; pass one in.
basVelunda::RecordMedia BuildMediaPanel(QWidget* page, QBoxLayout* into, DataControl* data, OverviewSource* overview,
                                        const PictureTexts& texts)
{
    return BuildRecordMediaPanel(page, into, data, overview, texts).media;
}

// Uses the media panel without its picture half: no frame, no picture box, only PfadZurWav bound.
// The hidden box belongs to pathParent, which must live as long as the voice frame whose buttons
// use it. The caller places the returned frame and, as followRecord is off, keeps the play button
// up to date. The flag is turned round on the way in, because the panel asks whether the file
// button comes before the recorder.
VoicePanel BuildVoicePanel(QWidget* pathParent, DataControl* data, OverviewSource* overview, const char* title,
                           bool recordingSecond)
{
    const MediaPanel panel = BuildRecordMediaPanel(pathParent, nullptr, data, overview,
                                                   {.frame = nullptr,
                                                    .soundFileBeforeRecorder = !recordingSecond,
                                                    .voiceTitle = title,
                                                    .voiceName = "fraSounds",
                                                    .picturePath = false,
                                                    .followRecord = false});
    return {panel.voice, panel.media};
}

} // namespace standardpages
