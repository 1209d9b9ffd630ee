#pragma once
// Stores the prices of one security in another currency: the user types the
// factor of the day and the prices as quoted elsewhere; each price times the
// factor is shown and, when the dialog closes, written into the security.
// The dialog is handed the security's key and finds the record itself. A
// key it cannot find writes nothing, and closing without a conversion
// writes nothing either.

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QVariant>

class ImageBox;
class QLineEdit;

class frmDepotCurrency : public Form {
public:
    explicit frmDepotCurrency(const QVariant& depotId, QWidget* parent = nullptr);

    // Shows the dialog modally for the security with that key and returns
    // when it has closed; true when prices were written.
    static bool ShowFor(const QVariant& depotId, QWidget* opener = nullptr);

    static QString NotFoundText();
    static QString SaveFailedText();

    QLineEdit* txtConvert;
    QLineEdit* txtDefaultFeld;
    QLineEdit* txtWKN;
    ImageBox* imgLOGO;

    bool Found() const { return m_found; }
    bool Saved() const { return m_saved; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    struct Pair {
        QLineEdit* input;
        QLineEdit* result;
        QString field;       // empty for the example, which is never stored
        QString loaded;      // the result's text as the record gave it
    };
    void ConvertDepotPrices();
    bool positionOnSecurity();
    void writeRecord();

    QVariant m_depotId;
    db::Database m_database;
    db::Recordset m_record;
    QList<Pair> m_pairs;
    bool m_activated = false;
    bool m_found = false;
    bool m_saved = false;
};
