#include "tst_game.h"

#include "ProgramRun.h"
#include "TestFixture.h"

#include "app/frmMain.h"
#include "game/BoardView.h"
#include "game/BricksGame.h"
#include "game/GameState.h"
#include "game/LevelFile.h"
#include "game/SquareStrip.h"
#include "game/frmVLXBricks.h"
#include "game/frmVLXBricksDial.h"

#include "platform/ui/Msg.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

game::Level level(int width, float speed, const QMap<int, QString>& rows)
{
    game::Level l;
    l.Width = width;
    l.Speed = speed;
    for (int r = 0; r < game::BoardRows; ++r) {
        QString row(width + 1, QLatin1Char('0'));
        row[0] = row[width] = QLatin1Char('1');
        if (r == 0 || r == game::FloorRow)
            row.fill(QLatin1Char('1'));
        l.Rows[std::size_t(r)] = rows.value(r, row);
    }
    return l;
}

// Level 0: four balls filling row 20 of a board four columns wide. Level 1
// and on: row 2 walled up, so the first piece cannot fall; level 2 is 16
// wide. Slow falls: the
// test moves the pieces with the keys.
void writeLevels(const QString& programFolder)
{
    game::LevelTable levels;
    levels.fill(level(5, 30000, {{2, QStringLiteral("111111")}}));
    levels[0] = level(5, 30000, {{20, QStringLiteral("188881")}});
    levels[2] = level(16, 30000, {{2, QString(17, QLatin1Char('1'))}});
    QFile file(programFolder + game::LevelFileName);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the level file");
    file.write(game::LevelFileText(levels, {}));
}

// A seed whose first piece of the first game is the bar: two pieces are
// dealt when the window loads, the third falls first.
std::uint32_t seedForBar()
{
    for (std::uint32_t seed = 1;; ++seed) {
        game::BricksGame twin(seed);
        for (int i = 0; i < 3; ++i)
            twin.PickNextPiece();
        if (twin.NextType == 1)
            return seed;
    }
}

QString shown(QWidget& window, const char* name)
{
    return findControl<QLabel>(&window, QString::fromLatin1(name))->text();
}

void answerDialog(TestFixture& fx, bool yes, QString* title = nullptr, QString* text = nullptr)
{
    fx.dialogs().handleForm(QStringLiteral("frmVLXBricksDial"), [=](QWidget& dialog) {
        auto* box = static_cast<frmVLXBricksDial*>(&dialog);
        if (title)
            *title = box->windowTitle();
        if (text)
            *text = box->lbl1->text() + QLatin1Char('|') + (box->comCancel->isVisible() ? "cancel" : "") + box->comDef->text();
        click(yes ? box->comDef : box->comCancel);
    });
}

} // namespace

void TestBricksWindow::playsALevelWithTheKeyboard()
{
    TestFixture fx;
    writeLevels(fx.programFolder());
    game::ResetState(seedForBar());
    frmMain* main = StartProgram(fx, QStringLiteral("vlxbricks"));
    QVERIFY(main);
    QString overTitle, overText, startTitle;
    bool played = false;
    fx.dialogs().handleForm(QStringLiteral("frmVLXBricks"), [&](QWidget& window) {
        auto* form = static_cast<frmVLXBricks*>(&window);
        // The level file read back: level 0 is four columns wide.
        QCOMPARE(shown(window, "lblLevel0"), QStringLiteral("0"));
        QCOMPARE(shown(window, "lblSpeed0"), QStringLiteral("30000"));
        QCOMPARE(form->P1->width(), 4 * 16 + twips(60));
        // The narrow board keeps the window wide enough for the ball option.
        QVERIFY(form->width() >= form->chkBalls->geometry().right());
        QCOMPARE(form->cmdStartStop->text(), QStringLiteral("Start"));

        answerDialog(fx, true, &startTitle);
        pressKey(form->P1, Qt::Key_S);
        QCOMPARE(startTitle, game::StartTitle);
        QVERIFY(!form->chkBalls->isEnabled());
        QCOMPARE(shown(window, "lblScore0"), QStringLiteral("3"));
        QTRY_COMPARE_WITH_TIMEOUT(form->cmdStartStop->text(), QStringLiteral("&Stop"), 5000);
        QCOMPARE(shown(window, "lblScore0"), QStringLiteral("0000"));
        QCOMPARE(shown(window, "lblScore1"), QStringLiteral("0000"));

        // The bar drops onto the balls: both rows go, the level is done.
        pressKey(form->P1, Qt::Key_Left);   // refused by the wall
        pressKey(form->P1, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(shown(window, "lblLevel0"), QStringLiteral("1"), 3000);
        QCOMPARE(shown(window, "lblLines0"), QStringLiteral("2"));
        QCOMPARE(shown(window, "lblScore0"), QStringLiteral("52000"));   // 2 rows, 100000 / 2
        QTRY_COMPARE_WITH_TIMEOUT(shown(window, "lblScore0"), QStringLiteral("52100"), 4000);

        // On level 1 the next piece cannot leave row 1: the game ends.
        answerDialog(fx, true, &overTitle, &overText);
        pressKey(form->P1, Qt::Key_Down);
        QCOMPARE(overTitle, game::GameOverTitle);
        QCOMPARE(form->cmdStartStop->text(), QStringLiteral("&Start"));
        QCOMPARE(shown(window, "lblLevel0"), QStringLiteral("0"));   // restart level of level 1
        QVERIFY(form->chkBalls->isEnabled());
        QCOMPARE(game::State().RestartLevel, 0);

        fx.dialogs().answerMsgBox(Msg::No);
        click(form->cmdOK);
        QVERIFY(form->isVisible());
        fx.dialogs().answerMsgBox(Msg::Yes);
        pressKey(form->P1, Qt::Key_Escape);
        played = true;
    });
    chooseMenuItem(main, QStringLiteral("mnuHomeVLXBricks"));
    QVERIFY(played);
    QCOMPARE(overText, QStringLiteral("Mit einer Punktzahl von   52100\nhaben Sie folgende Leistung erzielt:\n")
                           + QString(78, QLatin1Char('-'))
                           + QStringLiteral("\n\nHaben Sie die Tastatur nicht gefunden ?\n|OK"));
    const QStringList texts = fx.dialogs().texts();
    QCOMPARE(texts.count(QStringLiteral("Wollen Sie wirklich abbrechen ?")), 2);
    FinishProgram(main);
}

void TestBricksWindow::pauseAndLevelSelection()
{
    TestFixture fx;
    writeLevels(fx.programFolder());
    game::ResetState(seedForBar());
    frmMain* main = StartProgram(fx, QStringLiteral("VLXBRICKS"));
    QVERIFY(main);
    fx.dialogs().handleForm(QStringLiteral("frmVLXBricks"), [&](QWidget& window) {
        auto* form = static_cast<frmVLXBricks*>(&window);
        // Three double clicks on the title show level 2; Start begins there.
        for (int i = 0; i < 3; ++i)
            doubleClick(form->lblFormTitle);
        QCOMPARE(shown(window, "lblLevel0"), QStringLiteral("2"));
        // Width 16: the board 3660 twips wide, the window 2025 + 3660 + 180.
        QCOMPARE(form->P1->width(), twips(3660));
        QVERIFY(form->width() >= twips(5865));
        QCOMPARE(form->lblFormTitle->width(), form->width() - form->lblFormTitle->x() - twips(1400));
        answerDialog(fx, false);   // Abbruch starts nothing
        click(form->cmdStartStop);
        QCOMPARE(form->cmdStartStop->text(), QStringLiteral("Start"));
        answerDialog(fx, true);
        click(form->cmdStartStop);
        QTRY_COMPARE_WITH_TIMEOUT(form->cmdStartStop->text(), QStringLiteral("&Stop"), 5000);
        QCOMPARE(game::State().GameStartLevel, 2);
        // Esc asks; No keeps the game running.
        fx.dialogs().answerMsgBox(Msg::No);
        pressKey(form->P1, Qt::Key_Escape);
        QVERIFY(form->isVisible());
        QVERIFY(form->tmrPlay.isActive());
        // S during the game: the pause; going on, then stopping.
        QString title;
        answerDialog(fx, true, &title);
        pressKey(form->P1, Qt::Key_S);
        QCOMPARE(title, game::PauseTitle);
        QVERIFY(game::State().Running);
        QVERIFY(form->tmrPlay.isActive());
        answerDialog(fx, false);
        pressKey(form->P1, Qt::Key_S);
        QCOMPARE(form->cmdStartStop->text(), QStringLiteral("&Start"));
        QCOMPARE(shown(window, "lblLevel0"), QStringLiteral("0"));
        QVERIFY(!form->tmrPlay.isActive());
        fx.dialogs().answerMsgBox(Msg::Yes);
        click(form->cmdOK);
    });
    chooseMenuItem(main, QStringLiteral("mnuHomeVLXBricks"));
    FinishProgram(main);
}
