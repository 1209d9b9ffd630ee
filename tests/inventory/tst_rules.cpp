/*
 * Checks two inventory rules that need no database: ProofKindOf, which reads an option number from
 * stored text, and ListRequest, which turns a list choice into a template file and a filter
 * formula. The tables hold the cases, and the test slots only fetch a row and compare.
 */
#include "tst_inventory.h"

#include "modules/inventory/basInventar.h"

#include <QtTest>

using namespace basInventar;

void TestInventoryRules::proofKind_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("option");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("picture") << "0" << 0;
    QTest::newRow("manual") << "1" << 1;
    QTest::newRow("other") << "2" << 2;
    // The number is handed on without a limit: 5 stays 5.
    QTest::newRow("beyond the options") << "5" << 5;
    // Leading digits count and the rest is dropped; text that starts with no number gives 0
    // instead of an error.
    QTest::newRow("leading number") << "2 Sonstiges" << 2;
    QTest::newRow("no number") << "Handbuch" << 0;
}

void TestInventoryRules::proofKind()
{
    QFETCH(QString, stored);
    QFETCH(int, option);
    QCOMPARE(ProofKindOf(stored), option);
}

void TestInventoryRules::lists_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("formula");

    // Value and expired flag are filled on purpose: the whole inventory must ignore both and stay
    // unfiltered.
    QTest::newRow("whole inventory") << 0 << false << "Keller" << true << "Inv_Detl.rpt" << "";
    QTest::newRow("locations, all") << 1 << true << "Keller" << false << "InvStOrt.rpt" << "";
    QTest::newRow("one location") << 1 << false << "Keller" << false << "InvStOrt.rpt"
                                  << "{qryHaushalt.HaushaltStandort}='Keller'";
    // An empty value is not the same as "all": the filter stays and compares with an empty text.
    QTest::newRow("location list opened, nothing chosen") << 1 << false << "" << false << "InvStOrt.rpt"
                                                          << "{qryHaushalt.HaushaltStandort}=''";
    // Undoubled, the apostrophe would end the quoted text after "Omas".
    QTest::newRow("apostrophe doubled") << 1 << false << "Omas' Zimmer" << false << "InvStOrt.rpt"
                                        << "{qryHaushalt.HaushaltStandort}='Omas'' Zimmer'";
    QTest::newRow("categories, all") << 2 << true << "Möbel" << false << "InvKateg.rpt" << "";
    QTest::newRow("one category") << 2 << false << "Möbel" << false << "InvKateg.rpt"
                                  << "{qryHaushalt.HaushaltKategorie}='Möbel'";
    QTest::newRow("insurance") << 3 << false << "x" << false << "InvVer.rpt" << "";
    QTest::newRow("damages") << 4 << true << "" << true << "InvSchad.rpt" << "";
    QTest::newRow("guarantees") << 5 << true << "" << false << "Garantie.rpt" << "";
    // Expired guarantees are chosen by another template, not by a formula.
    QTest::newRow("expired guarantees") << 5 << true << "" << true << "Grnti_ab.rpt" << "";
}

void TestInventoryRules::lists()
{
    QFETCH(int, list);
    QFETCH(bool, all);
    QFETCH(QString, value);
    QFETCH(bool, expired);
    QFETCH(QString, file);
    QFETCH(QString, formula);
    const ReportLaunch::Request r = ListRequest({list, all, value, expired});
    QCOMPARE(r.templateFile, file);
    QCOMPARE(r.formula, formula);
    QVERIFY(r.failure == ReportLaunch::FailureAnswer::PrinterOnly);
}
