#pragma once
// The ODBC driver manager: the data sources set up on the machine.
#include "platform/formats/FormatLibrary.h"

#include <sql.h>
#include <sqlext.h>

#define VELUNDA_ODBC(X) X(SQLAllocHandle) X(SQLSetEnvAttr) X(SQLDataSources) X(SQLFreeHandle)

namespace formats {
VELUNDA_FORMAT_TABLE(OdbcApi, Odbc, VELUNDA_ODBC)
}
