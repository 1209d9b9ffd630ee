// The Today page: seven lists of what is due, each under a button that
// switches to its module and opens the module form on the matching page.
#include "app/frmMain.h"

#include "app/basOpeners.h"
#include "app/MainOverviewSource.h"
#include "launch/FormOpeners.h"
#include "overview/TodayPage.h"
#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"
#include "app/ErrTrap.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QHeaderView>
#include <QStyle>
#include <QLinearGradient>
#include <QPainter>

using namespace overview;

namespace {

// place is given in twips and converted here, points is the font size. The frame becomes the
// parent and so owns the label.
QLabel* TodayLabel(QWidget* frame, const char* name, const QString& text, QRect place, int points,
                   const QColor& colour)
{
    auto* l = new QLabel(text, frame);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(twips(place.x()), twips(place.y()), twips(place.width()), twips(place.height()));
    QFont font(QStringLiteral("Arial Black"));
    font.setPointSize(points);
    font.setWeight(QFont::Black);
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    return l;
}

// The size is fixed at 256 by 16 pixels because the image box stretches the picture. The right end
// has the page's own background colour, so the bar fades into the page.
QPixmap GradientPicture()
{
    QPixmap pixmap(256, 16);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, 256, 0);
    g.setColorAt(0, QColor(128, 0, 0));
    g.setColorAt(1, QColor(255, 255, 192));
    p.fillRect(pixmap.rect(), g);
    return pixmap;
}

// Re-arranges the page whenever its frame changes size.
class TodayResize : public QObject {
public:
    // The frame is also the parent, so the filter lives as long as the frame it watches and needs
    // no other owner.
    TodayResize(QWidget* frame, std::function<void()> layout) : QObject(frame), m_layout(std::move(layout))
    {
        frame->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends a resize event after the new size is set, so the layout already measures the
        // new width and height. The event is then passed on and still reaches the frame.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            m_layout();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_layout;
};

} // namespace

// Creates the page's widgets once. ShowTodayPage and LayoutTodayPage use the buttons and lists
// without a null check, so this has to run before either of them. The data controls are only
// attached here and must already exist.
void frmMain::buildTodayPage()
{
    QPalette pal = fraVLToday->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    fraVLToday->setPalette(pal);
    lblVL = TodayLabel(fraVLToday, "lblVL", QStringLiteral("VELUNDA"), {240, 240, 2655, 495}, 12, Qt::black);
    // Made before lblToday and therefore drawn beneath it. The offset of 45 twips to the right
    // (300 - 255) and 30 down (435 - 405) makes the grey text look like a shadow.
    lblTodayShaddow = TodayLabel(fraVLToday, "lblTodayShaddow", QStringLiteral("Today"), {300, 435, 2535, 1095},
                                 36, QColor(128, 128, 128));
    lblToday = TodayLabel(fraVLToday, "lblToday", QStringLiteral("Today"), {255, 405, 2535, 1095}, 36,
                          QColor(128, 0, 0));
    // An empty label serves as the black band. lblDate is created later, lies on top of it and
    // takes over the same black background.
    lblEmpty = TodayLabel(fraVLToday, "lblEmpty", QString(), {3000, 120, 12495, 735}, 12, Qt::black);
    lblEmpty->setAutoFillBackground(true);
    QPalette black = lblEmpty->palette();
    black.setColor(QPalette::Window, Qt::black);
    lblEmpty->setPalette(black);
    lblDate = TodayLabel(fraVLToday, "lblDate", QString(), {3120, 240, 7935, 495}, 12, Qt::white);
    lblDate->setAutoFillBackground(true);
    lblDate->setPalette([&] {
        QPalette p = black;
        p.setColor(QPalette::WindowText, Qt::white);
        return p;
    }());
    imgVLTodayVerlauf = new ImageBox(fraVLToday);
    imgVLTodayVerlauf->setObjectName(QStringLiteral("imgVLTodayVerlauf"));
    imgVLTodayVerlauf->setStretch(true);
    imgVLTodayVerlauf->setPicture(GradientPicture());
    imgVLTodayVerlauf->setGeometry(twips(3000), twips(840), twips(9570), twips(615));

    // The three arrays run in the order of TodayLists(): one index must mean the same list in all
    // of them, in buttonAt and in the arrays of LayoutTodayPage. The first two hold addresses of
    // members, so the loop can fill those members.
    QPushButton** buttons[7] = {&cmdGebutrstage, &cmdJahrestage, &cmdAufgaben, &cmdGeplanteTransaktionen,
                                &cmdDepot, &cmdGebot, &cmdVorrat};
    DBGrid** grids[7] = {&dbgrdGebutrstag, &dbgrdJahrestage, &dbgrdTasks, &dbgrdGeplanteTrans,
                         &dbgrdDepot, &dbgrdGebot, &dbgrdVorrat};
    DataControl* controls[7] = {datGeburtstag, datJahrestage, datTasks, datGeplanteTransaktionen,
                                datDepot, datGebot, datEinkauf};
    // Initial places: tasks in the left column over both rows, the others in
    // two rows of three.
    const QPoint buttonAt[7] = {{2280, 1560}, {4320, 1560}, {240, 1560}, {6360, 1560},
                                {2280, 3600}, {4320, 3600}, {6360, 3600}};
    // The second row's lists start 240 below their buttons, the first row's 360.
    constexpr int SecondGridTop = 3840;
    for (int i = 0; i < 7; ++i) {
        const TodayList& list = TodayLists()[i];
        auto* b = new QPushButton(QString::fromUtf8(list.caption), fraVLToday);
        b->setObjectName(QString::fromLatin1(list.button));
        b->setGeometry(twips(buttonAt[i].x()), twips(buttonAt[i].y()), twips(1935), twips(TodayButtonHeight));
        *buttons[i] = b;
        // i is captured by value and is the index TodayButton_Click looks up in TodayLists().
        connect(b, &QPushButton::clicked, this, [this, i] { TodayButton_Click(i); });
        auto* g = new DBGrid(fraVLToday);
        g->setObjectName(QString::fromLatin1(list.grid));
        g->setDataSource(controls[i]);
        g->setPalette(QApplication::palette());   // white lists on the yellow page
        // Works only because the new button has already been stored in its member, cmdAufgaben for
        // the task list.
        const bool tasks = b == cmdAufgaben;
        const int gridTop = buttonAt[i].y() == TodayFirstButtonTop ? TodayFirstGridTop : SecondGridTop;
        // The task list ends level with the second row: 1560 + 360 + 3555 = 5475, and 3840 + 1635
        // = 5475.
        g->setGeometry(twips(buttonAt[i].x()), twips(gridTop), twips(1935), twips(tasks ? 3555 : 1635));
        DBGridColumn& column = g->Columns().Add(0);
        column.setCaption(QString::fromUtf8(list.caption));
        // Each list shows this one field, so all seven queries have to return a column called
        // Name.
        column.setDataField(QStringLiteral("Name"));
        column.setWidth(1685);
        *grids[i] = g;
    }
    // Installed last, because the layout it triggers touches all the buttons and lists made above.
    // The frame owns the object, so no pointer is kept.
    new TodayResize(fraVLToday, [this] { LayoutTodayPage(); });
}

// Queries the seven lists anew on each call, through the database of datPando. Every list has its
// own ResumeNext call, so one failing query does not keep the others from loading.
void frmMain::ShowTodayPage()
{
    MousePointer::Set(MousePointer::Hourglass);
    LayoutTodayPage();
    DataControl* controls[7] = {datGeburtstag, datJahrestage, datTasks, datGeplanteTransaktionen,
                                datDepot, datGebot, datEinkauf};
    for (int i = 0; i < 7; ++i) {
        ResumeNext([&] {
            const QString query = QString::fromLatin1(TodayLists()[i].query);
            controls[i]->setRecordset(datPando->Database().OpenRecordset(query, db::dbOpenSnapshot));
        });
    }
    fraVLToday->show();
    fraVLToday->raise();
    grdUebersicht->hide();
    MousePointer::Set(MousePointer::Default);
}

// Measures what each of the four columns needs, lets TodayPlacesFor divide the frame and then
// places buttons and lists. Measurements in pixels are turned into twips first, because the places
// are worked out in twips. For a size TodayArranges rejects, the former places stay, but the date
// is still brought up to date.
void frmMain::LayoutTodayPage()
{
    lblDate->setText(vb::Format(QDate::currentDate(), QStringLiteral("dddd, dd. mmmm yyyy")));
    const int w = toTwips(fraVLToday->width());
    const int h = toTwips(fraVLToday->height());
    if (!TodayArranges(w, h))
        return;
    // Keeps the left edge and stretches the bar to the right edge of the frame. Both values are
    // pixels, so nothing is converted.
    imgVLTodayVerlauf->resize(fraVLToday->width() - imgVLTodayVerlauf->x(), imgVLTodayVerlauf->height());
    // Column of each list, in the order of the Today lists.
    const int columnOf[7] = {1, 2, 0, 3, 1, 2, 3};
    // Lists 0 and 4 share column 1, lists 1 and 5 column 2, lists 3 and 6 column 3, in each case
    // upper and lower. The tasks, list 2, have column 0 to themselves.
    const bool secondRow[7] = {false, false, false, false, true, true, true};
    QPushButton* buttons[7] = {cmdGebutrstage, cmdJahrestage, cmdAufgaben, cmdGeplanteTransaktionen,
                               cmdDepot, cmdGebot, cmdVorrat};
    DBGrid* grids[7] = {dbgrdGebutrstag, dbgrdJahrestage, dbgrdTasks, dbgrdGeplanteTrans,
                        dbgrdDepot, dbgrdGebot, dbgrdVorrat};
    // The room each column needs for its buttons' captions and its lists'
    // headings; a list's one column leaves room for the list's frame, its
    // record selectors and its scroll bar, so that no heading ends behind
    // the bar.
    int beside = 250;
    // The largest value of all the lists counts for every column, and it is at least 250 twips.
    for (const DBGrid* grid : grids) {
        const int selectors = grid->RecordSelectors() ? grid->verticalHeader()->width() : 0;
        beside = qMax(beside, toTwips(2 * grid->frameWidth() + selectors
                                      + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid)));
    }
    std::array<int, 4> needs{};
    for (int i = 0; i < 7; ++i) {
        const QHeaderView* header = grids[i]->horizontalHeader();
        int heading = header->fontMetrics().horizontalAdvance(grids[i]->Columns()[0].Caption())
                      + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // The list widens a narrower column to its caption and the room for
        // the sort mark: given a pixel, the column shows what it needs.
        if (grids[i]->horizontalHeader()->count() > 0) {
            // This width serves only for measuring; the loop at the end sets the real one. The
            // header must have a section, otherwise there is no column 0 to read back.
            grids[i]->Columns()[0].setWidth(toTwips(1));
            heading = qMax(heading, grids[i]->columnWidth(0));
        }
        // A reference into needs, so two lists sharing a column leave the larger need there. The
        // extra room is added to the heading only, as a button has no frame or scroll bar to allow
        // for.
        int& need = needs[columnOf[i]];
        need = qMax(need, qMax(toTwips(buttons[i]->sizeHint().width()), toTwips(heading) + beside));
    }
    const TodayPlaces p = TodayPlacesFor(w, h, needs, beside);
    for (int i = 0; i < 7; ++i) {
        const int column = columnOf[i];
        const int left = p.lefts[column];
        const bool tasks = grids[i] == dbgrdTasks;
        const int gridTop = secondRow[i] ? p.secondGridTop : TodayFirstGridTop;
        const int buttonTop = secondRow[i] ? p.secondButtonTop : TodayFirstButtonTop;
        grids[i]->setGeometry(twips(left), twips(gridTop), twips(p.widths[column]),
                              twips(tasks ? p.tasksHeight : p.smallGridHeight));
        grids[i]->Columns()[0].setWidth(p.columnWidths[column]);
        buttons[i]->setGeometry(twips(left), twips(buttonTop), twips(p.widths[column]), twips(TodayButtonHeight));
    }
}

// list must be an index of TodayLists(); the buttons pass 0 to 6 and it is not checked here. The
// open module forms are unloaded first, then the window changes module, and only then is the new
// form opened, so that it meets the overview of its own module.
void frmMain::TodayButton_Click(int list)
{
    const TodayList& target = TodayLists()[list];
    // The depot's button leaves the pointer alone.
    const bool pointer = target.area != modules::Area::Depot;
    if (pointer)
        MousePointer::Set(MousePointer::Hourglass);
    ResumeNext([&] { basOpeners::UnloadModuleForms(*this); });
    qint16 module = modules::Number(target.area);
    SomethingClicked(module);
    // Lets the window paint the new module before the form is opened.
    QCoreApplication::processEvents();
    ResumeNext([&] { basVelunda::OpenModuleForm(target.area, target.page, *m_overview); });
    if (pointer)
        MousePointer::Set(MousePointer::Default);
}
