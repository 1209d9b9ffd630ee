/*
 * Holds the settings that let one archive window serve nine combinations of parent module and
 * medium, and formats the size shown for a video. The rows are constants, built once at program
 * start from the shared texts and header rows above them. Callers walk them through Variants or
 * fetch one by window name with FindVariant; both give access to the same table and not to a copy.
 * VideoSizeText stands apart and uses none of this.
 */
#include "media/archives/ArchiveVariants.h"

#include "platform/vb/Vb.h"

namespace media::archives {

namespace {

// Texts several archives share.
const char* const TripPictures = "Dieser Reise wurden noch keine Bilder zugeordnet.";
// Used by the literature and address pictures; the trip, travel expenses and drive book pictures
// take TripPictures instead.
const char* const EntryPictures = "Diesem Eintrag wurden noch keine Bilder zugeordnet.";
// All four video rows share this notice and the question below, those about trips included, so a
// change of wording here shows in each of them.
const char* const EntryVideos = "Diesem Eintrag wurden noch keine Videos zugeordnet.";
const char* const VideoQuestion = "Wollen Sie dieses Video aus dem Videoarchiv entfernen ? ";
// Shared by the picture rows of trips, travel expenses and the drive book. The literature and
// address rows spell out their own question.
const char* const TripPictureQuestion = "Wollen Sie dieses Bild aus dem Reisebildarchiv entfernen ? ";

// The header rows: the trip's and the literature's from the record, the
// travel expenses' and the drive book's as handed over.
const QList<HeaderBox> TripHeader{{"Titel", "txtTitel", "Titel"}, {"Reiseziel", "txtZiel", "Reiseziel"}};
// The third text is the field of the parent's current record, which a bound archive needs to fill
// the box.
const QList<HeaderBox> LiteratureHeader{{"Titel", "txtTitel", "Titel"}, {"Autor", "txtAutor", "Autor"}};
// There are no fields here, so they stay empty: the generic archives get their texts from the
// opener. The order of the boxes matters, because the browser patterns in the picture row refer to
// them by number: %1 is the title and %2 the destination.
const QList<HeaderBox> TravelHeader{{"Titel", "txtTitel"}, {"Reiseziel", "txtZiel"}};
// The box names do not match the captions: txtTitel holds the start and txtLand the end of the
// drive. The destination stands first, so that %1 gives the browser title and "%2 - %3" the start
// and end. Reordering the boxes would mean changing those patterns too.
const QList<HeaderBox> DriveHeader{{"Reiseziel", "txtZiel"}, {"Von", "txtTitel"}, {"Bis", "txtLand"}};

// Designated initializers must follow the order of the members in Variant, and a member left out
// keeps its default: a row without .kind is a picture archive, one without .bound is bound, and
// the width is 8295 unless set, as the address row does with 8280. Rows with .bound = false also
// name a killQuery, since their entries are deleted by ID. The header rows are copied in, so they
// must be defined above this table in the same file. Code that runs during the static
// initialization of another file could find the table still empty.
const QList<Variant> Table{
    {.formName = "frmReiseBildArchiv", .parentForm = "frmReise", .caption = "Reisearchiv",
     .frameCaption = "Bildarchiv zu dieser Reise", .header = TripHeader, .parentKey = "ReiseZielID",
     .linkField = "ReiseZielID", .listQuery = "qryReiseUndBilder_ThisReiseID", .listParameter = "SelectedParameterID",
     .addQuery = "qryReiseUndBilder", .emptyNotice = TripPictures, .removeQuestion = TripPictureQuestion,
     .editCaption = "Bild bearbeiten", .browserTitleLabel = "Titel", .browserTitle = "Titel",
     .browserSubLabel = "Reiseziel", .browserSubTitle = "Reiseziel", .browserCaption = "Reisearchiv - Browser"},
    {.formName = "frmLiteraturBildArchiv", .parentForm = "frmLiteratur", .caption = "Literatur - Bildarchiv",
     .frameCaption = "Bildarchiv zu diesem Titel", .header = LiteratureHeader, .parentKey = "LitID",
     .linkField = "LitID", .listQuery = "qryLiteraturUndBilder_ThisLitID", .listParameter = "SelectedParameterID",
     .addQuery = "qryLiteraturUndBilder_ThisLitID", .emptyNotice = EntryPictures,
     .removeQuestion = "Wollen Sie dieses Bild aus dem Literatur - Bildarchiv entfernen ? ",
     .editCaption = "Bild bearbeiten", .browserTitleLabel = "Titel", .browserTitle = "Titel",
     .browserSubLabel = "Autor", .browserSubTitle = "Autor", .browserCaption = "Literaturarchiv - Browser",
     .commandTop = 675, .tallTitle = true},
    {.formName = "frmAdressBildArchiv", .parentForm = "frmAddress", .caption = "Adress - Bildarchiv",
     .frameCaption = "Bildarchiv zu diesem Eintrag",
     .header = {{"Name", "txtTitel", "Nachname"}, {"Vorname", "txtZiel", "Vorname"}}, .parentKey = "AdressID",
     .linkField = "AdressID", .listQuery = "qryAdressUndBilder_ThisAdressID", .listParameter = "SelectedParameterID",
     .addQuery = "qryAdressUndBilder_ThisAdressID", .emptyNotice = EntryPictures,
     .removeQuestion = "Wollen Sie dieses Bild aus dem Bildarchiv entfernen ? ", .editCaption = "Bild bearbeiten",
     .browserTitleLabel = "Vorname", .browserTitle = "Vorname", .browserSubLabel = "Nachname",
     .browserSubTitle = "Nachname", .browserCaption = "Adressen - Browser", .width = 8280},
    {.formName = "frmTravelCostBildArchiv", .bound = false, .parentForm = "frmTravelCost", .caption = "Reisekosten",
     .frameCaption = "Bildarchiv zu dieser Reise", .header = TravelHeader, .parentKey = "ReiseID",
     .linkField = "ParentID", .listQuery = "qryParentBildArchivTravelCost_ParentIDParam",
     .listParameter = "SelectedParameterID", .addQuery = "qryTravelCostsBild_ForThisParentID",
     .killQuery = "qryParentBildArchivTravelCost_IDParam_Kill", .emptyNotice = TripPictures,
     .removeQuestion = TripPictureQuestion, .editCaption = "Bild bearbeiten...", .browserTitleLabel = "Titel",
     .browserTitle = "%1", .browserSubLabel = "Reiseziel", .browserSubTitle = "%2",
     .browserCaption = "Reisekosten - Browser", .focusAddButton = true},
    {.formName = "frmDriveBookBildArchiv", .bound = false, .parentForm = "frmDriveBook", .caption = "Fahrtenbuch",
     .frameCaption = "Bildarchiv zu dieser Reise", .header = DriveHeader, .parentKey = "FahrtID",
     .linkField = "ParentID", .listQuery = "qryParentBildArchivDriveBook_ParentIDParam",
     .listParameter = "SelectedParameterID", .addQuery = "qryDriveBookBild_ForThisParentID",
     .killQuery = "qryParentBildArchivDriveBook_IDParam_Kill", .emptyNotice = TripPictures,
     .removeQuestion = TripPictureQuestion, .editCaption = "Bild bearbeiten", .browserTitleLabel = "Ziel",
     .browserTitle = "%1", .browserSubLabel = "Von - Bis", .browserSubTitle = "%2 - %3",
     .browserCaption = "Fahrtenbuch - Browser", .focusAddButton = true},
    {.formName = "frmReiseVideoArchiv", .kind = Kind::Video, .parentForm = "frmReise", .caption = "Videoarchiv",
     .frameCaption = "Videoarchiv zu dieser Reise", .header = TripHeader, .parentKey = "ReiseZielID",
     .linkField = "ReiseZielID", .listQuery = "qryReiseUndVideo_ThisReiseID", .listParameter = "SelectedParameterID",
     .addQuery = "qryReiseUndVideo", .emptyNotice = EntryVideos, .removeQuestion = VideoQuestion,
     .editCaption = "Bild drucken"},
    {.formName = "frmLiteratutVideoArchiv", .kind = Kind::Video, .parentForm = "frmLiteratur",
     .caption = "Videoarchiv", .frameCaption = "Videoarchiv zu diesem Titel", .header = LiteratureHeader,
     .parentKey = "LitID", .linkField = "LitID", .listQuery = "qryLiteraturUndVideos_ThisLitID",
     .listParameter = "SelectedParameterID", .addQuery = "qryLiteraturUndVideos", .emptyNotice = EntryVideos,
     .removeQuestion = VideoQuestion, .editCaption = "Bild drucken", .greyHeader = false},
    {.formName = "frmTravelCostVideoArchiv", .kind = Kind::Video, .bound = false, .parentForm = "frmTravelCost",
     .caption = "Reisekosten", .frameCaption = "Videoarchiv zu dieser Reise", .header = TravelHeader,
     .parentKey = "ReiseID", .linkField = "ParentID", .listQuery = "qryParentVideoArchivTravelCost_ParentIDParam",
     .listParameter = "SelectedParameter", .addQuery = "qryParentVideoArchivTravelCost",
     .killQuery = "qryParentVideoArchivTravelCost_IDParam_Kill", .emptyNotice = EntryVideos,
     .removeQuestion = VideoQuestion, .editCaption = "Bild drucken"},
    {.formName = "frmDriveBookVideoArchiv", .kind = Kind::Video, .bound = false, .parentForm = "frmDriveBook",
     .caption = "Fahrtenbuch", .frameCaption = "Videoarchiv zu dieser Reise", .header = DriveHeader,
     .parentKey = "FahrtID", .linkField = "ParentID", .listQuery = "qryParentVideoArchivDriveBook_ParentIDParam",
     .listParameter = "SelectedParameter", .addQuery = "qryParentVideoArchivDriveBook",
     .killQuery = "qryParentVideoArchivDriveBook_IDParam_Kill", .emptyNotice = EntryVideos,
     .removeQuestion = VideoQuestion, .editCaption = "Bild bearbeiten"},
};

} // namespace

const QList<Variant>& Variants()
{
    return Table;
}

// Searches from the top and returns the first row whose name matches exactly, upper and lower case
// included, so callers must use the spelling of the table. The pointer leads into the constant
// table; it stays valid while the program runs and must not be deleted.
const Variant* FindVariant(const QString& formName)
{
    for (const Variant& v : Variants()) {
        if (v.formName == formName)
            return &v;
    }
    return nullptr;
}

QString VideoSizeText(qint64 bytes)
{
    // The division is done in double to keep the fraction: 1536 bytes give 1.5 and so "1,5 Kb",
    // where whole numbers would give 1. The zeros in the format keep a digit on both sides of the
    // comma, so an empty file reads "0,0 Kb".
    return vb::Format(QVariant(double(bytes) / 1024.0), QStringLiteral("###0.0")) + QStringLiteral(" Kb");
}

} // namespace media::archives
