#pragma once
// Reading back written zip files (.xlsx, .odt) with unzip.

#include <QByteArray>
#include <QString>

// The content of one member; a null QByteArray when unzip fails.
QByteArray ZipMember(const QString& zip, const QString& member);
