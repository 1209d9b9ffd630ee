#include "TestFixture.h"
#include "app/basStartup.h"
#include "app/frmMain.h"
#include "platform/basConstants.h"
#include "platform/instance/Instance.h"
#include "platform/ui/Msg.h"

#include <QtTest>

class tst_app : public QObject {
    Q_OBJECT
private slots:
    void mainShowsTheMainWindow()
    {
        TestFixture fx;
        basStartup::SetProgramFolder(fx.programFolder());
        QVERIFY(basStartup::Main());
        QCOMPARE(basConstants::gsDBPath, fx.programFolder() + "/mdb/vl8.mdb");
        frmMain* main = frmMainForm.loaded();
        QVERIFY(main);
        QCOMPARE(main->Caption(), QStringLiteral("VELUNDA"));
        QVERIFY(main->isVisible());
        QVERIFY(fx.dialogs().shown().isEmpty());
        QVERIFY(main->Unload());
        instance::ReleaseInstanceLock();
    }

    void secondStartIsRefused()
    {
        TestFixture fx;
        basStartup::SetProgramFolder(fx.programFolder());
        // Another running copy holds the lock.
        instance::InstanceLock other(instance::LockFolder());
        QVERIFY(other.tryAcquire());

        fx.dialogs().answerMsgBox(Msg::OK);
        QVERIFY(!basStartup::Main());
        QCOMPARE(fx.dialogs().log(),
                 QStringList{"MsgBox [Information, OKOnly, Default1] \"VELUNDA\": Anwendung wurde bereits gestartet. "
                             "Ein erneuter Aufruf ist nicht erforderlich !"});
        QVERIFY(!frmMainForm.isLoaded());
        QVERIFY(other.isHeld());
    }
};

QTEST_MAIN(tst_app)
#include "tst_app.moc"
