#pragma once
// The lookup-table editor: the catalogue of every module's lookup lists as a
// tree, the chosen list in a read-only grid, and one or two entry boxes bound
// to its current entry. Opened with the key of a list, it selects that list
// when it becomes active.

#include "tools/TableCatalogue.h"

#include "platform/ui/Form.h"
#include "platform/ui/TreeView.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class DataControl;
class DBGrid;
class OverviewSource;

class frmTabellenEditor : public Form {
public:
    explicit frmTabellenEditor(OverviewSource* overview = nullptr, const QString& key = {}, QWidget* parent = nullptr);

    QLabel* lblBeschreibung = nullptr;
    TreeView* TreeView1 = nullptr;
    QGroupBox* fraEditTable = nullptr;
    DBGrid* grdTabEdit = nullptr;
    QLabel* lblWert = nullptr;
    QLineEdit* txtParameter = nullptr;
    QLineEdit* txtParameter2 = nullptr;
    QPushButton* cmdNeuEintrag = nullptr;
    QPushButton* cmdLoeschen = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdEscape = nullptr;
    DataControl* datEditierteTabelle = nullptr;

    // Length limits of the two entry boxes: the sizes of their fields; 0 is
    // no limit (a memo) while a list is open.
    qint16 iFieldSize = 0;
    qint16 iFieldSize2 = 0;

    void LoadTreeOfTables();
    void LoadTableNode(TreeView::Node* node);
    void SelectTableByKey(const QString& Key);
    void SetNewEntryDefault(QLineEdit* entryBox);

    // The list open now: its record source, "" for none.
    QString OpenRecordSource() const { return m_open ? m_list.recordSource : QString(); }

    void TreeView1_NodeClick(TreeView::Node* node);
    void TreeView1_Click();
    void cmdNeuEintrag_Click();
    void cmdLoeschen_Click();
    void cmdAccept_Click();
    void cmdEscape_Click();
    void datEditierteTabelle_Reposition();
    void datEditierteTabelle_Error(int DataErr, int& Response);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLengthRule(QLineEdit* box, int limit);
    bool listHasEntries() const;
    // An open list with entries; otherwise says so (none open: nothing).
    bool entryToWorkOn() const;
    qint64 recordsUsingCurrentEntry() const;
    QString deleteQuestion() const;

    OverviewSource* m_overview;
    tools::TableKey m_list;            // the open list
    bool m_open = false;
    const QString m_key;               // the list the opener asked for
    int m_ownHandler = 0;              // inside a handler of the editor: its refusals are skipped
};
