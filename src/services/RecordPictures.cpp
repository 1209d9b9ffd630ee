#include "services/RecordPictures.h"

#include "services/SoundShell.h"

namespace basVelunda {

qint32 OpenPictureEditor(const QString& sPictureFile)
{
    // The desktop's program for the file type; the companion editor comes
    // with the picture commands.
    return ShellOpen(sPictureFile);
}

} // namespace basVelunda
