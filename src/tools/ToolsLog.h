#pragma once
// Logging category of the table editor and the link manager.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTools) // velunda.tools
