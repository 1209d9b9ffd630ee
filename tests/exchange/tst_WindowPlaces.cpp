// The exchange windows' controls at the places and of the types they were
// designed with, hidden where the window shows them only on request; the
// import assistant's frames clear of its captions and boxes; its protocol
// window closes on Return, the older database's import does not choose a
// file on Return from its protocol.
#include "ExchangeFixture.h"
#include "OverviewMain.h"
#include "Suites.h"
#include "TextFit.h"

#include "exchange/ExchangeRegistration.h"
#include "exchange/SchemaFile.h"
#include "exchange/SourceTypes.h"
#include "exchange/frmImportDialog.h"
#include "exchange/frmQuery.h"
#include "exchange/frmVL_EX_Import.h"
#include "exchange/frmVelundaUpgrade.h"

#include "launch/FormOpeners.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/Twips.h"
#include "services/settings/basConstants.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <memory>

void TestExchangeWindows::controlsKeepTheirPlaces_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QRect>("twipsRect");
    QTest::addColumn<bool>("hidden");
    const auto row = [](const char* window, const char* control, const char* type, QRect rect, bool hidden = false) {
        QTest::addRow("%s %s", window, control) << QString::fromLatin1(window) << QString::fromLatin1(control)
                                                << QString::fromLatin1(type) << rect << hidden;
    };
    row("frmQuery", "lstTables", "QListWidget", {240, 960, 1815, 1425});
    row("frmQuery", "cboValue", "QComboBox", {4680, 3000, 2775, 315});
    row("frmQuery", "txtTopNValue", "QLineEdit", {7080, 240, 735, 285}, true);
    row("frmQuery", "Line3", "QFrame", {240, 3960, 10935, 15});
    row("frmQuery", "DBGrid1", "QTableWidget", {240, 5040, 10935, 1815});
    row("frmVL_EX_Import", "txtVLEXPath", "QLineEdit", {3000, 840, 5535, 285});
    row("frmVL_EX_Import", "txtTableDef", "QPlainTextEdit", {240, 1800, 8295, 3495});
    row("frmVelundaUpgrade", "imgLOGO", "ImageBox", {4575, 120, 975, 495});
    row("frmVelundaUpgrade", "txt7", "QLineEdit", {4080, 6000, 6255, 315}, true);
    row("frmVelundaUpgrade", "Label8", "QLabel", {4080, 5115, 3000, 255}, true);
}

void TestExchangeWindows::controlsKeepTheirPlaces()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, type);
    QFETCH(QRect, twipsRect);
    QFETCH(bool, hidden);
    std::unique_ptr<QWidget> form;
    if (window == QLatin1String("frmQuery"))
        form.reset(new frmQuery);
    else if (window == QLatin1String("frmVL_EX_Import"))
        form.reset(new frmVL_EX_Import);
    else
        form.reset(new frmVelundaUpgrade);
    auto* w = form->findChild<QWidget*>(control);
    QVERIFY(w);
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), type);
    QCOMPARE(w->geometry(), QRect(twips(twipsRect.x()), twips(twipsRect.y()), twips(twipsRect.width()),
                                  twips(twipsRect.height())));
    QCOMPARE(w->isHidden(), hidden);
    // A box the user types into follows its combo in the Tab order.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
        QCOMPARE(w->nextInFocusChain(), combo->lineEdit());
}

// The import assistant as the program opens it: no caption or box lies on
// the title or the border of its frames "Datenbank" and "Tabelle", the
// frames stand apart, each at least the style's layout margin from the
// window's edges, and no text is cut.
void TestExchangeWindows::importAssistantFramesClear()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    basConstants::gsDBPath = fx.dbPath();
    exchange::SchemaFile().clear();
    exchange::RegisterForms();
    OverviewMain main(fx.dbPath(), QStringLiteral("Velunda"));
    QStringList findings;
    fx.dialogs().handleForm(QStringLiteral("frmImportDialog"), [&](QWidget& form) {
        const auto* frame = findControl<QGroupBox>(&form, QStringLiteral("fraTable"));
        const int margin = frame->style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, frame);
        findings = textfit::FrameFindings(&form, margin) + textfit::Misplaced(&form) + textfit::CutTexts(&form);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
    });
    basVelunda::OpenImportDialog(main);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
}

// After an import the protocol window opens with its text focused. The text
// cannot be typed into: Return there presses OK and the window closes.
void TestExchangeWindows::protocolClosesOnReturn()
{
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    fx.writeFile(QStringLiteral("titel.csv"), "Anrede\r\nTitel 1\r\nTitel 2\r\n");
    QVERIFY(exchange::SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), exchange::TextType}, QStringLiteral("tblAnrede"),
                                      QStringLiteral("Adressen"), QStringLiteral("titel.csv"), {{"Anrede", "Anrede"}}));
    const qint64 before = fx.count(QStringLiteral("tblAnrede"));
    basConstants::gsDBPath = fx.dbPath();
    exchange::SchemaFile().clear();
    exchange::RegisterForms();
    OverviewMain main(fx.dbPath(), QStringLiteral("Velunda"));
    QString focused;
    QString protocol;
    bool closed = false;
    fx.dialogs().handleForm(QStringLiteral("frmImportDialog"), [&](QWidget& form) {
        auto& dialog = static_cast<frmImportDialog&>(form);
        fx.dialogs().chooseFile(fx.schemaPath());
        click(dialog.cmdSchemaLoad);
        fx.dialogs().handleForm(QStringLiteral("frmImportProtocol"), [&](QWidget& shown) {
            // The window system makes the window shown the active one.
            QApplication::setActiveWindow(&shown);
            QWidget* focus = shown.focusWidget();
            focused = focus ? focus->objectName() : QString();
            protocol = findControl<QPlainTextEdit>(&shown, QStringLiteral("txtProtocol"))->toPlainText();
            QTest::keyClick(focus ? focus : &shown, Qt::Key_Return);
            closed = !shown.isVisible();
        });
        click(dialog.cmdImport);
        click(dialog.cmdExit);
    });
    basVelunda::OpenImportDialog(main);
    fx.dialogs().verifyDone();
    QCOMPARE(focused, QStringLiteral("txtProtocol"));
    QVERIFY2(protocol.contains(QStringLiteral("Anzahl importierter Datensätze:   2 ")), qPrintable(protocol));
    QVERIFY(closed);
    QCOMPARE(fx.count(QStringLiteral("tblAnrede")), before + 2);
}

// Clicked into a protocol that cannot be typed into, Return presses the
// window's default button only where that button closes the window: OK in
// "Protokoll" after an import. In the older database's import (opened from
// the assistant, as the user does) the default button chooses a file: no
// file dialog comes, the script would fail on it, and the window stays.
void TestExchangeWindows::returnInReadOnlyText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Protokoll") << "frmImportProtocol" << "txtProtocol" << true;
    QTest::newRow("older database's import") << "frmVL_EX_Import" << "txtTableDef" << false;
}

void TestExchangeWindows::returnInReadOnlyText()
{
    QFETCH(QString, window);
    QFETCH(QString, text);
    QFETCH(bool, closes);
    ExchangeFixture fx;
    QVERIFY(fx.ready());
    fx.writeFile(QStringLiteral("titel.csv"), "Anrede\r\nTitel 1\r\n");
    QVERIFY(exchange::SaveSchemaTable(fx.schemaPath(), {fx.sourceFolder(), exchange::TextType}, QStringLiteral("tblAnrede"),
                                      QStringLiteral("Adressen"), QStringLiteral("titel.csv"), {{"Anrede", "Anrede"}}));
    basConstants::gsDBPath = fx.dbPath();
    exchange::SchemaFile().clear();
    exchange::RegisterForms();
    OverviewMain main(fx.dbPath(), QStringLiteral("Velunda"));
    bool reached = false;
    bool stayed = false;
    const auto returnInText = [&](QWidget& shown) {
        reached = true;
        // The window system makes the window shown the active one.
        QApplication::setActiveWindow(&shown);
        auto* box = findControl<QPlainTextEdit>(&shown, text);
        click(box);
        QCOMPARE(shown.focusWidget(), box);
        pressKey(box, Qt::Key_Return);
        stayed = shown.isVisible();
        if (stayed)
            closeWindow(&shown);
    };
    fx.dialogs().handleForm(QStringLiteral("frmImportDialog"), [&](QWidget& form) {
        auto& dialog = static_cast<frmImportDialog&>(form);
        if (!closes) {
            fx.dialogs().handleForm(window, returnInText);
            click(dialog.cmdVLEX_Import);
            return;
        }
        fx.dialogs().chooseFile(fx.schemaPath());
        click(dialog.cmdSchemaLoad);
        fx.dialogs().handleForm(window, returnInText);
        click(dialog.cmdImport);
        click(dialog.cmdExit);
    });
    basVelunda::OpenImportDialog(main);
    fx.dialogs().verifyDone();
    QVERIFY(reached);
    QCOMPARE(stayed, !closes);
}
