#include "tst_recipes.h"

// The details viewer opened on a key written straight into the hand-over
// label, which no user path can write: it is made here on the recipe form's
// label itself.

#include "RecipeFixture.h"

#include "modules/recipes/frmRezeptDetails.h"

#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// A key that names no recipe (or is no number) shows an empty viewer,
// never another recipe.
void TestRecipeMenus::detailsViewerShowsNothingForUnknownRecipe()
{
    RecipeFixture fx;
    fx.addRecipe(QStringLiteral("Andere"), QStringLiteral("RezeptAutor"), QStringLiteral("'Anna'"));
    const qint64 gone = fx.addRecipe(QStringLiteral("Verschwunden"));
    fx.db.Execute(QStringLiteral("DELETE FROM tblRezept WHERE RezeptID = %1").arg(gone));
    fx.onForm(3, [&](QWidget& form) {
        for (const QString& key : {QString::number(gone), QStringLiteral("abc"), QString()}) {
            // The hand-over as the menu viewer writes it before it opens the viewer.
            ctl<QLabel>(form, "lblRezeptDetailID")->setText(key);
            fx.dialogs().handleForm(QStringLiteral("frmRezeptDetails"), [&](QWidget& details) {
                for (const char* name : {"txtRezeptname", "txtAutor", "txtLand"})
                    QCOMPARE(findControl<QLineEdit>(&details, QString::fromLatin1(name))->text(), QString());
                pressKey(&details, Qt::Key_Escape);
            });
            Dialogs::ShowModal(new frmRezeptDetails(*ctl<QLabel>(form, "lblRezeptDetailID")), &form);
        }
        ctl<QLabel>(form, "lblRezeptDetailID")->clear();
    });
}
