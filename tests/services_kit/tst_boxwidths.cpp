// List boxes and read-only boxes take room for their texts from the room
// their window has free: never over a neighbour, never outside their
// parent, never growing the window once it is shown.
#include "tst_services_kit.h"

#include "TextFit.h"
#include "UiDriver.h"

#include "services/kit/BoxWidths.h"
#include "platform/ui/Form.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

const QString kLongEntry = QStringLiteral("Münzkatalog Deutschland und Europa");

// "Euro" and the long entry after `fillers` short entries: a list of fifty
// is long, and its box grows with what it shows; one of a few entries
// shows any of them whole.
void addEntries(QComboBox* list, int fillers)
{
    for (int i = 1; i <= fillers; ++i)
        list->addItem(QStringLiteral("Eintrag %1").arg(i));
    list->addItems({QStringLiteral("Euro"), kLongEntry});
}

// A fixed-size window of two labelled fields side by side, as a field
// page lays them out: a list box at the left, a typed box at the right.
struct TwoFields {
    QWidget window;
    QComboBox* list = new QComboBox;
    QLineEdit* typed = new QLineEdit;

    // `chosen`: the entry the list shows when the window loads.
    explicit TwoFields(int width, const QString& chosen = {}, int fillers = 50)
    {
        auto* grid = new QGridLayout(&window);
        grid->addWidget(new QLabel(QStringLiteral("Katalog")), 0, 0);
        grid->addWidget(list, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Serie")), 0, 2);
        grid->addWidget(typed, 0, 3);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        // Measured by characters, as every list box of a module form: a page
        // keeps its width whatever the lists hold.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(6);
        addEntries(list, fillers);
        list->setCurrentText(QStringLiteral("Euro"));
        if (!chosen.isEmpty())
            list->setCurrentText(chosen);
        window.setFixedSize(width, 60);
        boxwidths::FitAll(window);
        window.show();
    }
};

// The room the box's field gives its text.
int fieldWidth(QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width();
}

} // namespace

void ServicesKitTest::listBoxTakesFreeRoom_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("whole");
    QTest::newRow("room beside it") << 520 << true;
    QTest::newRow("too little room") << 300 << false;
}

// A chosen entry longer than the box: the box grows into the page's free
// room, the neighbour's column narrows down to what it needs, the window
// keeps its size; with too little room the box takes what there is.
void ServicesKitTest::listBoxTakesFreeRoom()
{
    QFETCH(int, width);
    QFETCH(bool, whole);
    TwoFields page(width);
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    const int before = page.list->width();
    QVERIFY(fieldWidth(page.list) < page.list->fontMetrics().horizontalAdvance(kLongEntry));

    chooseItem(page.list, kLongEntry);
    QTRY_VERIFY(page.list->width() > before);
    QCoreApplication::processEvents();

    QCOMPARE(page.window.size(), QSize(width, 60));
    QCOMPARE(textfit::Misplaced(&page.window), QStringList());
    QCOMPARE(fieldWidth(page.list) >= page.list->fontMetrics().horizontalAdvance(kLongEntry), whole);
    QVERIFY(page.list->geometry().right() < page.typed->geometry().left());
    // Its list still drops down wide enough for every entry.
    QVERIFY(page.list->view()->minimumWidth() > page.list->fontMetrics().horizontalAdvance(kLongEntry));
}

// A window whose box lacks room when it loads grows before it is first
// shown, by no more than the box lacks, and keeps that size afterwards.
void ServicesKitTest::formGrowsAtLoadForItsBoxes()
{
    TwoFields page(300, kLongEntry);
    const int grown = page.window.width();
    QVERIFY(grown > 300);
    QVERIFY(grown < 300 + page.list->fontMetrics().horizontalAdvance(kLongEntry));
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    QVERIFY(fieldWidth(page.list) >= page.list->fontMetrics().horizontalAdvance(kLongEntry));
    QCOMPARE(textfit::Misplaced(&page.window), QStringList());

    chooseItem(page.list, QStringLiteral("Euro"));
    chooseItem(page.list, kLongEntry);
    QCoreApplication::processEvents();
    QCOMPARE(page.window.size(), QSize(grown, 60));
}

// A short list's box shows its longest entry whole from the start, where
// the page has room or the window can grow at load; the texts boxes show
// come first: where the room holds only one, the shown text is whole.
void ServicesKitTest::shortListShowsItsLongestEntry()
{
    for (const int width : {520, 300}) {
        TwoFields page(width, {}, 3);
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        QCOMPARE(page.list->currentText(), QStringLiteral("Euro"));
        QVERIFY2(fieldWidth(page.list) >= page.list->fontMetrics().horizontalAdvance(kLongEntry), qPrintable(QString::number(width)));
        QVERIFY(page.window.width() >= width);
        QCOMPARE(textfit::Misplaced(&page.window), QStringList());
    }

    // Two such texts are wider than the screen (800 px): the window grows
    // to the screen's width and the shown one is whole.
    const QString longer = kLongEntry + QStringLiteral(", Ausgabe 2024 mit allen Nachträgen");
    QWidget window;
    auto* grid = new QGridLayout(&window);
    auto* shown = new QComboBox;
    auto* few = new QComboBox;
    grid->addWidget(few, 0, 0);
    grid->addWidget(shown, 0, 1);
    for (QComboBox* list : {shown, few}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(6);
    }
    for (int i = 1; i <= 50; ++i)
        shown->addItem(QStringLiteral("Eintrag %1").arg(i));
    shown->addItem(longer);
    shown->setCurrentText(longer);
    few->addItems({QStringLiteral("Euro"), longer});
    few->setCurrentText(QStringLiteral("Euro"));
    const int longText = shown->fontMetrics().horizontalAdvance(longer);
    QVERIFY(2 * longText > 800);
    window.setFixedSize(300, 40);
    boxwidths::FitAll(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.width() > 300);
    QVERIFY(fieldWidth(shown) >= longText);
    QVERIFY(fieldWidth(few) < longText);
    QCOMPARE(textfit::Misplaced(&window), QStringList());
}

// A form that fills its list at its first activation, after it is shown,
// grows once more for it then; a later activation filling a longer entry
// leaves it as it is.
void ServicesKitTest::formGrowsOnceForWhatItsFirstActivationFills()
{
    class FillingForm : public Form {
    public:
        QComboBox* list = new QComboBox;
        QString entry = kLongEntry;

    protected:
        void Form_Activate() override { list->addItem(entry); }
    };
    FillingForm form;
    auto* grid = new QGridLayout(&form);
    grid->addWidget(new QLabel(QStringLiteral("Katalog")), 0, 0);
    grid->addWidget(form.list, 0, 1);
    form.list->addItem(QStringLiteral("Euro"));
    form.setFixedSize(200, 60);
    form.Load();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.RunPendingActivation();
    QVERIFY(form.width() > 200);
    QVERIFY(fieldWidth(form.list) >= form.list->fontMetrics().horizontalAdvance(kLongEntry));
    QCOMPARE(textfit::Misplaced(&form), QStringList());

    const QSize grown = form.size();
    form.entry = kLongEntry + QStringLiteral(" mit Nachträgen");
    form.Activate();
    QCoreApplication::processEvents();
    QCOMPARE(form.size(), grown);
}

// At a fixed place a box grows to the right into free room: up to the next
// control on its line, up to its parent's edge, never narrower than placed.
void ServicesKitTest::placedBoxGrowsUpToItsNeighbour()
{
    QWidget dialog;
    dialog.setFixedSize(400, 100);
    auto* blocked = new QComboBox(&dialog);
    blocked->setGeometry(10, 10, 80, 24);
    auto* neighbour = new QPushButton(QStringLiteral("Suchen"), &dialog);
    neighbour->setGeometry(200, 10, 80, 24);
    auto* free = new QComboBox(&dialog);
    free->setGeometry(10, 50, 80, 24);
    auto* edge = new QComboBox(&dialog);
    edge->setGeometry(300, 80, 60, 20);
    for (QComboBox* list : {blocked, free, edge}) {
        addEntries(list, 50);
        list->setCurrentText(QStringLiteral("Euro"));
    }
    boxwidths::FitAll(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    for (QComboBox* list : {blocked, free, edge})
        chooseItem(list, kLongEntry);
    QCOMPARE(blocked->geometry(), QRect(10, 10, 200 - 4 - 10, 24));
    QVERIFY(free->width() > 80 && free->width() < 400 - 4 - 10);
    QVERIFY(fieldWidth(free) >= free->fontMetrics().horizontalAdvance(kLongEntry));
    QCOMPARE(edge->geometry(), QRect(300, 80, 400 - 4 - 300, 20));
    QCOMPARE(textfit::Misplaced(&dialog), QStringList());
    QCOMPARE(dialog.size(), QSize(400, 100));

    // A short list's box takes room for its longest entry at once and
    // keeps it when a shorter entry is chosen.
    auto* few = new QComboBox(&dialog);
    few->setGeometry(10, 80, 80, 18);
    addEntries(few, 2);
    boxwidths::FitList(few);
    QVERIFY(fieldWidth(few) >= few->fontMetrics().horizontalAdvance(kLongEntry));
    const int grown = few->width();
    chooseItem(few, QStringLiteral("Euro"));
    QCOMPARE(few->width(), grown);
}

// A value shown read-only takes room for the widest value it has shown; a
// box being typed into scrolls instead.
void ServicesKitTest::shownValueTakesRoomTypedBoxScrolls()
{
    QWidget window;
    auto* grid = new QGridLayout(&window);
    auto* shown = new QLineEdit;
    shown->setReadOnly(true);
    auto* typed = new QLineEdit;
    grid->addWidget(shown, 0, 0);
    grid->addWidget(typed, 0, 1);
    window.setFixedSize(520, 60);
    boxwidths::FitAll(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int before = shown->width();

    shown->setText(kLongEntry + kLongEntry.left(8));
    typeInto(typed, QStringLiteral("Katalog der Muenzen Deutschlands und Europas"));
    QTRY_VERIFY(shown->width() > before);
    QCOMPARE(textfit::CutTexts(&window), QStringList());
    QVERIFY(typed->width() < typed->fontMetrics().horizontalAdvance(typed->text()));
    // A shorter value later leaves the page as it is.
    const int grown = shown->width();
    shown->setText(QStringLiteral("Euro"));
    QCoreApplication::processEvents();
    QCOMPARE(shown->width(), grown);
    QCOMPARE(window.size(), QSize(520, 60));
}
