#pragma once
// What an opener hands the window it opens by name (services/kit/FormRegistry.h):
// one plain struct per kind of request, so that the window reads only what
// its opener gave it. The windows take one `FormRequest`, whichever kind they
// read (the tools' here, the picture viewer's and the thumbnail browser's in
// services/kit/MediaRequests.h); a dialog offered by name takes a
// `DialogRequest`.

#include "services/kit/MediaRequests.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <variant>

namespace basVelunda {

// A cost receipt of the travel expenses or the drive book, to be booked in
// the cash book; the texts as the receipt holds them, the keys -1 for none.
struct ReceiptRequest {
    QString to;        // recipient
    QString subject;   // purpose of the expense
    QString amount;
    QString date;
    QString notes;
    qint32 expenseTypeID = -1;
    qint32 accountID = -1;
};

// No request: a dialog that needs nothing from its opener.
using DialogRequest = std::variant<std::monostate, ReceiptRequest>;

// The table editor on one list, by its key ("tblKonten Konto"); empty:
// none chosen.
struct TableEditorRequest {
    QString key;
};

// The link manager on the links of one area (a module's link area number);
// -1: all areas.
struct LinkManagerRequest {
    qint16 area = -1;
};

// No request: a window that needs nothing but its overview.
using FormRequest = std::variant<std::monostate, TableEditorRequest, LinkManagerRequest,
                                 mediarequests::ViewerRequest, mediarequests::BrowserRequest>;

// The request of that kind the window was opened on; an empty one of that
// kind when its opener handed none (or another kind).
template <class Request>
Request RequestAs(const FormRequest& request)
{
    const auto* handed = std::get_if<Request>(&request);
    return handed ? *handed : Request{};
}

// Called by the dialog once it has done what it was opened for (the
// receipt booked); a dialog closed without that never calls it.
using DialogDone = std::function<void()>;

} // namespace basVelunda
