/*
 * Provides two modal windows of the game: a question box for start, pause and game over, and a
 * page of instructions. The caller of the question box fills the shared title and text before
 * showing it and reads the shared answer once ShowModal has returned. The title also selects the
 * button captions while the box loads. The instructions need no such exchange, as their text is
 * built in and set in the constructor.
 */
#include "game/frmVLXBricksDial.h"

#include "game/GameState.h"
#include "game/SquareStrip.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/kit/PlacedControls.h"

#include "platform/ui/ImageBox.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// Shared by both windows: a title bar with a close button, but no resizing, which suits their
// fixed sizes.
constexpr Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                        | Qt::WindowCloseButtonHint;

} // namespace

// Builds the controls with provisional captions. What depends on the occasion is filled in by
// Form_Load.
frmVLXBricksDial::frmVLXBricksDial(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmVLXBricksDial"));
    setWindowFlags(DialogFlags);
    setWindowTitle(QStringLiteral("VLXBricks"));
    setFixedSize(twips(4410), twips(3660));

    using placed::Kind;
    placed::build(this, {
        {.kind = Kind::Label, .name = "lblFormTitle", .left = 120, .top = 120, .width = 2895, .height = 375,
         .make = [this](QWidget* parent) {
             return lblFormTitle = game::TitleLabel(parent, QStringLiteral("VLXBricks -Auswahl"));
         }},
        {.kind = Kind::Image, .name = "imgLOGO", .into = imgLOGO, .left = 3360, .top = 120, .width = 975,
         .height = 495},
        {.kind = Kind::Label, .name = "Image1", .into = Image1, .left = 150, .top = 990, .width = 480, .height = 480},
        {.kind = Kind::Label, .name = "lbl1", .into = lbl1, .left = 765, .top = 960, .width = 3555, .height = 2010},
        {.kind = Kind::Button, .name = "comCancel", .into = comCancel, .text = "Abbruch", .left = 105, .top = 3105,
         .width = 1380, .height = 450},
        {.kind = Kind::Button, .name = "comDef", .into = comDef, .text = "Jetzt &Starten", .left = 1545, .top = 3105,
         .width = 2745, .height = 450},
    });
    imgLOGO->setStretch(true);
    // The question mark keeps its 32 pixels at any screen resolution.
    Image1->resize(32, 32);
    // The box of 480 twips equals 32 pixels only at 15 twips to the pixel. The size set above
    // keeps label and icon alike at other scalings.
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lbl1->setWordWrap(true);
    lbl1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    comDef->setDefault(true);
    SetDefaultButton(comDef);
    SetCancelButton(comCancel);
    connect(comDef, &QPushButton::clicked, this, [this] { comDef_Click(); });
    connect(comCancel, &QPushButton::clicked, this, [this] { comCancel_Click(); });
}

// Reads the shared title and text at load time, so the caller has to set both before showing the
// box.
void frmVLXBricksDial::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
    const QString& title = game::gsBricksDialogTitle;
    // The titles act as keys. With the pause title, Stop means no and Weitermachen means yes. A
    // title that matches none of the three keeps the captions from the constructor.
    if (title == game::StartTitle) {
        comCancel->setText(QStringLiteral("Abbruch"));
        comDef->setText(QStringLiteral("Starten"));
    } else if (title == game::PauseTitle) {
        comCancel->setText(QStringLiteral("Stop"));
        comDef->setText(QStringLiteral("&Weitermachen"));
    } else if (title == game::GameOverTitle) {
        comCancel->hide();
        // Game over leaves nothing to decide. The hidden button must not remain the cancel button,
        // or the box would still refer to a control that the player cannot see.
        SetCancelButton(nullptr);
        comDef->setText(QStringLiteral("OK"));
    }
    SetCaption(title);
    comDef->setFocus();   // Enter answers yes
    // The line ends are changed in a copy, which leaves the shared text as the caller wrote it.
    lbl1->setText(QString(game::gsBricksDialogText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    LocalizefrmVLXBricksDial();
}

// The answer is written before the box closes, because the caller reads it as soon as ShowModal
// returns.
void frmVLXBricksDial::comDef_Click()
{
    game::gbBricksDialogAnswer = true;
    Unload();
}

// Records a no in the same order, answer first and then the close. In the start box this means no
// game, in the pause box it means the end of the current one.
void frmVLXBricksDial::comCancel_Click()
{
    game::gbBricksDialogAnswer = false;
    Unload();
}

// The instructions do not depend on the state of the game, so the whole content is set here and
// loading just places the window.
frmVLXBricksHelp::frmVLXBricksHelp(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmVLXBricksHelp"));
    setWindowFlags(DialogFlags);
    setWindowTitle(QStringLiteral("VLXBricks - Anleitung"));
    setFixedSize(twips(9195), twips(6330));
    using placed::Kind;
    placed::build(this, {
        {.kind = Kind::Memo, .name = "txtHint", .into = txtHint, .left = 120, .top = 120, .width = 8895,
         .height = 5655},
        {.kind = Kind::Button, .name = "cmdOK", .into = cmdOK, .text = "&OK", .left = 3120, .top = 5880, .width = 3015,
         .height = 375},
    });
    txtHint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"));
    // The instructions line up their arrows with blanks, which needs a fixed-width font. The hint
    // makes Qt choose another such font where Courier New is absent.
    courier.setStyleHint(QFont::Monospace);
    // The size is fractional, and setPointSize takes whole numbers only.
    courier.setPointSizeF(8.25);
    txtHint->setFont(courier);
    txtHint->setPlainText(InstructionsText());
    cmdOK->setDefault(true);
    // One button serves as default and cancel button, since both ways out of this window mean the
    // same.
    SetDefaultButton(cmdOK);
    SetCancelButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmVLXBricksHelp::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    LocalizefrmVLXBricksHelp();
}

void frmVLXBricksHelp::cmdOK_Click() { Unload(); }

// Joins the German text from headings, rules and paragraphs. It is static and uses no control, so
// it can be called without a window. The lines are broken by hand to suit the width of the text
// box.
QString frmVLXBricksHelp::InstructionsText()
{
    // 59 dashes and a line end, set under each heading but not under the closing wish.
    const QString rule = QString(59, QLatin1Char('-')) + QLatin1Char('\n');
    QString text;
    text += QStringLiteral("Einleitung\n") + rule;
    text += QStringLiteral(
        "Diese Variante des bekannten Spiels hat Levels mit unterschiedlich breiten\n"
        "Spielfeldern. Um den nächsten Level zu erreichen, genügt es, alle Reihen zu\n"
        "entfernen, in denen ein 'Gelber Ball' liegt.\n\n");
    text += QStringLiteral("D A S     S P I E L \n") + rule;
    text += QStringLiteral(
        "Das Spiel beginnt auf Level 0. Solange das Spielfenster nicht geschlossen wird,\n"
        "können Sie immer wieder spielen und so die Levels hinaufsteigen: Wer vor Level 3\n"
        "scheitert, beginnt wieder bei Level 0, wer auf Level 14 scheitert, kann bei\n"
        "Level 12 wieder beginnen. Es gibt bis zu 100 Levels; wenn es keine weiteren\n"
        "Levels mehr gibt, werden 'Zufällige Levels' berechnet.\n\n");
    text += QStringLiteral("Das Spiel ist folgendermassen zu bedienen (Tastatur):\n") + rule;
    // Tab and padding blanks put the arrows in one column. Keys and effects are repeated by hand
    // from Form_KeyDown in the game window, so a change there has to be carried over here.
    text += QStringLiteral("\t- Cursor LINKS     --> Teil nach links bewegen\n"
                           "\t- Cursor RECHTS    --> Teil nach rechts bewegen\n"
                           "\t- Cursor NachOben  --> Teil drehen\n"
                           "\t- Cursor NachUnten --> Teil schneller nach unten bewegen\n\n");
    text += QStringLiteral("'Erweitern mit Bällen' - Option\n") + rule;
    text += QStringLiteral(
        "Ist die Option eingeschaltet, fallen weitere Bälle als Teile herunter. Das ist\n"
        "manchmal nützlich und manchmal ärgerlich, denn auch diese Bälle müssen\n"
        "entfernt werden.\n\n");
    text += QStringLiteral("Punkte\n") + rule;
    // Restates the scoring in words, with nothing computed: by this wording a level of 20 rows
    // brings 100,000 / 20 = 5,000 points. A change to the game's scoring needs a change here too.
    text += QStringLiteral(
        "Pro Teil gibt es 100 Punkte, pro entfernte Reihe 1.000 Punkte, pro Level\n"
        "100.000 geteilt durch die Anzahl der Reihen dieses Levels (je schneller, desto\n"
        "mehr), und alle 5 Levels weitere 50.000 Punkte.\n\n");
    text += QStringLiteral("Wir wünschen Viel Spass und Erfolg.");
    return text;
}
