#pragma once
// A record's web address as the module forms open it: whether its field
// holds an address at all, and the question when it does not.

#include <QVariant>

namespace webaddress {

// Null, empty, or only the scheme "http://" (any case, blanks around it).
bool WebAddressMissing(const QVariant& address);

// "Sie haben noch keine Internet-Homepage eingetragen. …" with Yes and No,
// No the default: true when the user wants the browser all the same.
bool OpenWithoutAddress();

} // namespace webaddress
