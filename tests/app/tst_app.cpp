#include "app/basStartup.h"
#include "app/frmMain.h"
#include "platform/basConstants.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_app : public QObject {
    Q_OBJECT
private slots:
    void mainShowsTheMainWindow()
    {
        QTemporaryDir dir;
        basStartup::SetProgramFolder(dir.path());
        QVERIFY(basStartup::Main());
        QCOMPARE(basConstants::gsDBPath, dir.path() + "/mdb/vl8.mdb");
        QCOMPARE(frmMain::instance()->windowTitle(), QStringLiteral("VELUNDA"));
        QVERIFY(frmMain::instance()->isVisible());
        frmMain::unloadInstance();
    }
};

QTEST_MAIN(tst_app)
#include "tst_app.moc"
