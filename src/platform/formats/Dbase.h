/*
 * Lists the shapelib functions used for dBase files and gives access to them through Dbase().
 */
#pragma once
// dBase tables (read and write).
#include "platform/formats/FormatLibrary.h"

#include <shapefil.h>

// Each name becomes a pointer in DbaseApi, in this order, so the loadable library must be built
// with the same list. SASetupDefaultHooks fills the hooks DBFCreateLL takes.
#define VELUNDA_DBASE(X)                                                                                      \
    X(DBFOpen) X(DBFCreateEx) X(DBFCreateLL) X(SASetupDefaultHooks) X(DBFClose) X(DBFGetFieldCount) X(DBFGetRecordCount) X(DBFGetFieldInfo)         \
    X(DBFIsRecordDeleted) X(DBFIsAttributeNULL) X(DBFReadStringAttribute) X(DBFReadTuple) X(DBFAddNativeFieldType)            \
    X(DBFWriteNULLAttribute) X(DBFWriteLogicalAttribute) X(DBFWriteDoubleAttribute)                           \
    X(DBFWriteAttributeDirectly) X(DBFWriteStringAttribute) X(DBFSetLastModifiedDate)

namespace formats {
VELUNDA_FORMAT_TABLE(DbaseApi, Dbase, VELUNDA_DBASE)
}
