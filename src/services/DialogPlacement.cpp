#include "services/DialogPlacement.h"

#include "services/ModuleForm.h"

#include "platform/ui/Form.h"

#include <cmath>

namespace DialogPlacement {

namespace {
int half(int room)
{
    const int value = int(std::nearbyint(room / 2.0));
    return value < 0 ? 0 : value;
}
} // namespace

void PlaceOverMainWindow(FormLifecycle& form, int extraHeight)
{
    int mainHeight = 0;
    int mainWidth = 0;
    if (OverviewSource* overview = basVelunda::Overview()) {
        mainHeight = overview->MainWindow().Height();
        mainWidth = overview->MainWindow().Width();
    }
    form.SetTop(half(mainHeight - extraHeight - form.Height()));
    form.SetLeft(half(mainWidth - form.Width()));
}

} // namespace DialogPlacement
