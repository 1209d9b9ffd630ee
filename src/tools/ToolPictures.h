#pragma once
// The small pictures of the table editor's tree, drawn at 13 x 13 pixels:
// an open folder, a closed folder and a sheet with lines.

#include <QIcon>

namespace tools {

QIcon OpenFolderPicture();
QIcon ClosedFolderPicture();
QIcon LeafPicture();

} // namespace tools
