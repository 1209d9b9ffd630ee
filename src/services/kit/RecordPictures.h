#pragma once
// Pictures of records: adding dropped or chosen files to a record's picture
// links, printing a record's picture, and handing a picture to the picture
// editor.

#include <QString>
#include <QStringList>

class ModuleForm;
class QMimeData;

namespace basVelunda {

// The local files of a drop, in drop order; none for a drop of other data.
QStringList DroppedFiles(const QMimeData* data);

// Files dropped on a module form. bMultiple: the module keeps many pictures
// per record in the link query sQueryName (picture field, parent field and
// the parent key value given); otherwise the first file becomes the current
// record's sPictureField (PfadZumBild when empty). Asks first; only existing picture files are stored,
// a file the record has already is not stored twice, and the final message
// counts what was really stored and says what was left out.
void AddDroppedPictures(ModuleForm& form, const QStringList& files, bool bMultiple, const QString& sQueryName,
                        const QString& sPictureField, const QString& sParentField, const QString& sParentValue);

// Files chosen in the open dialog (full paths), added to the link query as
// above; then the form's record is stored and its controls re-read.
void AddChosenPictures(ModuleForm& form, const QStringList& files, const QString& sQueryName,
                       const QString& sPictureField, const QString& sParentField, const QString& sParentValue);

// Prints the picture file alone on the default printer, scaled to the page
// with its proportions kept. 1 when printed; 0 after an error, which is
// shown.
qint16 PrintPictureForm(const QString& picture);

// Opens the picture for editing: in the companion editor ZORIN.EXE of the
// program folder when the setting ImagingSettings/CallZORPictureEditor is
// on (result 0; nothing when the editor is missing), otherwise with the
// desktop's program for the file type (the shell's result, above 32:
// success). The picture goes to the editor as one argument, never through
// a command line. Only an existing picture file is opened. Nothing waits
// for the editor; nothing is reported.
qint32 OpenPictureEditor(const QString& sPictureFile);

// OpenPictureEditor for the user's command: a path it refuses (missing, a
// folder, no picture that opens here) or one the desktop cannot open is
// answered with a message saying why.
qint32 EditPictureFile(const QString& sPictureFile);

} // namespace basVelunda
