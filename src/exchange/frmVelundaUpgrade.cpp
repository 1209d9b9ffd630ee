#include "exchange/frmVelundaUpgrade.h"

#include "exchange/DatabaseUpdate.h"
#include "exchange/ExchangeHooks.h"
#include "exchange/FitText.h"

#include "platform/AppError.h"
#include "platform/ErrorTrace.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ImageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "services/dialogs/DialogPlacement.h"
#include "services/dialogs/Logo.h"
#include "services/settings/basConstants.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>



using namespace exchange;

namespace {

template <class W>
W* Placed(W* widget, const QString& name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return widget;
}

const QString SiteAddress = QStringLiteral("https://www.velunda.de/updates/");

} // namespace

frmVelundaUpgrade::frmVelundaUpgrade(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmVelundaUpgrade"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    SetCaption(QStringLiteral("VELUNDA Update"));
    setFixedSize(twips(5790), twips(2040));
    UseDialogFont(this);
    lblFormTitle = Placed(new QLabel(QStringLiteral("VELUNDA Update"), this), QStringLiteral("lblFormTitle"), 240, 120, 4200, 375);
    QFont bold = lblFormTitle->font();
    bold.setBold(true);
    bold.setPointSize(12);
    lblFormTitle->setFont(bold);
    lblFormTitle->installEventFilter(this);
    imgLOGO = Placed(new ImageBox(this), QStringLiteral("imgLOGO"), 4575, 120, 975, 495);
    imgLOGO->setStretch(true);
    lblDescription = Placed(new QLabel(QStringLiteral("Eine VELUNDA Update Datei wurde gefunden. Klicken Sie auf 'Update durchführen'."),
                                       this),
                            QStringLiteral("lblDescription"), 240, 600, 4200, 780);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdOK = Placed(new QPushButton(QStringLiteral("Update durchführen"), this), QStringLiteral("cmdOK"), 3000, 1500, 1695, 375);
    cmdOK->setEnabled(false);
    cmdCancel = Placed(new QPushButton(QStringLiteral("&Zurück"), this), QStringLiteral("cmdCancel"), 1095, 1500, 1695, 375);
    cmdCopy = Placed(new QPushButton(QStringLiteral("VELUNDA im Internet"), this), QStringLiteral("cmdCopy"), 3000, 900, 1695, 375);
    cmdCopy->hide();
    static const char* const captions[] = {"Beschreibung", "Neue Tabellen", "Neue Queries", "Neue Forms / etc",
                                           "Silent (ohne Benutzer Info)", "Developer Description (internal use only)", "Datum"};
    for (int i = 0; i < 7; ++i) {
        QLabel* label = Placed(new QLabel(QString::fromUtf8(captions[i]), this), QStringLiteral("Label%1").arg(i + 1),
                               240, 2400 + i * 600, 3735, 255);
        QLineEdit* box = Placed(new QLineEdit(this), QStringLiteral("txt%1").arg(i + 1), 4080, 2400 + i * 600, 6255, 315);
        // The update file is only read: the developer view shows its record.
        box->setReadOnly(true);
        label->hide();
        box->hide();
        labels << label;
        txt << box;
    }
    Label8 = Placed(new QLabel(QStringLiteral("-1 = TRUE; 0=FALSE"), this), QStringLiteral("Label8"), 4080, 2400 + 4 * 600 + 315,
                    3000, 255);
    Label8->hide();
    SetDefaultButton(cmdCancel);
    SetCancelButton(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmVelundaUpgrade::Form_Load()
{
    m_titleClicks = 1;
    DialogPlacement::PlaceOverMainWindow(*this);
    basVelunda::SetLogoPicture(imgLOGO);
    const QString file = UpdateFilePath(programHooks().programFolder());
    const UpdateFileState state = CheckUpdateFile(file);
    if (state == UpdateFileState::Ready) {
        const QStringList record = UpdateDescription(file);
        for (int i = 0; i < txt.size(); ++i)
            txt[i]->setText(record.value(i));
        cmdOK->setEnabled(true);
    } else {
        QString text = state == UpdateFileState::Missing
            ? QStringLiteral("Es wurde keine VELUNDA Update Datei gefunden. ")
            : QStringLiteral("Die VELUNDA Update Datei ist beschädigt und kann nicht gelesen werden. ");
        lblDescription->setText(text + QStringLiteral("\r\rÜber den aktuellen Stand der VELUNDA Updates können Sie sich auf der "
                                                      "VELUNDA Internetseite informieren: \r\r")
                                + SiteAddress);
        cmdOK->setEnabled(false);
        // The longer text with the web address gets the room it needs above the buttons.
        const int need = lblDescription->heightForWidth(lblDescription->width());
        if (need > lblDescription->height()) {
            lblDescription->resize(lblDescription->width(), need);
            setFixedHeight(lblDescription->geometry().bottom() + 1 + twips(180 + 540));
        }
    }
    Form_Resize();
}

void frmVelundaUpgrade::Form_Activate()
{
    MousePointer::Set(MousePointer::Default);
}

void frmVelundaUpgrade::Form_Resize()
{
    const int w = ScaleWidth();
    const int h = ScaleHeight();
    const int top = h - 540;
    cmdCancel->move(twips(w / 2 - 1695 - 100), twips(top));
    cmdOK->move(twips(w / 2 + 100), twips(top));
    cmdCopy->move(twips(w / 2 + 100), twips(h - 1140));
}

bool frmVelundaUpgrade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblFormTitle && event->type() == QEvent::MouseButtonDblClick)
        lblFormTitle_DblClick();
    return Form::eventFilter(watched, event);
}

void frmVelundaUpgrade::lblFormTitle_DblClick()
{
    ++m_titleClicks;
    if (m_titleClicks < 4)
        return;
    setFixedSize(twips(10635), twips(7395));
    for (QLineEdit* box : txt)
        box->show();
    for (QLabel* label : labels)
        label->show();
    Form_Resize();
}

void frmVelundaUpgrade::cmdOK_Click()
{
    MousePointer::Set(MousePointer::Hourglass);
    UpdateResult result;
    try {
        const db::Database target = db::OpenDatabase(basConstants::gsDBPath);
        result = RunDatabaseUpdate(target, UpdateFilePath(programHooks().programFolder()), [](const QString& table) {
            MousePointer::Set(MousePointer::Default);
            const QString start = table == QLatin1String("tblModuln") ? QStringLiteral("Dieses Upgdate (")
                                                                       : QStringLiteral("Dieses Update (");
            Dialogs::MsgBox(start + table + QStringLiteral(") ist nicht mehr erforderlich."), Msg::Information);
            MousePointer::Set(MousePointer::Hourglass);
        });
    } catch (const AppError& e) {
        result.errorNumber = e.number();
        result.errorText = e.text();
        result.errorDetail = e.detail();
    }
    MousePointer::Set(MousePointer::Default);
    if (!result.done) {
        // Only the number, the text and the statement: the log holds no path
        // or connect string beyond what the message shows.
        qCWarning(lcServices, "Database update failed: %d %s (%s)", result.errorNumber, qPrintable(result.errorText),
                  qPrintable(result.errorDetail));
        Dialogs::MsgBox(QStringLiteral("Die folgende Situation ist aufgetreten: ") + QString::number(result.errorNumber)
                            + QStringLiteral("\r - ") + result.errorText
                            + QStringLiteral("\r\rDie Funktion wurde abgebrochen; die Datenbank ist unverändert."),
                        Msg::Exclamation);
        return;
    }
    Dialogs::MsgBox(QStringLiteral("Das VELUNDA Update wurde erfolgreich durchgeführt.\rBitte starten Sie die Anwendung neu."),
                    Msg::Information);
    if (!CloseOtherWindows()) {
        Dialogs::MsgBox(QStringLiteral("Ein geöffnetes Fenster konnte nicht geschlossen werden. Bitte schließen Sie die "
                                       "Anwendung selbst und starten Sie sie neu."),
                        Msg::Exclamation);
        Unload();
        return;
    }
    Unload();
    programHooks().endProgram();
}

bool frmVelundaUpgrade::CloseOtherWindows()
{
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && !qobject_cast<QMainWindow*>(w) && dynamic_cast<FormLifecycle*>(w))
            open << w;
    }
    bool closed = true;
    for (const QPointer<QWidget>& w : open) {
        if (!w)
            continue;
        auto* form = dynamic_cast<FormLifecycle*>(w.data());
        if (form && form->IsLoaded() && !form->Unload())
            closed = false;
    }
    return closed;
}
