/*
 * Measures a form and the current page of its tab control and returns what is wrong as text, so
 * one run can report several pages. PagesThatResize clicks through the tabs and calls SizeChanged
 * after each; PagesAndActivation runs that twice around an Activate call. Every measurement comes
 * after settle(), because layouts change through posted events.
 */
#include "PageSizes.h"

#include "platform/ui/Form.h"
#include "platform/ui/SSTab.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

namespace pagesizes {

namespace {

QString sizeText(const QSize& s)
{
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

void settle()
{
    // Several rounds, since handling one event, such as a layout request, can post the next.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

QStringList SizeChanged(QWidget* form, const QSize& opened, const QString& when)
{
    settle();
    QStringList out;
    if (form->size() != opened)
        out << QStringLiteral("%1: the form is %2 px, opened with %3 px").arg(when, sizeText(form->size()), sizeText(opened));
    if (auto* tabs = form->findChild<SSTab*>(QStringLiteral("SSTab1")); tabs && tabs->currentWidget()) {
        QWidget* page = tabs->currentWidget();
        // The larger of the two in each direction: a hint of 300 x 200 and a minimum of 250 x 240
        // need 300 x 240.
        const QSize needs = page->minimumSizeHint().expandedTo(page->minimumSize());
        if (needs.width() > page->width() || needs.height() > page->height())
            out << QStringLiteral("%1: page '%2' needs %3 px, has %4 px")
                       .arg(when, tabs->tabText(tabs->currentIndex()), sizeText(needs), sizeText(page->size()));
    }
    return out;
}

QStringList PagesThatResize(QWidget* form, QSize opened)
{
    settle();
    // A default-made QSize is invalid, which stands for "not given".
    if (!opened.isValid())
        opened = form->size();
    auto* tabs = form->findChild<SSTab*>(QStringLiteral("SSTab1"));
    if (!tabs)
        return {QStringLiteral("no tab control SSTab1")};
    const int start = tabs->currentIndex();
    QStringList out = SizeChanged(form, opened, QStringLiteral("opened"));
    QTabBar* bar = tabs->tabBar();
    auto show = [&](int page) {
        // A real click on the tab takes the way a user takes, including any handler that turns the
        // page change down.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        settle();
    };
    for (int page = 0; page < tabs->count(); ++page) {
        if (!tabs->isTabVisible(page) || !tabs->isTabEnabled(page))
            continue;
        show(page);
        // Without the page in front, SizeChanged would measure another page under this one's name.
        if (tabs->currentIndex() != page) {
            out << QStringLiteral("page %1 '%2' did not come to the front").arg(page).arg(tabs->tabText(page));
            continue;
        }
        out << SizeChanged(form, opened, QStringLiteral("page '%1'").arg(tabs->tabText(page)));
    }
    if (tabs->isTabVisible(start))
        show(start);
    return out;
}

QStringList PagesAndActivation(QWidget* form, FormLifecycle& lifecycle)
{
    settle();
    // Taken once before the first pass, so a size that drifts during it still counts as a finding
    // in the second.
    const QSize opened = form->size();
    QStringList out = PagesThatResize(form, opened);
    lifecycle.Activate();
    out << SizeChanged(form, opened, QStringLiteral("activated again"));
    out << PagesThatResize(form, opened);
    return out;
}

} // namespace pagesizes
