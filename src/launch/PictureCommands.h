#pragma once
// The picture and voice-comment commands of the module forms' "Multimedia"
// pages: a record's receipt or picture and its spoken comment are file paths
// in two fields of the record, never copies of the files.
//
// A form hands in what the commands work on: its data control, the two
// hidden boxes bound to the path fields, and the buttons that follow the
// paths. A command writes a path into its box, stores the record through the
// data control and shows it again, so the path reaches the database like a
// typed edit.

#include <QString>
#include <QStringList>

class DataControl;
class ModuleForm;
class OverviewSource;
class QLineEdit;
class QWidget;

namespace basVelunda {

struct RecordMedia {
    DataControl* data = nullptr;
    QLineEdit* picturePath = nullptr;   // bound to the record's picture field
    QLineEdit* wavePath = nullptr;      // bound to PfadZurWav
    QWidget* showPicture = nullptr;     // enabled while there is a picture path
    QWidget* editPicture = nullptr;
    QWidget* playSound = nullptr;       // enabled while there is a sound path
    OverviewSource* overview = nullptr; // main window: caption, status bar, viewer's owner
    // The field the picture commands read, when it is not the one
    // picturePath is bound to (a record with more than one picture; without
    // a box, PfadZumBild), and what is said when it is empty.
    const char* pictureField = nullptr;
    const char* noPictureText = nullptr;   // UTF-8; none: "Sie haben noch kein Bild bestimmt."
};

// The media controls of a module form's "Multimedia" page by their usual
// names: the hidden path boxes txtPfadZumBild and txtPfadZurWav and the
// buttons cmdZeigeBild, cmdDruckeBild and cmdKlangAbspielen.
RecordMedia MediaOfForm(QWidget& form, DataControl* data, OverviewSource* overview);

// The sound dialog's filter (pictures: the formats that really open here).
extern const QString SoundFileFilter;

// The enabling rule, read from the current record: a path of at least one
// character enables the buttons (a missing file does not matter).
void EnablePictureButtons(const RecordMedia& media);
void EnableSoundButtons(const RecordMedia& media);

// Chooses a picture file as the record's picture. A cancelled dialog keeps
// an existing picture unless the user confirms removing it.
void ChoosePictureFromDisk(const RecordMedia& media);
// Chooses a WAV file as the record's comment. A cancelled dialog keeps an
// existing comment unless the user confirms removing it.
void ChooseSoundFromDisk(const RecordMedia& media);
// Chooses a document (filter and title of the open dialog) as the record's
// file in box, which is bound to its path field; a cancelled dialog keeps an
// existing path unless the user confirms removing it.
void ChooseDocumentFromDisk(const RecordMedia& media, QLineEdit* box, const QString& filter, const QString& title);
// Shows the record's picture with its comment in the picture viewer.
void ShowRecordPicture(const RecordMedia& media);
// Opens the record's picture in the picture editor; nothing waits for it.
void EditRecordPicture(const RecordMedia& media);
// Plays the record's comment; returns at once.
void PlayRecordSound(const RecordMedia& media);
// Starts the sound recorder (ExternalApps/PathToSoundRecorder) without waiting.
void StartSoundRecorder();
// Starts the scanner program (ExternalApps/PathToScannerApp) when one is set.
void StartScanner();
// Files dropped on a form that keeps one picture per record: the shared
// drop (asks whether the first becomes the record's picture, in the media's
// picture field; stores only a file that opens as a picture, says what was
// done), then the picture buttons follow the record.
void OfferDroppedPicture(ModuleForm& form, const RecordMedia& media, const QStringList& files);

} // namespace basVelunda
