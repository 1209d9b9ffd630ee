/*
 * Builds the dialog at the first call and hands out that same object afterwards.
 */
#include "services/dialogs/CommonDialog.h"

#include "platform/ui/FileDialog.h"

namespace basVelunda {

FileDialog& dlgCMD1()
{
    static FileDialog dialog;
    return dialog;
}

} // namespace basVelunda
