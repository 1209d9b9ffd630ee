#pragma once
// What the overview needs beyond the module catalogue: the media library's
// kinds and their columns, and the parameter names of the queries it opens.

#include "services/kit/ModuleCatalogue.h"

#include <QStringList>

#include <vector>

namespace overview {

// The media library's kinds, in list order ("CD" .. "Bücher").
QStringList MediaKinds();
// Columns of media kind 0 .. 4; empty for any other index.
const std::vector<modules::Column>& MediaKindColumns(int kind);

// The parameters of the cash book's voucher-type query.
inline constexpr const char* VoucherTypeParameter = "SelectedParameterID";
inline constexpr const char* AccountParameter = "SelectedKontoID";
inline constexpr const char* MediaKindParameter = "SelectedCDAVTyp";
// The media library's query over every kind, read by the filter rows.
inline constexpr const char* MediaAllKindsQuery = "qryCDAV_PandoComplettiOneParameter";
inline constexpr const char* MediaKindField = "EintragTypNummer";

} // namespace overview
