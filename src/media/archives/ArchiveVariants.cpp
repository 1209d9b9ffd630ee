#include "media/archives/ArchiveVariants.h"

#include "platform/vb/Vb.h"

namespace media::archives {

namespace {

const QString TripPictures = QStringLiteral("Dieser Reise wurden noch keine Bilder zugeordnet.");
const QString EntryPictures = QStringLiteral("Diesem Eintrag wurden noch keine Bilder zugeordnet.");
const QString EntryVideos = QStringLiteral("Diesem Eintrag wurden noch keine Videos zugeordnet.");
const QString VideoQuestion = QStringLiteral("Wollen Sie dieses Video aus dem Videoarchiv entfernen ? ");
const QString TripPictureQuestion = QStringLiteral("Wollen Sie dieses Bild aus dem Reisebildarchiv entfernen ? ");

HeaderBox field(const char* caption, const char* name, const char* source)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(name), QString::fromLatin1(source), 0};
}

HeaderBox handed(const char* caption, const char* name, int value)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(name), QString(), value};
}

QList<Variant> makeVariants()
{
    QList<Variant> v;

    Variant tripPictures;
    tripPictures.formName = QStringLiteral("frmReiseBildArchiv");
    tripPictures.parentForm = QStringLiteral("frmReise");
    tripPictures.caption = QStringLiteral("Reisearchiv");
    tripPictures.frameCaption = QStringLiteral("Bildarchiv zu dieser Reise");
    tripPictures.header = {field("Titel", "txtTitel", "Titel"), field("Reiseziel", "txtZiel", "Reiseziel")};
    tripPictures.parentKey = tripPictures.linkField = QStringLiteral("ReiseZielID");
    tripPictures.listQuery = QStringLiteral("qryReiseUndBilder_ThisReiseID");
    tripPictures.listParameter = QStringLiteral("SelectedParameterID");
    tripPictures.addQuery = QStringLiteral("qryReiseUndBilder");
    tripPictures.emptyNotice = TripPictures;
    tripPictures.removeQuestion = TripPictureQuestion;
    tripPictures.editCaption = QStringLiteral("Bild bearbeiten");
    tripPictures.browserTitleLabel = QStringLiteral("Titel");
    tripPictures.browserTitleField = QStringLiteral("Titel");
    tripPictures.browserSubLabel = QStringLiteral("Reiseziel");
    tripPictures.browserSubField = QStringLiteral("Reiseziel");
    tripPictures.browserCaption = QStringLiteral("Reisearchiv - Browser");
    v.append(tripPictures);

    Variant litPictures = tripPictures;
    litPictures.formName = QStringLiteral("frmLiteraturBildArchiv");
    litPictures.parentForm = QStringLiteral("frmLiteratur");
    litPictures.caption = QStringLiteral("Literatur - Bildarchiv");
    litPictures.frameCaption = QStringLiteral("Bildarchiv zu diesem Titel");
    litPictures.header = {field("Titel", "txtTitel", "Titel"), field("Autor", "txtAutor", "Autor")};
    litPictures.parentKey = litPictures.linkField = QStringLiteral("LitID");
    litPictures.listQuery = litPictures.addQuery = QStringLiteral("qryLiteraturUndBilder_ThisLitID");
    litPictures.emptyNotice = EntryPictures;
    litPictures.removeQuestion = QStringLiteral("Wollen Sie dieses Bild aus dem Literatur - Bildarchiv entfernen ? ");
    litPictures.browserSubLabel = QStringLiteral("Autor");
    litPictures.browserSubField = QStringLiteral("Autor");
    litPictures.browserCaption = QStringLiteral("Literaturarchiv - Browser");
    v.append(litPictures);

    Variant addressPictures = tripPictures;
    addressPictures.formName = QStringLiteral("frmAdressBildArchiv");
    addressPictures.parentForm = QStringLiteral("frmAddress");
    addressPictures.caption = QStringLiteral("Adress - Bildarchiv");
    addressPictures.frameCaption = QStringLiteral("Bildarchiv zu diesem Eintrag");
    addressPictures.header = {field("Name", "txtTitel", "Nachname"), field("Vorname", "txtZiel", "Vorname")};
    addressPictures.parentKey = addressPictures.linkField = QStringLiteral("AdressID");
    addressPictures.listQuery = addressPictures.addQuery = QStringLiteral("qryAdressUndBilder_ThisAdressID");
    addressPictures.emptyNotice = EntryPictures;
    addressPictures.removeQuestion = QStringLiteral("Wollen Sie dieses Bild aus dem Bildarchiv entfernen ? ");
    addressPictures.browserTitleLabel = QStringLiteral("Vorname");
    addressPictures.browserTitleField = QStringLiteral("Vorname");
    addressPictures.browserSubLabel = QStringLiteral("Nachname");
    addressPictures.browserSubField = QStringLiteral("Nachname");
    addressPictures.browserCaption = QStringLiteral("Adressen - Browser");
    v.append(addressPictures);

    // Generic pictures: header values %1 title, %2 date, %3 destination.
    Variant travelPictures = tripPictures;
    travelPictures.formName = QStringLiteral("frmTravelCostBildArchiv");
    travelPictures.bound = false;
    travelPictures.parentForm = QStringLiteral("frmTravelCost");
    travelPictures.caption = QStringLiteral("Reisekosten");
    travelPictures.header = {handed("Titel", "txtTitel", 1), handed("Reiseziel", "txtZiel", 3)};
    travelPictures.parentKey = QStringLiteral("ReiseID");
    travelPictures.linkField = QStringLiteral("ParentID");
    travelPictures.listQuery.clear();
    travelPictures.addQuery = QStringLiteral("qryTravelCostsBild_ForThisParentID");
    travelPictures.handOver = {QStringLiteral("txtMediaTitel"), QStringLiteral("txtMediaTitel"),
                               QStringLiteral("cboReiseziel"),
                               QStringLiteral("qryParentBildArchivTravelCost_ParentIDParam"),
                               QStringLiteral("qryParentBildArchivTravelCost_IDParam_Kill"), QString(), true};
    travelPictures.editCaption = QStringLiteral("Bild bearbeiten...");
    travelPictures.browserTitleField = QStringLiteral("%1");
    travelPictures.browserSubField = QStringLiteral("%3");
    travelPictures.browserCaption = QStringLiteral("Reisekosten - Browser");
    travelPictures.focusAddButton = true;
    v.append(travelPictures);

    Variant drivePictures = travelPictures;
    drivePictures.formName = QStringLiteral("frmDriveBookBildArchiv");
    drivePictures.parentForm = QStringLiteral("frmDriveBook");
    drivePictures.caption = QStringLiteral("Fahrtenbuch");
    drivePictures.header = {handed("Reiseziel", "txtZiel", 3), handed("Von", "txtTitel", 1),
                            handed("Bis", "txtLand", 2)};
    drivePictures.parentKey = QStringLiteral("FahrtID");
    drivePictures.addQuery = QStringLiteral("qryDriveBookBild_ForThisParentID");
    drivePictures.handOver = {QStringLiteral("txtMediaAbreiseDatum"), QStringLiteral("txtMediaAnkunftDatum"),
                              QStringLiteral("txtMediaZiel"),
                              QStringLiteral("qryParentBildArchivDriveBook_ParentIDParam"),
                              QStringLiteral("qryParentBildArchivDriveBook_IDParam_Kill"), QString(), true};
    drivePictures.editCaption = QStringLiteral("Bild bearbeiten");
    drivePictures.browserTitleLabel = QStringLiteral("Ziel");
    drivePictures.browserTitleField = QStringLiteral("%3");
    drivePictures.browserSubLabel = QStringLiteral("Von - Bis");
    drivePictures.browserSubField = QStringLiteral("%1 - %2");
    drivePictures.browserCaption = QStringLiteral("Fahrtenbuch - Browser");
    v.append(drivePictures);

    Variant tripVideos;
    tripVideos.formName = QStringLiteral("frmReiseVideoArchiv");
    tripVideos.kind = Kind::Video;
    tripVideos.parentForm = QStringLiteral("frmReise");
    tripVideos.caption = QStringLiteral("Videoarchiv");
    tripVideos.frameCaption = QStringLiteral("Videoarchiv zu dieser Reise");
    tripVideos.header = tripPictures.header;
    tripVideos.parentKey = tripVideos.linkField = QStringLiteral("ReiseZielID");
    tripVideos.listQuery = QStringLiteral("qryReiseUndVideo_ThisReiseID");
    tripVideos.listParameter = QStringLiteral("SelectedParameterID");
    tripVideos.addQuery = QStringLiteral("qryReiseUndVideo");
    tripVideos.emptyNotice = EntryVideos;
    tripVideos.removeQuestion = VideoQuestion;
    tripVideos.editCaption = QStringLiteral("Bild drucken");
    v.append(tripVideos);

    Variant litVideos = tripVideos;
    litVideos.formName = QStringLiteral("frmLiteratutVideoArchiv");
    litVideos.parentForm = QStringLiteral("frmLiteratur");
    litVideos.frameCaption = QStringLiteral("Videoarchiv zu diesem Titel");
    litVideos.header = litPictures.header;
    litVideos.parentKey = litVideos.linkField = QStringLiteral("LitID");
    litVideos.listQuery = QStringLiteral("qryLiteraturUndVideos_ThisLitID");
    litVideos.addQuery = QStringLiteral("qryLiteraturUndVideos");
    v.append(litVideos);

    Variant travelVideos = tripVideos;
    travelVideos.formName = QStringLiteral("frmTravelCostVideoArchiv");
    travelVideos.bound = false;
    travelVideos.parentForm = QStringLiteral("frmTravelCost");
    travelVideos.caption = QStringLiteral("Reisekosten");
    travelVideos.header = travelPictures.header;
    travelVideos.parentKey = QStringLiteral("ReiseID");
    travelVideos.linkField = QStringLiteral("ParentID");
    travelVideos.listQuery.clear();
    travelVideos.listParameter = QStringLiteral("SelectedParameter");
    travelVideos.addQuery.clear();
    travelVideos.handOver = {QStringLiteral("txtMediaTitel"), QStringLiteral("txtMediaTitel"),
                             QStringLiteral("cboReiseziel"),
                             QStringLiteral("qryParentVideoArchivTravelCost_ParentIDParam"),
                             QStringLiteral("qryParentVideoArchivTravelCost_IDParam_Kill"),
                             QStringLiteral("qryParentVideoArchivTravelCost"), false};
    v.append(travelVideos);

    Variant driveVideos = travelVideos;
    driveVideos.formName = QStringLiteral("frmDriveBookVideoArchiv");
    driveVideos.parentForm = QStringLiteral("frmDriveBook");
    driveVideos.caption = QStringLiteral("Fahrtenbuch");
    driveVideos.header = drivePictures.header;
    driveVideos.parentKey = QStringLiteral("FahrtID");
    driveVideos.handOver = {QStringLiteral("txtMediaAbreiseDatum"), QStringLiteral("txtMediaAnkunftDatum"),
                            QStringLiteral("txtMediaZiel"),
                            QStringLiteral("qryParentVideoArchivDriveBook_ParentIDParam"),
                            QStringLiteral("qryParentVideoArchivDriveBook_IDParam_Kill"),
                            QStringLiteral("qryParentVideoArchivDriveBook"), true};
    driveVideos.editCaption = QStringLiteral("Bild bearbeiten");
    v.append(driveVideos);
    return v;
}

} // namespace

const QList<Variant>& Variants()
{
    static const QList<Variant> variants = makeVariants();
    return variants;
}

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
    return vb::Format(QVariant(double(bytes) / 1024.0), QStringLiteral("###0.0")) + QStringLiteral(" Kb");
}

} // namespace media::archives
