/*
 * Builds the list of input fields that a media kind adds to its master-data page, each with
 * caption, control name, database column and row. The kinds share columns under different
 * captions: VerlagInterpretDarsteller is the leading actor of a video or DVD but the publisher of
 * a book. The control names are also the keys of FieldRules, which limits what can be typed.
 */
#include "modules/medialibrary/basCDVideo.h"

namespace basCDVideo {

QList<fieldpage::Field> KindFields(int kind, DataControl* carrierTypes, DataControl* bookFormats)
{
    using fieldpage::Kind;
    switch (kind) {
    // The two times are stored crosswise to what the column names suggest: the start goes to
    // Spieldauer2, the running time to Spieldauer1.
    case 1:
        return {
            {.caption = "Filmname", .name = "Text32", .field = "Titel2", .row = 2, .maxLength = 0},
            {.caption = "Hauptdarsteller", .name = "Text22", .field = "VerlagInterpretDarsteller", .row = 3,
             .maxLength = 0},
            {.caption = "Regie", .name = "Text23", .field = "AutorKomponistHerstellerRegie", .row = 4, .maxLength = 0},
            {.caption = "Start bei", .name = "txtVideoStartzeit", .field = "Spieldauer2", .row = 5,
             .maxLength = 0},
            {.caption = "Spieldauer ", .name = "txtVideoSpieldauer", .field = "Spieldauer1", .row = 6,
             .maxLength = 0},
        };
    case 2:
        return {
            {.caption = "Hauptdarsteller", .name = "Text9", .field = "VerlagInterpretDarsteller", .row = 2,
             .maxLength = 0},
            {.caption = "Regie", .name = "Text21", .field = "AutorKomponistHerstellerRegie", .row = 3, .maxLength = 0},
        };
    // Only this kind uses carrierTypes and only kind 4 uses bookFormats. The lookup stores the ID
    // column and shows the text.
    case 3:
        return {
            {.caption = "Typ", .name = "cboMEDIATyp", .kind = Kind::Lookup, .field = "MediaTypID", .row = 2,
             .lookup = {carrierTypes, "MediaTypen", "MediaTypenID"}},
            {.caption = "Autor", .name = "Text6", .field = "AutorKomponistHerstellerRegie", .row = 3, .maxLength = 0},
        };
    case 4:
        return {
            {.caption = "Verlag", .name = "Text4", .field = "VerlagInterpretDarsteller", .row = 2, .maxLength = 0},
            {.caption = "Autor", .name = "Text5", .field = "AutorKomponistHerstellerRegie", .row = 3, .maxLength = 0},
            {.caption = "ISBN-Nummer", .name = "Text20", .field = "ISBNNummer", .row = 4, .maxLength = 0},
            {.caption = "Format", .name = "cboFormatBuch", .kind = Kind::Lookup, .field = "FormatID", .row = 5,
             .lookup = {bookFormats, "BuchFormat", "BuchFormatID"}},
            {.caption = "Erschienen am", .name = "DTPicker1", .kind = Kind::Date, .field = "Erscheinungsdatum",
             .row = 6, .optionalDate = true},
            {.caption = "Gekauft am", .name = "DTPicker2", .kind = Kind::Date, .field = "Kaufdatum", .row = 7,
             .optionalDate = true},
            {.caption = "Preis", .name = "txtBuchPreis", .kind = Kind::Amount, .field = "Preis", .row = 8},
            {.caption = "Gekauft bei", .name = "Text28", .field = "GekauftBei", .row = 9, .maxLength = 0},
        };
    // Kind 0, the CD, ends here like any unknown number: it has no fields in this list.
    default:
        return {};
    }
}

} // namespace basCDVideo
