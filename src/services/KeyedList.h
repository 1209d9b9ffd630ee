#pragma once
// Pick lists of lookup rows with a parallel list of their keys: entry i of
// the list belongs to key i. The module forms keep the keys beside their
// lists (accounts, kinds ...) and pass the chosen entry's key on.

#include "platform/db/Recordset.h"

#include <QList>
#include <QString>

#include <initializer_list>

class QComboBox;

namespace basVelunda {

// The text lists show first for "no restriction"; its key is 0.
inline const QString AllEntry = QStringLiteral("<Alle>");

// Empties the lists, then adds the name of every row of a clone of rows (so
// rows keeps its position), in their order, to each of them, and the row's
// key, as a 16-bit integer, to keys. A row without a name adds an empty
// entry, so entries and keys stay aligned. allEntry, when given, goes
// first, with the key 0. With no rows the lists stay empty, keys is left as
// it was, and false is returned; the caller decides whether the lists show.
// No entry is selected afterwards.
bool FillKeyedLists(std::initializer_list<QComboBox*> lists, const db::Recordset& rows,
                    const QString& nameField, const QString& keyField, QList<qint16>& keys,
                    const QString& allEntry = QString());

// The key of the list's chosen entry; 0 when none is chosen or the keys do
// not reach that far.
qint16 ChosenKey(const QComboBox* list, const QList<qint16>& keys);

// Chooses the first entry whose key is key; none when no entry has it.
void ChooseByKey(QComboBox* list, const QList<qint16>& keys, qint64 key);

} // namespace basVelunda
