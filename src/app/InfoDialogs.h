#pragma once
// Addresses and texts shown by the information dialogs.

#include <QString>

class FormLifecycle;

namespace InfoDialogs {

inline const QString SupportPage = QStringLiteral("https://www.velunda.de/support");
inline const QString SupportMail = QStringLiteral("support@velunda.de");
inline const QString ContactMail = QStringLiteral("kontakt@velunda.de");

// Places a dialog of the given size over the main window (by its size only,
// from the corner of the main window's screen).
void PlaceOverMain(FormLifecycle& dialog, int extra);

} // namespace InfoDialogs
