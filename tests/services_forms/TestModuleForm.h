#pragma once
// The suite's module form on the shared base, for the tests of the base
// itself; the other tests reach it through ModuleFixture as a ModuleForm.

#include "services/kit/ModuleFormBase.h"

#include <QList>
#include <QStringList>

#include <utility>

class DataControl;
class QLineEdit;
class SSTab;

// Belongs to the addresses' area, so it stores that number as the recent module.
class frmTestModul : public ModuleFormBase {
public:
    explicit frmTestModul(OverviewSource& overview);

    DataControl* datPando() override { return m_data; }
    SSTab* SSTab1() override { return m_tabs; }
    QLineEdit* txtDefaultFeld(int) override { return m_title; }

    // What the base's connections hand to the form: the title shown at each
    // move, and each page change as (previous page, page now shown).
    void datPando_Reposition() override;
    void SSTab1_Click(int previous) override;
    QStringList shownOnMoves;
    QList<std::pair<int, int>> pageChanges;

    DataControl* m_data;
    SSTab* m_tabs;
    QLineEdit* m_title;
};
