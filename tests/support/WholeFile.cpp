#include "WholeFile.h"

#include <QSaveFile>

bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    // Not committed, the temporary file goes with the object.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
