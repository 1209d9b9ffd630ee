// Placing, sizing and closing forms.

#include "services/records/basVelunda.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/records/ResumeNext.h"

#include "platform/ui/Form.h"
#include "platform/ui/ScreenPlacement.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>

#include <cmath>

namespace basVelunda {

namespace {

constexpr int kModuleWidth = 8400;
constexpr int kModuleHeight = 5755;

// Half of the free room, a half rounded to the even number, never negative.
int centred(int room, int size)
{
    const int value = int(std::nearbyint((room - size) / 2.0));
    return value < 0 ? 0 : value;
}

} // namespace

QString MainCaption()
{
    const FormLifecycle* main = DialogPlacement::MainWindow();
    return main ? main->Caption() : QString();
}

void FitModuleForm(FormLifecycle& form, const FormLifecycle* mainWindow)
{
    QCoreApplication::processEvents();
    form.SetHeight(kModuleHeight);
    form.SetWidth(kModuleWidth);
    // Centred over the main window at the size the form ends with: its
    // layout and the texts of its boxes may make it wider than this. The
    // place is reckoned from the corner of the screen it opens on.
    const int mainWidth = mainWindow ? mainWindow->Width() : 0;
    const int mainHeight = mainWindow ? mainWindow->Height() : 0;
    QWidget* window = form.Widget();
    ui::Place(*window, [window, mainWidth, mainHeight](QSize frame) {
        return ui::ScreenOrigin(*window)
               + QPoint(twips(centred(mainWidth, toTwips(frame.width()))),
                        twips(centred(mainHeight, toTwips(frame.height()))));
    });
}

void CenterFormOnScreen(FormLifecycle& form)
{
    QWidget* window = form.Widget();
    ui::Place(*window, [window](QSize frame) { return ui::CentredIn(ui::AvailableArea(*window), frame); });
}

void CloseModuleForm(FormLifecycle& form)
{
    form.Unload();
}

} // namespace basVelunda
