/*
 * Centres a form within the size of the main window, which is the first top-level QMainWindow that
 * is also a form and not unloaded. If there is none, both sizes stay 0 and the form is put at 0,
 * 0.
 */
#include "services/DialogPlacement.h"

#include "platform/ui/Form.h"

#include <QApplication>
#include <QMainWindow>

#include <cmath>

namespace DialogPlacement {

namespace {
int half(int room)
{
    // Under the default rounding mode halves go to the even number: room 5 gives 2, room 7 gives
    // 4. Negative room, from a form larger than the window, gives 0.
    const int value = int(std::nearbyint(room / 2.0));
    return value < 0 ? 0 : value;
}
} // namespace

FormLifecycle* MainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(window))
            continue;
        if (auto* form = dynamic_cast<FormLifecycle*>(window); form && !form->IsUnloaded())
            return form;
    }
    return nullptr;
}

void PlaceOverMainWindow(FormLifecycle& form, int extraHeight)
{
    int mainHeight = 0;
    int mainWidth = 0;
    if (FormLifecycle* main = MainWindow()) {
        mainHeight = main->Height();
        mainWidth = main->Width();
    }
    form.SetTop(half(mainHeight - extraHeight - form.Height()));
    form.SetLeft(half(mainWidth - form.Width()));
}

} // namespace DialogPlacement
