/*
 * Builds the option panel of the slide show and moves its values between the controls and the
 * DiaShow settings. The constructor creates the controls at fixed twips positions but sets no
 * values, so LoadDiaShowSettings has to be called before they mean anything. Lists are stored as
 * positions, check boxes as "1" or "0", and text fields as typed. A confirmed reset puts defaults
 * into the controls and saves at once. The thumbnail width list is passed in from outside and may
 * be null.
 */
#include "media/SlideShowOptions.h"

#include "media/SlideShowLists.h"

#include "services/records/basVelunda.h"

#include "platform/settings/Settings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace media {

namespace {

const QString kApp = QStringLiteral("VELUNDA");
const QString kSection = QStringLiteral("DiaShow");

QString stored(const QString& key, const QString& defaultValue)
{
    return settings::GetSetting(kApp, kSection, key, defaultValue);
}

void store(const QString& key, const QString& value)
{
    settings::SaveSetting(kApp, kSection, key, value);
}

// A stored position that is no number or lies outside the list leaves the
// list without a selection.
void selectPosition(ComboBox* list, const QString& text)
{
    // For a list of 24 entries "19" selects position 19, while "24", "-1" and "abc" all end in -1,
    // which clears the selection.
    bool ok = false;
    const int position = text.trimmed().toInt(&ok);
    list->setCurrentIndex(ok && position >= 0 && position < list->count() ? position : -1);
}

// Reads a stored check box state as 1 for a nonzero whole number and as 0 for anything else: "1"
// and "-1" give 1, while "0" and "True" give 0.
int checkValue(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value != 0 ? 1 : 0;
}

QString checkText(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// The width list is not created here, merely read and set through the pointer, so a list that is
// passed in has to stay alive while settings are loaded, saved or reset.
SlideShowOptions::SlideShowOptions(ComboBox* thumbWidth, QWidget* parent)
    : QGroupBox(QStringLiteral("Präsentation - Optionen"), parent)
    , m_thumbWidth(thumbWidth)
{
    setObjectName(QStringLiteral("fraPresentOptions"));
    // Gives the panel an opaque background, so that whatever lies beneath it does not show
    // through.
    setAutoFillBackground(true);

    // Long captions take two lines; the rows leave room for them.
    const auto label = [this](const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setGeometry(twips(120), twips(top), twips(1900), twips(480));
        return l;
    };
    const auto list = [this](const char* name, const QStringList& entries, int top) {
        auto* box = new ComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(entries);
        box->setMaxVisibleItems(20);
        box->setGeometry(twips(2040), twips(top), twips(2415), twips(315));
        return box;
    };
    const auto field = [this](const char* name, int top) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(twips(2040), twips(top), twips(495), twips(285));
        return box;
    };
    const auto check = [this](const char* name, const QString& caption, int left, int top, int width) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(twips(left), twips(top), twips(width), twips(255));
        return box;
    };

    label(QStringLiteral("Übergang vor dem Aufblenden"), 360);
    TransStyleCB = list("TransStyleCB", EffectList(), 360);
    label(QStringLiteral("Verzögerung [in ms]"), 960);
    TransDelay = field("TransDelay", 960);
    chkStretch = check("chkStretch", QStringLiteral("Maximale Grösse"), 2600, 960, 1950);
    label(QStringLiteral("Farbtiefe"), 1320);
    TransGradientSteps = field("TransGradientSteps", 1320);
    label(QStringLiteral("Stil des Füllmusters"), 1680);
    TransFillStyleCB = list("TransFillStyleCB", FillStyleList(), 1680);
    label(QStringLiteral("Effekt beim Zeichnen des Bildes"), 2160);
    EfxStyleCB = list("EfxStyleCB", EffectList(), 2160);
    label(QStringLiteral("Pause zwischen den Bildern [sec]"), 2640);
    cboDelay = list("cboDelay", DelayList(), 2640);
    // Editable so that a pause outside the list can be typed; NoInsert keeps a typed value from
    // being added to the list when Enter is pressed.
    cboDelay->setEditable(true);
    cboDelay->setInsertPolicy(QComboBox::NoInsert);
    // Wide enough for "(manual)"; the two boxes beside it move right a little.
    cboDelay->setGeometry(twips(2040), twips(2640), twips(1320), twips(315));
    chkRepeatPresentation = check("chkRepeatPresentation", QStringLiteral("endlos"), 3420, 2640, 1100);
    chkWithSound = check("chkWithSound", QStringLiteral("mit Ton"), 3420, 2880, 1100);
    // Hidden, but still loaded, saved and reset with the other controls, so its state comes from
    // the settings or a reset and not from a click.
    chkWithSound->hide();
    cmdResetSettings = new QPushButton(QStringLiteral("Standardeinstellung wiederherstellen"), this);
    cmdResetSettings->setObjectName(QStringLiteral("cmdResetSettings"));
    cmdResetSettings->setGeometry(twips(120), twips(3240), twips(4335), twips(375));

    // Only digits and , - . / type into the pause; Backspace passes.
    KeyRules::apply(cboDelay->lineEdit(), {KeyRule::Chars{44, 57, {8}}});

    connect(cmdResetSettings, &QPushButton::clicked, this, [this] { cmdResetSettings_Click(); });
}

// The list defaults are the constants that ResetDiaShowSettings uses as well, while the text
// defaults "(manual)", "0" and "20" are repeated there and have to be changed in both places.
void SlideShowOptions::LoadDiaShowSettings()
{
    selectPosition(EfxStyleCB, stored(QStringLiteral("EfxStyleCB"), QString::number(DefaultEffect)));
    selectPosition(TransStyleCB, stored(QStringLiteral("TransStyleCB"), QString::number(DefaultTransition)));
    selectPosition(TransFillStyleCB, stored(QStringLiteral("TransFillStyleCB"), QString::number(DefaultFillStyle)));
    if (m_thumbWidth)
        m_thumbWidth->setText(QStringLiteral("1500"));
    cboDelay->setText(stored(QStringLiteral("cboDelay"), QStringLiteral("(manual)")));
    TransDelay->setText(stored(QStringLiteral("TransDelay"), QStringLiteral("0")));
    TransGradientSteps->setText(stored(QStringLiteral("TransGradientSteps"), QStringLiteral("20")));
    // This key differs from the control's name; SaveDiaShowSettings has to write the same one.
    chkStretch->setChecked(checkValue(stored(QStringLiteral("MaximizeImages"), QStringLiteral("0"))));
    chkRepeatPresentation->setChecked(checkValue(stored(QStringLiteral("chkRepeatPresentation"), QStringLiteral("0"))));
    chkWithSound->setChecked(checkValue(stored(QStringLiteral("chkWithSound"), QStringLiteral("1"))));
}

// Writes positions and texts as they stand, without checking them. A list without a selection is
// stored as "-1", which selectPosition turns back into no selection on the next load.
void SlideShowOptions::SaveDiaShowSettings()
{
    store(QStringLiteral("EfxStyleCB"), QString::number(EfxStyleCB->currentIndex()));
    store(QStringLiteral("TransStyleCB"), QString::number(TransStyleCB->currentIndex()));
    store(QStringLiteral("TransFillStyleCB"), QString::number(TransFillStyleCB->currentIndex()));
    if (m_thumbWidth)
        store(QStringLiteral("cboThumbWidth"), m_thumbWidth->Text());
    store(QStringLiteral("cboDelay"), cboDelay->Text());
    store(QStringLiteral("TransDelay"), TransDelay->text());
    store(QStringLiteral("TransGradientSteps"), TransGradientSteps->text());
    store(QStringLiteral("MaximizeImages"), checkText(chkStretch));
    store(QStringLiteral("chkRepeatPresentation"), checkText(chkRepeatPresentation));
    store(QStringLiteral("chkWithSound"), checkText(chkWithSound));
}

void SlideShowOptions::ResetDiaShowSettings()
{
    EfxStyleCB->setCurrentIndex(DefaultEffect);
    TransStyleCB->setCurrentIndex(DefaultTransition);
    TransFillStyleCB->setCurrentIndex(DefaultFillStyle);
    if (m_thumbWidth)
        m_thumbWidth->setText(QStringLiteral("1500"));
    cboDelay->setText(QStringLiteral("(manual)"));
    chkRepeatPresentation->setChecked(false);
    chkWithSound->setChecked(true);
    TransDelay->setText(QStringLiteral("0"));
    TransGradientSteps->setText(QStringLiteral("20"));
    // Has to come last, because SaveDiaShowSettings takes its values from the controls; called
    // earlier, it would store the old ones.
    SaveDiaShowSettings();
}

void SlideShowOptions::cmdResetSettings_Click()
{
    // Any answer other than OK leaves both the controls and the stored settings as they were.
    if (Dialogs::MsgBox(QStringLiteral("Standardeinstellungen werden zurückgesetzt."), Msg::OKCancel,
                        basVelunda::MainCaption())
        != Msg::OK)
        return;
    ResetDiaShowSettings();
}

} // namespace media
