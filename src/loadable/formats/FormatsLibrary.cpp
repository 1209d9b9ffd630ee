// The file-format libraries behind platform/formats: one table of functions
// for each, handed out by velunda_<name>().

#include "platform/formats/Dbase.h"
#include "platform/formats/Freexl.h"
#include "platform/formats/Mdb.h"
#include "platform/formats/Odbc.h"
#include "platform/formats/Paradox.h"
#include "platform/formats/Unzip.h"
#include "platform/formats/Xlsx.h"

#include <QtGlobal>

// Defines one exported accessor. LIST is a macro that is handed VELUNDA_FORMAT_ADDRESS, and its
// expansion initialises the table in order, so a list has to match the members of its Api in order
// and type. The table is a function-local static: repeated calls return the same pointer, and
// callers must not delete it.
#define VELUNDA_FORMAT_EXPORT(Api, accessor, LIST)                                                            \
    extern "C" Q_DECL_EXPORT const formats::Api* velunda_##accessor()                                         \
    {                                                                                                         \
        static const formats::Api table{LIST(VELUNDA_FORMAT_ADDRESS)};                                        \
        return &table;                                                                                        \
    }

// Expands to velunda_Freexl(), which returns the FreexlApi table; extern "C" keeps that name
// unmangled for a lookup by name.
VELUNDA_FORMAT_EXPORT(FreexlApi, Freexl, VELUNDA_FREEXL)
VELUNDA_FORMAT_EXPORT(MdbApi, Mdb, VELUNDA_MDB)
VELUNDA_FORMAT_EXPORT(UnzipApi, Unzip, VELUNDA_UNZIP)
VELUNDA_FORMAT_EXPORT(ParadoxApi, Paradox, VELUNDA_PARADOX)
VELUNDA_FORMAT_EXPORT(DbaseApi, Dbase, VELUNDA_DBASE)
VELUNDA_FORMAT_EXPORT(OdbcApi, Odbc, VELUNDA_ODBC)
VELUNDA_FORMAT_EXPORT(XlsxApi, Xlsx, VELUNDA_XLSX)
