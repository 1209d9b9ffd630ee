/*
 * Holds the fixed tables behind the media library's overview. A kind is only an index: MediaKinds
 * gives its name, MediaKindColumns its columns, and both must keep the same order. The tables are
 * built once, on first use, and handed out by reference.
 */
#include "overview/OverviewSettings.h"

#include <array>

namespace overview {
namespace {

using modules::Column;

// Each entry gives the heading, a width code known to WidthOfClass, and the field. Position
// decides the kind: index 0 is "CD", 1 "Video", 2 "DVD", 3 "Datenträger" and 4 "Bücher". A new
// kind needs a larger array size here and a name at the same place in MediaKinds.
const std::array<std::vector<Column>, 5>& KindColumns()
{
    static const std::array<std::vector<Column>, 5> kinds = {{
        {{"Titel", "XF", "Titel"}, {"Kategorie", "XF", "CDKategorien"},
         {"Aufbewahrungsort", "XF", "CDAVAufbewahrungsortCD"}},
        {{"Titel", "LF", "Titel"}, {"Filmname", "LF", "Titel2"},
         {"Hauptdarsteller", "MF", "VerlagInterpretDarsteller"}, {"Regie", "MF", "AutorKomponistHerstellerRegie"},
         {"Kategorie", "MF", "VideoKategorie1"}, {"Aufbewahrungsort", "MF", "CDAVAufbewahrungsortVIDEO"},
         {"Spieldauer", "KF", "Spieldauer1"}},
        {{"Titel", "LF", "Titel"}, {"Hauptdarsteller", "MF", "VerlagInterpretDarsteller"},
         {"Regie", "MF", "AutorKomponistHerstellerRegie"}, {"Kategorie", "MF", "MCKategorie"},
         {"Aufbewahrungsort", "MF", "CDAVAufbewahrungsortMC"}},
        {{"Titel", "LF", "Titel"}, {"Kategorie", "MF", "MediaKategorien"}, {"Typ", "MF", "MediaTypen"},
         {"Autor", "MF", "AutorKomponistHerstellerRegie"}, {"Aufbewahrungsort", "MF", "CDAVAufbewahrungsortMEDIA"}},
        {{"Titel", "LF", "Titel"}, {"Autor", "MF", "AutorKomponistHerstellerRegie"},
         {"Verlag", "MF", "VerlagInterpretDarsteller"}, {"ISBN", "MF", "ISBNNummer"},
         {"Kategorie", "MF", "BuchKategorien"}, {"Format", "MF", "BuchFormat"},
         {"Aufbewahrungsort", "MF", "CDAVAufbewahrungsortBUCH"}, {"Erschienen am", "DB", "Erscheinungsdatum"},
         {"Gekauft am", "DB", "Kaufdatum"}, {"Preis", "WB", "Preis"}, {"Gekauft bei", "MF", "GekauftBei"}},
    }};
    return kinds;
}

} // namespace

QStringList MediaKinds()
{
    return {QStringLiteral("CD"), QStringLiteral("Video"), QStringLiteral("DVD"), QStringLiteral("Datenträger"),
            QStringLiteral("Bücher")};
}

const std::vector<Column>& MediaKindColumns(int kind)
{
    // Static because the function returns a reference; a local vector would be gone when the
    // caller reads it.
    static const std::vector<Column> none;
    if (kind < 0 || kind >= int(KindColumns().size()))
        return none;
    return KindColumns()[kind];
}

} // namespace overview
