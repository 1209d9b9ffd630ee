#pragma once
// What the picture viewer, the thumbnail browser and a record's archive are
// opened with. The opener fills a request and hands it to the window; the
// window reads nothing else of its opener. The windows live in the media
// library; module forms and the launch layer open the viewer and the browser
// by name with their request (launch/FormOpeners.h), the archives as record
// windows (services/kit/FormRegistry.h).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace mediarequests {

// The picture viewer: one picture file and its voice comment (either may
// be empty). The viewer hands nothing back.
struct ViewerRequest {
    QString picture;
    QString wave;
};

// One picture of the browser's list; the two titles replace the header
// texts when the picture is clicked (an empty one leaves its box alone).
struct BrowserFile {
    QString picture;
    QString wave;
    QString title;
    QString subTitle;

    friend bool operator==(const BrowserFile&, const BrowserFile&) = default;
};

// The thumbnail browser: its caption (also the big title), the two header
// boxes with their labels, and the pictures: the rows of the saved query
// `query` with SelectedParameterID = `parentId`, or, without a query, `files`.
struct BrowserRequest {
    QString caption;
    QString titleLabel;
    QString title;
    QString subLabel;
    QString subTitle;
    QString query;
    QString parentId;
    QList<BrowserFile> files;
};

// A record's picture or video archive: the key of the record its entries
// belong to and the texts of its header boxes, in the window's order.
struct ArchiveRequest {
    QVariant parentId;
    QStringList header;
};

} // namespace mediarequests
