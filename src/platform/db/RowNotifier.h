#pragma once
// Change signals of one recordset handle for views over it (grid models).
// Rows are numbered as AbsolutePosition numbers them: 0-based among the rows
// not deleted. Changes made through any clone reach every handle sharing the
// rows; reset() follows a Requery of this handle (its rows were replaced).

#include <QObject>

namespace db {

class RowNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void rowAboutToBeAppended(int row);
    void rowAppended(int row);
    void rowAboutToBeDeleted(int row);
    void rowDeleted(int row);
    void rowChanged(int row);
    void reset();
};

} // namespace db
