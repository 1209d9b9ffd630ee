#include "tst_ui.h"

#include "platform/instance/Instance.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

// Child mode for the instance test: hold the lock until stdin closes or the
// process is killed.
static int holdInstanceLock(const char* folder)
{
    instance::InstanceLock lock(QString::fromLocal8Bit(folder));
    if (!lock.tryAcquire())
        return 2;
    std::fputs("locked\n", stdout);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--hold-instance-lock") == 0) {
        QCoreApplication app(argc, argv);
        return holdInstanceLock(argv[2]);
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_ui tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
