/*
 * Decides whether a record's web address field is filled in, and asks whether to open the browser
 * without one.
 */
#include "services/kit/WebAddress.h"

#include "services/records/basVelunda.h"

#include "platform/ui/Dialogs.h"

namespace webaddress {

bool WebAddressMissing(const QVariant& address)
{
    if (!address.isValid() || address.isNull())
        return true;
    const QString text = address.toString().trimmed();
    return text.isEmpty() || text.compare(QLatin1String("http://"), Qt::CaseInsensitive) == 0;
}

bool OpenWithoutAddress()
{
    // Any answer other than Yes gives false.
    return Dialogs::MsgBox(QStringLiteral("Sie haben noch keine Internet-Homepage eingetragen. \r"
                                          "Wollen Sie den Internet-Browser trotzdem aufrufen ?"),
                           Msg::YesNo | Msg::Question | Msg::DefaultButton2, basVelunda::MainCaption())
           == Msg::Yes;
}

} // namespace webaddress
