/*
 * Builds the window for the personal data store, with a log-in page, a password page and a data
 * page, and wires it to its handlers. The data control comes first, because the name boxes on two
 * pages bind to it. The pages follow, and only then are the secret boxes and buttons looked up by
 * object name, so those names must match basUserData::SecretFields and connectHandlers. No
 * separate flag holds the log-in state: the frames built here start hidden, and their visibility
 * is the state.
 */
#include "modules/userdata/frmUserData.h"

#include "modules/userdata/basUserData.h"

#include "services/kit/ClickTable.h"
#include "services/kit/ModuleFrame.h"
#include "services/kit/FieldPage.h"
#include "services/kit/ModuleFormControls.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/SSTab.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formcontrols;

namespace {

QLabel* wrapped(const QString& name, const char* text)
{
    QLabel* label = named(caption(text), name);
    label->setWordWrap(true);
    return label;
}

// A password box: each character shows as "*".
QLineEdit* masked(QLineEdit* box)
{
    box->setEchoMode(QLineEdit::Password);
    return box;
}

// Stands in for the hidden frames while nobody is logged in; index is the label's place in
// lblEnterPasswortFirst. For example, warning(0, 12) gives a bold 12-point
// lblEnterPasswortFirst_0, and warning(1, 10) a 10-point lblEnterPasswortFirst_1 that is not bold.
QLabel* warning(int index, int pointSize)
{
    QLabel* label = named(caption("Bitte geben Sie zuerst Ihr Kennwort ein."),
                          QStringLiteral("lblEnterPasswortFirst_%1").arg(index));
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(index == 0);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label->setPalette(pal);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The user's name above a page's frames, bound to the record.
QLineEdit* nameRow(QVBoxLayout* page, DataControl* data, const fieldpage::Field& name)
{
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    return fieldpage::build(grid, data, {name}).get<QLineEdit>(QString::fromLatin1(name.name));
}

} // namespace

frmUserData::frmUserData(OverviewSource& overview) : ModuleFormBase(modules::Area::UserData, overview)
{
    setObjectName(QStringLiteral("frmUserData"));
    SetCaption(QStringLiteral("Persönliche Daten"));

    m_datPando = AddDataControl("datPando", "qryUserData");

    // No record buttons: the user is chosen by name. "Zurueck" outside the
    // visible area: the Esc key triggers it.
    const moduleframe::Parts frame =
        BuildFrame({.title = "Geheimnummern, Kennwörter, Persönliches", .recordButtons = false, .logoSize = 0,
                    .escape = moduleframe::Escape::OutOfSight, .tabPadding = -1});
    frame.title->setObjectName(QStringLiteral("lblTitle"));
    m_tabs->setUsesScrollButtons(false);
    // A braced list is evaluated from left to right, and the builders need that: buildPasswordPage
    // appends warning 0, then buildDataPage appends warning 1 and reads it back by index. The page
    // order also matters to the handlers, which switch by number: setTab(0) for the log-in,
    // setTab(1) for the password page, setTab(2) for the data.
    AddPages({{buildLoginPage(), "Anmeldung"}, {buildPasswordPage(), "Kennwortverwaltung"},
              {buildDataPage(), "Anwenderdaten"}});

    // The design state: logged out.
    for (const basUserData::SecretField& secret : basUserData::SecretFields())
        m_secretBoxes << findChild<QWidget*>(QString::fromLatin1(secret.box));
    // Hidden explicitly, since a child left alone would appear together with the form. LoggedIn
    // reads fraPINNumbers->isHidden(), so a visible frame would count as a log-in although no key
    // is held.
    for (QGroupBox* frame : {fraChangePasswort, fraPINNumbers, fraOtherPINs})
        frame->hide();
    connectHandlers();
}

QWidget* frmUserData::buildLoginPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* g = new QGridLayout(titledFrame(outer, "", "fraAnmeldung"));
    g->addWidget(wrapped(QStringLiteral("lblAnmeldeBeschreibung"),
                         "In diesem Programmteil befinden sich besonders geschützte Daten. Alle weiteren "
                         "Funktionen dieses Programmteils können nur bedient werden, wenn Sie im Eingabefeld "
                         "das richtige Kennwort eingeben."),
                 0, 0, 1, 3);
    g->addWidget(caption("Benutzerauswahl"), 1, 0, 1, 3);
    cboBenutzer = named(new ComboBox, QStringLiteral("cboBenutzer"));
    // Names can only be picked, not typed, so a chosen entry always has a list index under which
    // cboBenutzer_Click finds the user's BenutzerID.
    cboBenutzer->setEditable(false);
    g->addWidget(cboBenutzer, 2, 0);
    g->addWidget(button(QStringLiteral("cmdNeuerBenutzer"), "Neuer Benutzer ..."), 2, 1);
    g->addWidget(button(QStringLiteral("cmdBenutzerLoeschen"), "Benutzer löschen"), 2, 2);
    g->addWidget(caption("Bitte geben Sie Ihr Kennwort ein"), 3, 0, 1, 3);
    txtEntryPassword = masked(edit(QStringLiteral("txtEntryPassword")));
    g->addWidget(txtEntryPassword, 4, 0);
    g->addWidget(button(QStringLiteral("cmdCommitPasswortCheck"), "&Ok"), 4, 1);
    g->setColumnStretch(0, 1);
    // Row 5 is empty and takes the spare height, which keeps the rows above it together at the
    // top.
    g->setRowStretch(5, 1);
    return page;
}

QWidget* frmUserData::buildPasswordPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* v = new QVBoxLayout(titledFrame(outer, "Kennwort neu / ändern", "fraKennwort"));
    // The name has never been cut while typed.
    m_txtDefaultFeld = nameRow(v, m_datPando, {.caption = "Benutzername", .name = "txtDefaultFeld", .field = "Nachname",
                                               .keys = {KeyRule::EnterAsTab}, .maxLength = 0});
    // Must be the first label appended, because the next line and the data page address the list
    // by fixed index.
    lblEnterPasswortFirst << warning(0, 12);
    v->addWidget(lblEnterPasswortFirst[0], 1);
    // Takes the place of the warning above it once logged in. Both have stretch 1 and ShowLoggedIn
    // shows one or the other, so the page keeps its proportions.
    fraChangePasswort = named(new QGroupBox, QStringLiteral("fraChangePasswort"));
    // Passwords are not cut while typed: a longer one is refused with a
    // word when it is used (PasswordLengthAccepted).
    const fieldpage::Controls boxes = fieldpage::build(fraChangePasswort, nullptr, {
        {.caption = "Bitte geben Sie Ihr neues Kennwort ein", .name = "txtNewPasswort1", .row = 0,
         .keys = {KeyRule::EnterAsTab}},
        {.caption = "Bitte bestätigen Sie Ihr neues Kennwort", .name = "txtNewPasswort2", .row = 1,
         .keys = {KeyRule::EnterAsTab}},
    });
    txtNewPasswort1 = masked(boxes.get<QLineEdit>(QStringLiteral("txtNewPasswort1")));
    txtNewPasswort2 = masked(boxes.get<QLineEdit>(QStringLiteral("txtNewPasswort2")));
    // Sits in row 1, the row of the confirmation box. The handler compares both boxes before it
    // changes anything.
    fieldpage::gridOf(fraChangePasswort)->addWidget(button(QStringLiteral("cmdCommitPasswortChange"), "&OK"), 1, 2);
    v->addWidget(fraChangePasswort, 1);
    // Not in lblEnterPasswortFirst, so this notice stays visible whether or not someone is logged
    // in.
    v->addWidget(wrapped(QStringLiteral("lblWarnung"),
                         "ACHTUNG: Durch die Vergabe eines Kennwortes schützen Sie den Zugriff auf die sensiblen "
                         "Daten in diesem Programmteil. Merken Sie sich dieses Kennwort. Bei Verlust können Sie "
                         "nicht mehr auf die Daten dieses Programmteils zugreifen!"));
    return page;
}

QWidget* frmUserData::buildDataPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* v = new QVBoxLayout(titledFrame(outer, "Persönliche Daten", "fraDaten"));
    QLineEdit* shownName = nameRow(v, m_datPando, {.caption = "Benutzername", .name = "txtNachname",
                                                   .field = "Nachname", .readOnly = true});
    // The name is only displayed here and is edited on the password page; without focus the Tab
    // key passes over it.
    shownName->setFocusPolicy(Qt::NoFocus);
    QPalette pal = shownName->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));   // the menu colour
    shownName->setPalette(pal);
    lblEnterPasswortFirst << warning(1, 10);
    v->addWidget(lblEnterPasswortFirst[1], 1);

    // The secrets are not bound: they are opened and sealed by the form's
    // own code, in the order of basUserData::SecretFields.
    auto* frames = new QHBoxLayout;
    // Each box name below must equal a box entry of basUserData::SecretFields. A name that does
    // not match leaves a null pointer in m_secretBoxes; boxText then returns "" for it, and the
    // next save would seal that empty text over the stored secret.
    fraPINNumbers = named(new QGroupBox(QStringLiteral("Geheimzahlen und Kennwörter")), QStringLiteral("fraPINNumbers"));
    fieldpage::build(fraPINNumbers, nullptr, {
        {.caption = "EC-Karte", .name = "txtEC_PIN", .row = 0, .keys = {KeyRule::EnterAsTab}, .maxLength = 50},
        {.caption = "PIN-Nr. der Kreditkarte", .name = "txtCreditcard", .row = 1},
        {.caption = "On-Line-Dienst-Passwort", .name = "txtOnline", .row = 2},
        {.caption = "Home-Banking Kennwort", .name = "txtBanking", .row = 3},
        {.caption = "Handy-PIN", .name = "txtHandy", .row = 4},
        {.caption = "Sonstiges", .name = "txtSonstiges", .row = 5},
    });
    frames->addWidget(fraPINNumbers, 3);
    fraOtherPINs = named(new QGroupBox(QStringLiteral("Weitere geheime Daten")), QStringLiteral("fraOtherPINs"));
    // The notes are the one secret held in a QPlainTextEdit instead of a QLineEdit. boxText and
    // setBoxText handle just these two classes, so a box of another kind would read as empty and
    // ignore what is set.
    const fieldpage::Controls notes =
        fieldpage::build(fraOtherPINs, nullptr, {{.name = "txtOtherPins", .kind = fieldpage::Kind::Memo}});
    notes.get<QPlainTextEdit>(QStringLiteral("txtOtherPins"))->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    frames->addWidget(fraOtherPINs, 2);
    v->addLayout(frames, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Kept in a member because its state changes: openSecrets enables it, and
    // cmdCommitChanges_Click disables it again after a save attempt.
    cmdCommitChanges = button(QStringLiteral("cmdCommitChanges"), "Änderungen speichern");
    buttons->addWidget(cmdCommitChanges);
    buttons->addWidget(button(QStringLiteral("cmdCancel"), "Abbrechen"));
    v->addLayout(buttons);
    return page;
}

void frmUserData::connectHandlers()
{
    // Buttons are matched by the object names given in the page builders, so a renamed button must
    // be renamed here too. cmdCancel goes straight to LogOut, which empties the boxes without
    // writing, so unsaved edits are dropped.
    onClicks(this, {
        {"cmdCommitPasswortCheck", [this] { cmdCommitPasswortCheck_Click(); }},
        {"cmdNeuerBenutzer", [this] { cmdNeuerBenutzer_Click(); }},
        {"cmdBenutzerLoeschen", [this] { cmdBenutzerLoeschen_Click(); }},
        {"cmdCommitPasswortChange", [this] { cmdCommitPasswortChange_Click(); }},
        {"cmdCommitChanges", [this] { cmdCommitChanges_Click(); }},
        {"cmdCancel", [this] { LogOut(); }},
    });
    // FillUserCombo blocks the combo box's signals while it refills the list, so this does not run
    // for entries being added or for the index being reset.
    connect(cboBenutzer, &ComboBox::Click, this, [this] { cboBenutzer_Click(); });
    // The record guard: any move, write, re-read or close logs out.
    connect(m_datPando, &DataControl::Validate, this, [this](int&, int&) { LogOut(); }, Qt::DirectConnection);
    // The handler answers through the reference r, setting it to 0. The direct connection runs it
    // inside the emit, so the answer is there when the emitter continues; a queued call would come
    // too late.
    connect(m_datPando, &DataControl::Error, this, [this](int e, int& r) { datPando_Error(e, r); },
            Qt::DirectConnection);

    // Enter in the password box runs the same check as the Ok button.
    KeyRules::apply(txtEntryPassword, {KeyRule::OnEnter{[this] { cmdCommitPasswortCheck_Click(); }}});
}
