#pragma once
// The internet link manager: the links of one link area (or of all) in an
// editable grid, with commands to add, stamp, delete, paste, open and print.
// It opens on the area its opener asks for (-1: all areas).

#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

class DataControl;
class DBGrid;
class ImageBox;
class OverviewSource;

class frmLinkManager : public Form {
public:
    explicit frmLinkManager(OverviewSource* overview = nullptr, qint16 area = -1, QWidget* parent = nullptr);

    // The area shown: the one asked for (-1: all), then the one last
    // chosen in the window ("<Alle>": that entry's index).
    qint16 ShownArea() const { return m_area; }

    // The 22 entries of the area list: 0 .. 20 the areas, the last one all areas.
    static QStringList AreaNames();

    QPushButton* cmdLaunch = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClipPaste = nullptr;
    QPushButton* cmdTimeStamp = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblModul = nullptr;
    QCheckBox* chkAlle = nullptr;
    QComboBox* cboModulFilter = nullptr;
    DBGrid* dbgrdUebersicht = nullptr;
    DataControl* datPando = nullptr;
    QPushButton* cmdKillRecordset = nullptr;
    QPushButton* cmdExportRecordset = nullptr;
    ImageBox* imgLOGO = nullptr;

    void SelectInitialArea();
    void cboModulFilter_Click();
    void chkAlle_Click();
    void cmdNew_Click();
    void cmdDelete_Click();
    void cmdKillRecordset_Click();
    void cmdTimeStamp_Click();
    void cmdClipPaste_Click();
    void cmdLaunch_Click();
    void cmdPrint_Click();
    void cmdExit_Click();
    void datPando_Reposition();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Selects a combo entry by program; the area change runs also when the
    // entry was selected already.
    void selectArea(int index);
    void openAreaList(const QVariant& area);
    int lastEntry() const { return cboModulFilter->count() - 1; }
    bool hasCurrentRow() const;
    // Writes one field of the current row through a handle of its own.
    void writeCurrentRow(const QString& field, const QVariant& value);
    // The message for an address that is neither stored nor opened.
    void refusedAddress();

    OverviewSource* m_overview;
    qint16 m_area;
    int m_ownHandler = 0;
};
