#pragma once
// The fixed catalogue of every module's lookup lists, as the table editor
// shows it: one root, one group per module, one leaf per list. A leaf's key
// names the record source and field it edits; the rest of the program names
// a list to the editor by that key, compared exactly (case and blanks count).

#include <QList>
#include <QString>

namespace tools {

struct CatalogueLeaf {
    const char* caption;
    const char* key;
};

struct CatalogueGroup {
    const char* caption;
    const char* key;
    int module;                        // the module whose lists the group holds
    QList<CatalogueLeaf> leaves;
};

inline constexpr const char* CatalogueRootKey = "VelundaTabellen";
inline constexpr const char* CatalogueRootCaption = "Velunda-Tabellen";

// The 18 groups in tree order, each with its leaves in tree order.
const QList<CatalogueGroup>& TableCatalogue();

// A table-editor key split into its words. A key without a field (the root
// and the groups) names no list.
struct TableKey {
    QString recordSource;
    QString field;
    QString tag;
    QString secondField;               // empty for a one-field list
    QString secondCaption;             // heads the first column of a two-field list

    bool namesList() const { return !recordSource.isEmpty() && !field.isEmpty(); }
    bool twoFields() const { return !secondField.isEmpty(); }
};

// Runs of blanks between the words count as one, a blank at the end changes
// nothing; the second caption is the rest of the key after the second field.
TableKey SplitTableKey(const QString& key);

} // namespace tools
