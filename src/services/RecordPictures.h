#pragma once
// Pictures of records: adding dropped or chosen files to a record's picture
// links, and handing a picture to the picture editor.

#include <QString>

namespace basVelunda {

// Opens the picture for editing: in the companion editor of the program
// folder when the main window's "Internes Grafikprogramm verwenden" is
// checked (0 when that editor is missing), otherwise with the desktop's
// program for the file type. Returns the shell's result (above 32:
// success). Nothing waits for the editor; nothing is reported.
qint32 OpenPictureEditor(const QString& sPictureFile);

} // namespace basVelunda
