// Placing, sizing and closing forms.

#include "services/records/basVelunda.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/records/ResumeNext.h"

#include "platform/ui/Form.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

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
    int top = 0;
    int left = 0;
    if (mainWindow) {
        top = centred(mainWindow->Height(), kModuleHeight);
        left = centred(mainWindow->Width(), kModuleWidth);
    }
    form.SetHeight(kModuleHeight);
    form.SetLeft(left);
    form.SetTop(top);
    form.SetWidth(kModuleWidth);
}

void CenterFormOnScreen(FormLifecycle& form)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize size = screen->size();
    form.SetTop(centred(toTwips(size.height()), form.Height()));
    form.SetLeft(centred(toTwips(size.width()), form.Width()));
}

void CloseModuleForm(FormLifecycle& form)
{
    form.Unload();
}

} // namespace basVelunda
