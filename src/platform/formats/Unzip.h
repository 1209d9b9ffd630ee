/*
 * Lists the minizip functions used and gives access to them through Unzip().
 */
#pragma once
// Zip archives (read): the parts of .xlsx workbooks.
#include "platform/formats/FormatLibrary.h"

#include <minizip/unzip.h>

// unzLocateFile chooses the part that the "current file" functions then work on.
#define VELUNDA_UNZIP(X)                                                                                      \
    X(unzOpen64) X(unzClose) X(unzLocateFile) X(unzGetCurrentFileInfo64) X(unzOpenCurrentFile)                \
    X(unzReadCurrentFile) X(unzCloseCurrentFile)

namespace formats {
VELUNDA_FORMAT_TABLE(UnzipApi, Unzip, VELUNDA_UNZIP)
}
