#pragma once
// The per-diem rates per country and length of absence. In choose mode the
// user picks a bracket (or "keine") and "OK" answers its rate; "Ändern"
// switches to editing the four rates of the selected country, which are
// stored in the country's row when another country is selected or the
// dialog closes. The trip form and the drive book open it alike.

#include "platform/db/Database.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QVariant>

#include <optional>

class ListBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmTravelCostVerpflegungPausch : public Form {
public:
    // countryID: the caller's current currency country, preselected;
    // caption: the window caption ("Verpflegungspauschalen" when empty).
    frmTravelCostVerpflegungPausch(qint32 countryID, const QString& caption, QWidget* parent = nullptr);

    // Shows the dialog modally; the answer of "OK", nothing when the dialog
    // was closed by its close box.
    static std::optional<QString> Choose(qint32 countryID, const QString& caption, QWidget* opener = nullptr);

    std::optional<QString> Answer() const { return m_answer; }

    QGroupBox* fraLaender;
    ListBox* lstLaender;
    ControlArray<QRadioButton> optSelect;   // 0..3 the brackets, 4 "keine"
    ControlArray<QLineEdit> txtBetrag;      // 0..3
    QPushButton* cmdEdit;
    QPushButton* cmdOK;
    QPushButton* cmdSelect;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void SetEditMode(bool mode);
    void FillCountryList();
    void lstLaender_Click();
    void cmdOK_Click();
    void showRates(qint32 countryID);
    void storeRates();
    bool eventFilter(QObject* watched, QEvent* event) override;

    qint32 m_countryID = 0;         // to preselect
    QString m_caption;
    bool m_editMode = false;
    bool m_checking = false;
    db::Database m_database;
    QVariant m_shownCountry;        // the country whose rates the boxes show
    QString m_loaded[4];            // the rates as shown, to see what was edited
    QString m_before[4];            // each box's text when it got the focus
    std::optional<QString> m_answer;
    std::optional<QString>* m_answerOut = nullptr;   // where Choose waits for the answer
};
