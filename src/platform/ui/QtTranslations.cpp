/*
 * Loads Qt's German catalogue from Qt's own translations folder and hands it to the running
 * application, which must exist before the call.
 */
#include "platform/ui/QtTranslations.h"

#include "platform/ErrorTrace.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool LoadQtTranslations()
{
    // Set only after a successful load, so a call that failed for want of an application or of the
    // files is tried again in full next time.
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt_de" pulls in the catalogues of the Qt modules (qtbase_de, ...).
    auto* translator = new QTranslator(app);
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"), QStringLiteral("_"), folder)) {
        delete translator;
        qCWarning(lcUi, "Qt's German translations were not found in %s", qPrintable(folder));
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

} // namespace ui
