#pragma once
// The vehicles the trips name by their number plate: a grid of plate, type
// and description, read-only until "Bearbeiten" or "Neu". The row "?" stands
// for trips without a vehicle and can be neither changed nor deleted.

#include "platform/ui/Form.h"

#include <QString>

#include <optional>

class DBGrid;
class DataControl;

class frmTravelCostKfz : public Form {
public:
    explicit frmTravelCostKfz(QWidget* parent = nullptr);

    static QString NotChangeableText();
    static QString NotDeletableText();
    static QString NoEntryText();
    static QString DeleteQuestionText();
    static QString NotDeletedText();
    static QString DuplicateText(const QString& plate);

    DataControl* datKfz;
    DBGrid* grdKfz;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void cmdKfzEdit_Click();
    void cmdKfzNeu_Click();
    void cmdKfzLoeschen_Click();
    // The plate of the current row; nothing without a current row.
    std::optional<QString> currentPlate() const;
};
