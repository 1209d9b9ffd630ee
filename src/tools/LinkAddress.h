#pragma once
// The addresses the link manager stores and opens: web pages (http, https)
// and mail addresses (mailto). An address typed without a scheme is a web
// page. Anything else (javascript:, file:, a path, another scheme) could run
// or reveal something on this computer and is refused.

#include <QString>

#include <optional>

namespace tools {

// The address to store or open, or nothing when it is refused. "" stays "".
std::optional<QString> LinkAddress(const QString& text);

// The message that answers a refused address.
QString LinkRefusedText();

} // namespace tools
