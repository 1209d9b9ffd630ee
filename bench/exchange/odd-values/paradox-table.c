/*
 * Writes a table of 20 generated rows through pxlib to the path given as first argument, and
 * returns 1 as soon as creating the file or putting a row fails.
 */
#include <paradox.h>
#include <stdio.h>
#include <string.h>
/* A Paradox table of 20 rows: TITEL alpha 40, ANZAHL long, PREIS number, DATUM date, DEPOT logical. */
int main(int argc, char** argv)
{
    pxdoc_t* doc = PX_new();
    pxfield_t* f = doc->malloc(doc, sizeof(pxfield_t) * 5, "f");
    const char* names[] = {"TITEL", "ANZAHL", "PREIS", "DATUM", "DEPOT"};
    char types[] = {pxfAlpha, pxfLong, pxfNumber, pxfDate, pxfLogical};
    int lens[] = {40, 4, 8, 4, 1};
    for (int i = 0; i < 5; ++i) {
        f[i].px_fname = PX_strdup(doc, names[i]);
        f[i].px_ftype = types[i];
        f[i].px_flen = lens[i];
        f[i].px_fdc = 0;
    }
    if (PX_create_file(doc, f, 5, argv[1], pxfFileTypNonIndexDB) < 0)
        return 1;
    /* The sum of lens, 40 + 4 + 8 + 4 + 1, so the fields start at 0, 40, 44, 52 and 56. */
    char rec[57];
    for (int r = 0; r < 20; ++r) {
        memset(rec, 0, sizeof rec);
        char text[41];
        snprintf(text, sizeof text, "Mueller %d Strasse", r);
        PX_put_data_alpha(doc, rec, 40, text);
        PX_put_data_long(doc, rec + 40, 4, 10 + r);
        PX_put_data_double(doc, rec + 44, 8, 12.5 + r);
        /* A date is a four-byte day number, hence the long call; the last row gets 739000 + 19 *
           17 = 739323. */
        PX_put_data_long(doc, rec + 52, 4, 739000 + r * 17);
        PX_put_data_byte(doc, rec + 56, 1, r % 2);
        if (PX_put_record(doc, rec) < 0)
            return 1;
    }
    PX_close(doc);
    PX_delete(doc);
    return 0;
}
