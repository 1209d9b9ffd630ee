/*
 * Finds the loaded main form and centres a dialog by that form's size. PlaceOverMainWindow reads
 * the size in twips, ui::Place supplies the dialog's frame size, and OverMainWindow does the
 * arithmetic in twips. The result is turned back into pixels and added to the screen's corner.
 */
#include "services/dialogs/DialogPlacement.h"

#include "platform/ui/Form.h"
#include "platform/ui/ScreenPlacement.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QMainWindow>

#include <cmath>

namespace DialogPlacement {

namespace {
// nearbyint rounds a tie to the even number in the default rounding mode: room 5 gives 2, room 7
// gives 4. A negative room gives 0.
int half(int room)
{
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
    // Without a main window both stay 0, the room turns negative and half() makes the offset 0, 0.
    int mainHeight = 0;
    int mainWidth = 0;
    if (FormLifecycle* main = MainWindow()) {
        mainHeight = main->Height();
        mainWidth = main->Width();
    }
    // At the size the dialog is shown with, and on the screen it opens on,
    // reckoned from that screen's corner.
    QWidget* window = form.Widget();
    ui::Place(*window, [=](QSize frame) {
        const auto [left, top] = OverMainWindow(mainWidth, mainHeight, toTwips(frame.width()), toTwips(frame.height()),
                                                extraHeight);
        return ui::ScreenOrigin(*window) + QPoint(twips(left), twips(top));
    });
}

std::pair<int, int> OverMainWindow(int mainWidth, int mainHeight, int width, int height, int extraHeight)
{
    return {half(mainWidth - width), half(mainHeight - extraHeight - height)};
}

} // namespace DialogPlacement
