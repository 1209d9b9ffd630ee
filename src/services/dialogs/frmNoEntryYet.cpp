/*
 * Lays out a white hint window of fixed size whose texts and picture are set once in the
 * constructor. What depends on the running program waits for Form_Load: the position, the logo and
 * the caption, which is borrowed from the main window. The single button leads to Unload.
 */
#include "services/dialogs/frmNoEntryYet.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/dialogs/NoEntryPicture.h"

#include "platform/ui/FormWork.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// The parent owns the label, so callers may drop the pointer. Position and size are given in
// twips, and longer text wraps within the given width.
QLabel* addLabel(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return label;
}

} // namespace

frmNoEntryYet::frmNoEntryYet(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmNoEntryYet"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(8955), twips(4740));
    setAutoFillBackground(true);
    // The automatic background fill paints with the palette's Window role, so that role has to be
    // the white one.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    QLabel* heading = addLabel(this, QStringLiteral("Bedienhinweis"), 240, 120, 6000, 360);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(12);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: blue"));
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(twips(240), twips(500), twips(8475), twips(30));

    // The texts are stacked by hand: 600 + 300 gives the next top of 900, and the third runs from
    // 1260 to 1860, just above the picture at 1920. A taller text means moving all that follows.
    QLabel* bold = addLabel(this, QStringLiteral("Sie können noch keine Änderungen vornehmen,"), 240, 600, 8475, 300);
    QFont boldFont = bold->font();
    boldFont.setBold(true);
    bold->setFont(boldFont);
    addLabel(this, QStringLiteral("Sie haben noch keinen Eintrag angelegt."), 240, 900, 8475, 300);
    addLabel(this,
             QStringLiteral("Um einen neuen Eintrag anzulegen, drücken Sie bitte auf dieses Symbol auf der "
                            "Symbolleiste, oder wählen Sie aus dem Menü \"System\" \"Neuer Eintrag\" an."),
             240, 1260, 8475, 600);

    imgHint = new QLabel(this);
    imgHint->setObjectName(QStringLiteral("imgHint"));
    imgHint->setGeometry(twips(277), twips(1920), twips(8400), twips(1410));
    // The picture is requested in the label's own size; change both sizes together, since the
    // label does not scale it.
    imgHint->setPixmap(NoEntryPicture(QSize(twips(8400), twips(1410))));

    cmdExit = new QPushButton(QStringLiteral("Zurück"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(twips(7395), twips(4080), twips(1320), twips(420));
    // The only button serves as both default and cancel button.
    cmdExit->setDefault(true);
    SetDefaultButton(cmdExit);
    SetCancelButton(cmdExit);
    QObject::connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    imgLOGO = new QLabel(this);
    imgLOGO->setObjectName(QStringLiteral("imgLOGO"));
    imgLOGO->hide();
}

void frmNoEntryYet::Form_Load()
{
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
    // Without a main window there is no caption to borrow, and the form keeps the one it has.
    if (FormLifecycle* main = DialogPlacement::MainWindow())
        SetCaption(main->Caption());
    LocalizefrmNoEntryYet();
    QCoreApplication::processEvents();
}

void frmNoEntryYet::Form_Activate()
{
    DoEvents(this);
    MousePointer::Set(MousePointer::Default);
}

void frmNoEntryYet::cmdExit_Click()
{
    Unload();
}
