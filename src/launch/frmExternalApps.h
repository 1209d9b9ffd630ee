#pragma once
// The command lines of the outside programs, one tab page each, stored
// under ExternalApps. The dictionary entry has no visible field: it is read
// and written back unchanged.

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

class ImageBox;
class SSTab;

class frmExternalApps : public Form {
public:
    explicit frmExternalApps(QWidget* parent = nullptr);

    SSTab* SSTab1 = nullptr;
    QLineEdit* txtExternalWordProcessorPath = nullptr;
    QLineEdit* txtExternalSpreadSheetPath = nullptr;
    QLineEdit* txtExternalGrafikAppPath = nullptr;
    QLineEdit* txtExternalBankingAppPath = nullptr;
    QLineEdit* txtExternalOnLineAppPath = nullptr;
    QLineEdit* txtExternalScannerAppPath = nullptr;
    QLineEdit* txtExternalDictionaryAppPath = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdAccept = nullptr;
    ImageBox* imgLOGO = nullptr;

    void LoadExternalAppPaths();
    void SaveExternalAppPaths();
    void cmdAccept_Click();
    // Browse button of a page (0 .. 5).
    void cmdOpenCDLG_Click(int page);
    void SSTab1_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QLineEdit* pageBox(int page) const;
    QLineEdit* boxFor(const QString& valueName) const;
    void LocalizefrmExternalApps() {}

    ControlArray<QLineEdit> m_pageBoxes;   // text box of each page
    ControlArray<QPushButton> m_browseButtons;
};

inline FormHolder<frmExternalApps> frmExternalAppsForm;
