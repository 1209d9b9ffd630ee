#pragma once
// The file-format libraries of import, export and reports (workbooks,
// dBase, Paradox, the older engine's files, ODBC) are not linked into the
// program: they live behind the loadable library velunda_formats
// (src/loadable/formats), which is loaded on the first call. Each library
// has a table of the functions the program uses, e.g.
//     formats::Freexl().freexl_open(path, &handle)
// AppError 48 when the loadable library cannot be loaded.

#include "platform/LoadableLibrary.h"

#define VELUNDA_FORMAT_MEMBER(name) decltype(&::name) name;
#define VELUNDA_FORMAT_ADDRESS(name) &::name,

// struct Api with the functions LIST names, and Api's table from the
// loadable library (its function velunda_<accessor>).
#define VELUNDA_FORMAT_TABLE(Api, accessor, LIST)                                                              \
    struct Api {                                                                                               \
        LIST(VELUNDA_FORMAT_MEMBER)                                                                            \
    };                                                                                                         \
    inline const Api& accessor()                                                                               \
    {                                                                                                          \
        static const Api* const table =                                                                        \
            reinterpret_cast<const Api* (*)()>(loadable::Resolve("velunda_formats", "velunda_" #accessor))(); \
        return *table;                                                                                         \
    }
