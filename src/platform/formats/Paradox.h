/*
 * Lists the pxlib functions used and gives access to them through Paradox().
 */
#pragma once
// Paradox tables (read and write).
#include "platform/formats/FormatLibrary.h"

// pxlib's header lacks C linkage of its own.
extern "C" {
#include <paradox.h>
}

// PX_get_record fills a buffer of PX_get_recordsize bytes, from which the PX_get_data functions
// take single fields. The order of names is the layout of ParadoxApi, shared with the loadable
// library.
#define VELUNDA_PARADOX(X)                                                                                    \
    X(PX_new3) X(PX_delete) X(PX_open_file) X(PX_close) X(PX_set_blob_file) X(PX_get_recordsize)              \
    X(PX_get_num_records) X(PX_get_num_fields) X(PX_get_fields) X(PX_get_record) X(PX_get_data_alpha)         \
    X(PX_get_data_bytes) X(PX_get_data_double) X(PX_get_data_long) X(PX_get_data_short) X(PX_get_data_byte)   \
    X(PX_get_data_bcd) X(PX_get_data_blob) X(PX_strdup) X(PX_create_fp) X(PX_set_tablename)                   \
    X(PX_put_record) X(PX_put_data_alpha) X(PX_put_data_double) X(PX_put_data_long)

namespace formats {
VELUNDA_FORMAT_TABLE(ParadoxApi, Paradox, VELUNDA_PARADOX)
}
