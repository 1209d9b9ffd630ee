#include "game/frmVLXBricksDial.h"

#include "game/GameState.h"
#include "game/SquareStrip.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"

#include "platform/ui/ImageBox.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                        | Qt::WindowCloseButtonHint;

QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return b;
}

} // namespace

frmVLXBricksDial::frmVLXBricksDial(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmVLXBricksDial"));
    setWindowFlags(DialogFlags);
    setWindowTitle(QStringLiteral("VLXBricks"));
    setFixedSize(twips(4410), twips(3660));

    lblFormTitle = game::TitleLabel(this, QStringLiteral("VLXBricks -Auswahl"));
    lblFormTitle->setGeometry(twips(120), twips(120), twips(2895), twips(375));
    imgLOGO = new ImageBox(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->setStretch(true);
    imgLOGO->setGeometry(twips(3360), twips(120), twips(975), twips(495));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips(150), twips(990), 32, 32);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setWordWrap(true);
    lbl1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl1->setGeometry(twips(765), twips(960), twips(3555), twips(2010));

    comCancel = button(this, "comCancel", QStringLiteral("Abbruch"), 105, 3105, 1380, 450);
    comDef = button(this, "comDef", QStringLiteral("Jetzt &Starten"), 1545, 3105, 2745, 450);
    comDef->setDefault(true);
    SetDefaultButton(comDef);
    SetCancelButton(comCancel);
    connect(comDef, &QPushButton::clicked, this, [this] { comDef_Click(); });
    connect(comCancel, &QPushButton::clicked, this, [this] { comCancel_Click(); });
}

void frmVLXBricksDial::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
    const QString& title = game::gsBricksDialogTitle;
    if (title == game::StartTitle) {
        comCancel->setText(QStringLiteral("Abbruch"));
        comDef->setText(QStringLiteral("Starten"));
    } else if (title == game::PauseTitle) {
        comCancel->setText(QStringLiteral("Stop"));
        comDef->setText(QStringLiteral("&Weitermachen"));
    } else if (title == game::GameOverTitle) {
        comCancel->hide();
        SetCancelButton(nullptr);
        comDef->setText(QStringLiteral("OK"));
    }
    SetCaption(title);
    comDef->setFocus();   // Enter answers yes
    lbl1->setText(QString(game::gsBricksDialogText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    LocalizefrmVLXBricksDial();
}

void frmVLXBricksDial::comDef_Click()
{
    game::gbBricksDialogAnswer = true;
    Unload();
}

void frmVLXBricksDial::comCancel_Click()
{
    game::gbBricksDialogAnswer = false;
    Unload();
}

frmVLXBricksHelp::frmVLXBricksHelp(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmVLXBricksHelp"));
    setWindowFlags(DialogFlags);
    setWindowTitle(QStringLiteral("VLXBricks - Anleitung"));
    setFixedSize(twips(9195), twips(6330));
    txtHint = new QPlainTextEdit(this);
    txtHint->setObjectName(QStringLiteral("txtHint"));
    txtHint->setGeometry(twips(120), twips(120), twips(8895), twips(5655));
    txtHint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(8.25);
    txtHint->setFont(courier);
    txtHint->setPlainText(InstructionsText());
    cmdOK = button(this, "cmdOK", QStringLiteral("&OK"), 3120, 5880, 3015, 375);
    cmdOK->setDefault(true);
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

QString frmVLXBricksHelp::InstructionsText()
{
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
    text += QStringLiteral(
        "Pro Teil gibt es 100 Punkte, pro entfernte Reihe 1.000 Punkte, pro Level\n"
        "100.000 geteilt durch die Anzahl der Reihen dieses Levels (je schneller, desto\n"
        "mehr), und alle 5 Levels weitere 50.000 Punkte.\n\n");
    text += QStringLiteral("Wir wünschen Viel Spass und Erfolg.");
    return text;
}
