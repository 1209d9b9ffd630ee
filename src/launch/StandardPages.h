#pragma once
// The pages every module form has in the same shape, built from small
// tables: the "Tabellen" page (the lookup-table editor on a chosen table)
// and the record's picture and voice panel of the "Multimedia" page.

#include "launch/PictureCommands.h"

#include "services/kit/FieldPage.h"

#include <QList>

#include <functional>

class FormLifecycle;
class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;
class SelectionPage;

namespace standardpages {

struct LookupTable {
    const char* caption = "";   // the option's text
    const char* key = "";       // the editor's key: "tblKonten Konto", "... DB" for the program's own tables
    // A table the editor does not keep: the button runs this instead of the
    // editor, and the form stays open.
    std::function<void()> instead = {};
};

// The "Tabellenverwaltung" frame on page: an option per table
// (optTabellenVerwaltung_i, the first chosen) and "Tabelle &verwalten..."
// (cmdTabellenEditor), which opens the editor on the chosen table and
// closes the module form after it.
void BuildTablesPage(QWidget* page, FormLifecycle& form, OverviewSource& overview, const QList<LookupTable>& tables);

// Which option is chosen when the page is built, and which table the
// button opens while none is chosen; -1: none.
struct TablesChoice {
    int atStart = 0;
    int whenNone = -1;
    int columns = 1;   // the options fill the columns top to bottom, then left to right
};
void BuildTablesPage(QWidget* page, FormLifecycle& form, OverviewSource& overview, const QList<LookupTable>& tables,
                     TablesChoice choice);
// A new page with the "Tabellenverwaltung" frame, as a form adds it to its tabs.
QWidget* TablesPage(FormLifecycle& form, OverviewSource& overview, const QList<LookupTable>& tables,
                    TablesChoice choice = {});

// A click on button opens the link manager on the links of linkModule.
void OpensLinks(QPushButton* button, OverviewSource& overview, qint16 linkModule);
// A new button named name that opens the link manager on the links of
// linkModule; caption UTF-8.
QPushButton* LinksButton(OverviewSource& overview, qint16 linkModule, const char* name = "cmdLinkMananger",
                         const char* caption = "Internet Links");
// "Internet Links" (cmdLinkMananger) across the foot of the list page's
// choices: opens the link manager on the links of linkModule.
QPushButton* AddLinksButton(SelectionPage* list, OverviewSource& overview, qint16 linkModule);

// The texts of the picture frame; the defaults are a record's picture. A
// null frame: the panel has the voice comment only.
struct PictureTexts {
    const char* frame = "Bild";
    const char* show = "&Bild zeigen ...";
    const char* edit = "B&ild bearbeiten ...";
    const char* fromDisk = "Bild von &Festplatte einlesen ...";
    const char* scan = "Bild mit &Scanner einscannen ...";
    // "Mein Kommentar": the sound file's button before the recorder's
    // (place and focus order), as some forms have it.
    bool soundFileBeforeRecorder = false;
    // The voice comment's frame: its title and object name ("" for none).
    const char* voiceTitle = "Mein Kommentar";
    const char* voiceName = "";
    // The hidden txtPfadZumBild; a panel without pictures may go without it.
    bool picturePath = true;
    // The buttons follow the shown record by themselves; false: the form's
    // reposition handler calls EnableSoundButtons / EnablePictureButtons.
    bool followRecord = true;
    // A path box of the form's own (bound to the field the record keeps its
    // picture in) instead of the hidden txtPfadZumBild on PfadZumBild.
    QLineEdit* pictureBox = nullptr;
};

// The record's picture and voice panel in one call: the picture frame (texts
// .frame; none: the voice comment only) and the voice comment below it, as a
// column added to into with stretch 1; a null into leaves the frames to the
// form. The hidden path boxes are made on page and bound to PfadZumBild and
// PfadZurWav of data. BuildMediaPanel and BuildVoicePanel are this panel with
// their defaults.
struct MediaPanel {
    QGroupBox* pictures = nullptr;   // null without a picture frame
    QGroupBox* voice = nullptr;
    basVelunda::RecordMedia media;
};
MediaPanel BuildRecordMediaPanel(QWidget* page, QBoxLayout* into, DataControl* data, OverviewSource* overview,
                                 const PictureTexts& texts = {});

// The picture frame and "Mein Kommentar" below it, added to into; the two
// hidden path boxes (txtPfadZumBild, txtPfadZurWav) are made on page and
// bound to PfadZumBild and PfadZurWav of data. The buttons (cmdZeigeBild,
// cmdDruckeBild, cmdBildvonPlatte, cmdBildVomScanner, cmdKlangAbspielen,
// cmdKlangAufnehmen, cmdKlangVonPlatte) run the record's media commands and
// follow the shown record's paths. Returns what the commands work on.
basVelunda::RecordMedia BuildMediaPanel(QWidget* page, QBoxLayout* into, DataControl* data, OverviewSource* overview,
                                        const PictureTexts& texts = {});

// The "Multimedia" page of a record with a picture: a frame (title, name)
// holding the shown record's fields, read-only and unlimited (captions at
// the left), and the media panel below them; a stretch under the frame.
struct MediaPage {
    QWidget* page = nullptr;
    basVelunda::RecordMedia media;
};
MediaPage BuildShownRecordMediaPage(DataControl* data, OverviewSource* overview, const char* title, const char* name,
                                    QList<fieldpage::Field> fields, const PictureTexts& texts);

// The voice comment of a record without a picture: a frame named fraSounds
// with cmdKlangAbspielen (off until the form's reposition handler calls
// EnableSoundButtons on the panel's media), cmdKlangVonPlatte and
// cmdKlangAufnehmen (the file button second unless recordingSecond), each
// running the record's voice command; the hidden txtPfadZurWav is made on
// pathParent and bound to PfadZurWav of data.
struct VoicePanel {
    QGroupBox* frame = nullptr;
    basVelunda::RecordMedia media;
};
VoicePanel BuildVoicePanel(QWidget* pathParent, DataControl* data, OverviewSource* overview,
                           const char* title = "Mein Kommentar", bool recordingSecond = false);

} // namespace standardpages
