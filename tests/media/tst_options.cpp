/*
 * Checks how the picture browser loads, changes, resets and stores the options of the slide show.
 * Each test hands pictures to a MediaFixture, and withBrowser opens the window, works its controls
 * and closes it. Closing is what normally stores the options, so checks of stored values mostly
 * follow the withBrowser call; checks made inside it show what is stored earlier. The tests count
 * on a fixture that starts with no stored options.
 */
#include "tst_media.h"

#include "MediaFixture.h"

#include "media/MediaForms.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Msg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Both names must match the place the browser itself uses, since the tests read and write its
// settings directly.
const QString kApp = QStringLiteral("VELUNDA");
const QString kSection = QStringLiteral("DiaShow");

// Returns "<fehlt>" for a key that was never stored, which tells a missing setting from one stored
// with its default.
QString stored(const char* key)
{
    return settings::GetSetting(kApp, kSection, QString::fromLatin1(key), QStringLiteral("<fehlt>"));
}

// Opens the browser, runs the action on it, closes it with "Zurück [Esc]".
void withBrowser(MediaFixture& fx, const std::function<void(QWidget&)>& action)
{
    // The handler has to be in place before the browser opens. It holds fx and action by
    // reference, so it must run before this function returns.
    fx.dialogs().handleForm(QStringLiteral("frmBrowser"), [&](QWidget& form) {
        // A failed check inside action returns from action only; the click on cmdExit still
        // follows and closes the form.
        action(form);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdExit")));
    });
    media::ShowPictureBrowser(fx.browser);
}

} // namespace

void OptionsTest::firstOpeningDefaultsAndClosingStoresAll()
{
    MediaFixture fx;
    fx.handOver({fx.picture(QStringLiteral("a.png"))});
    withBrowser(fx, [](QWidget& form) {
        // The frame with the options starts hidden, but its controls already carry their values
        // and can be read.
        QVERIFY(findControl<QWidget>(&form, QStringLiteral("fraPresentOptions"))->isHidden());
        QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("EfxStyleCB"))->currentText(),
                 QStringLiteral("Uhrzeiger - doppelt"));
        QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("TransStyleCB"))->currentText(),
                 QStringLiteral("Zufall Block"));
        QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("TransFillStyleCB"))->currentText(),
                 QStringLiteral("Diagonal nach aussen 1"));
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("TransDelay"))->text(), QStringLiteral("0"));
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("TransGradientSteps"))->text(), QStringLiteral("20"));
        QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("cboDelay"))->currentText(), QStringLiteral("(manual)"));
        QVERIFY(!findControl<QCheckBox>(&form, QStringLiteral("chkStretch"))->isChecked());
        QVERIFY(!findControl<QCheckBox>(&form, QStringLiteral("chkRepeatPresentation"))->isChecked());
        QVERIFY(findControl<QCheckBox>(&form, QStringLiteral("chkWithSound"))->isChecked());
        QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("cboThumbWidth"))->currentText(), QStringLiteral("1500"));

        auto* options = findControl<QCheckBox>(&form, QStringLiteral("chkOptionen"));
        click(options);
        QVERIFY(findControl<QWidget>(&form, QStringLiteral("fraPresentOptions"))->isVisible());
        click(options);
        QVERIFY(findControl<QWidget>(&form, QStringLiteral("fraPresentOptions"))->isHidden());
    });
    // The style lists are stored by position, not by text: 73 is "Uhrzeiger - doppelt", 36 "Zufall
    // Block" and 19 "Diagonal nach aussen 1". Reordering a list would change the meaning of stored
    // settings.
    QCOMPARE(stored("EfxStyleCB"), QStringLiteral("73"));
    QCOMPARE(stored("TransStyleCB"), QStringLiteral("36"));
    QCOMPARE(stored("TransFillStyleCB"), QStringLiteral("19"));
    // Width and delay are stored as the text shown, unlike the style lists.
    QCOMPARE(stored("cboThumbWidth"), QStringLiteral("1500"));
    QCOMPARE(stored("cboDelay"), QStringLiteral("(manual)"));
    QCOMPARE(stored("TransDelay"), QStringLiteral("0"));
    QCOMPARE(stored("TransGradientSteps"), QStringLiteral("20"));
    // The state of chkStretch is stored under this key, not under the name of the control.
    QCOMPARE(stored("MaximizeImages"), QStringLiteral("0"));
    QCOMPARE(stored("chkRepeatPresentation"), QStringLiteral("0"));
    QCOMPARE(stored("chkWithSound"), QStringLiteral("1"));
}

void OptionsTest::choicesComeBackButWidthStartsAt1500()
{
    MediaFixture fx;
    fx.handOver({fx.picture(QStringLiteral("a.png"))}, {fx.file(QStringLiteral("a.wav"), "RIFF")});
    withBrowser(fx, [](QWidget& form) {
        // Opens the options frame, which is hidden at first, before its controls are used.
        click(findControl<QCheckBox>(&form, QStringLiteral("chkOptionen")));
        chooseItem(findControl<QComboBox>(&form, QStringLiteral("EfxStyleCB")), QStringLiteral("Tropfen"));
        chooseItem(findControl<QComboBox>(&form, QStringLiteral("TransFillStyleCB")), QStringLiteral("Kreuzlinien"));
        click(findControl<QCheckBox>(&form, QStringLiteral("chkRepeatPresentation")));
        // On by default, so this click switches the sound off, while the clicks before and after
        // it switch their boxes on.
        click(findControl<QCheckBox>(&form, QStringLiteral("chkWithSound")));
        click(findControl<QCheckBox>(&form, QStringLiteral("chkStretch")));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("TransDelay")), QStringLiteral("250"));
        // The blank belongs to the list entry and has to survive storing and loading.
        chooseItem(findControl<QComboBox>(&form, QStringLiteral("cboDelay")), QStringLiteral("30 "));
        chooseItem(findControl<QComboBox>(&form, QStringLiteral("cboThumbWidth")), QStringLiteral("400"));
    });
    // The width is stored like the rest, although the next opening does not take it up. This check
    // shows that 1500 below comes from the opening and not from a failed save.
    QCOMPARE(stored("cboThumbWidth"), QStringLiteral("400"));
    QCOMPARE(stored("cboDelay"), QStringLiteral("30 "));

    // A second opening on the same fixture finds what the first one stored: "Tropfen" is position
    // 30 and "Kreuzlinien" position 6.
    withBrowser(fx, [](QWidget& form) {
        QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("EfxStyleCB"))->currentIndex(), 30);
        QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("TransFillStyleCB"))->currentIndex(), 6);
        QVERIFY(findControl<QCheckBox>(&form, QStringLiteral("chkRepeatPresentation"))->isChecked());
        QVERIFY(!findControl<QCheckBox>(&form, QStringLiteral("chkWithSound"))->isChecked());
        QVERIFY(findControl<QCheckBox>(&form, QStringLiteral("chkStretch"))->isChecked());
        QCOMPARE(findControl<QLineEdit>(&form, QStringLiteral("TransDelay"))->text(), QStringLiteral("250"));
        QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("cboDelay"))->currentText(), QStringLiteral("30 "));
        QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("cboThumbWidth"))->currentText(), QStringLiteral("1500"));
    });
}

void OptionsTest::resetKeepsMaximumSize()
{
    MediaFixture fx;
    fx.handOver({fx.picture(QStringLiteral("a.png"))});
    withBrowser(fx, [&](QWidget& form) {
        click(findControl<QCheckBox>(&form, QStringLiteral("chkOptionen")));
        chooseItem(findControl<QComboBox>(&form, QStringLiteral("EfxStyleCB")), QStringLiteral("Tropfen"));
        click(findControl<QCheckBox>(&form, QStringLiteral("chkStretch")));
        click(findControl<QCheckBox>(&form, QStringLiteral("chkRepeatPresentation")));
        typeInto(findControl<QLineEdit>(&form, QStringLiteral("TransGradientSteps")), QStringLiteral("99"));
        // The answer is laid ready before the click, because the message box comes up during it.
        fx.dialogs().answerMsgBox(Msg::OK);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdResetSettings")));
        QCOMPARE(fx.dialogs().shown().last().text, QStringLiteral("Standardeinstellungen werden zurückgesetzt."));
        QCOMPARE(fx.dialogs().shown().last().buttons, Msg::OKCancel);
        // Stored at once, before the window closes.
        QCOMPARE(stored("EfxStyleCB"), QStringLiteral("73"));
        // chkStretch was switched on above and stays so, while the other changed options fall
        // back: effect 30 to 73, gradient steps 99 to 20.
        QCOMPARE(stored("MaximizeImages"), QStringLiteral("1"));
        QCOMPARE(stored("chkRepeatPresentation"), QStringLiteral("0"));
        QCOMPARE(stored("TransGradientSteps"), QStringLiteral("20"));
        QVERIFY(findControl<QCheckBox>(&form, QStringLiteral("chkStretch"))->isChecked());
    });
}

void OptionsTest::resetCancelled()
{
    MediaFixture fx;
    fx.handOver({fx.picture(QStringLiteral("a.png"))});
    withBrowser(fx, [&](QWidget& form) {
        click(findControl<QCheckBox>(&form, QStringLiteral("chkOptionen")));
        chooseItem(findControl<QComboBox>(&form, QStringLiteral("EfxStyleCB")), QStringLiteral("Tropfen"));
        fx.dialogs().answerMsgBox(Msg::Cancel);
        click(findControl<QPushButton>(&form, QStringLiteral("cmdResetSettings")));
        QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("EfxStyleCB"))->currentText(), QStringLiteral("Tropfen"));
        // Choosing an entry stores nothing by itself, and a cancelled reset must not store either,
        // so the key is still missing here.
        QCOMPARE(stored("EfxStyleCB"), QStringLiteral("<fehlt>"));
    });
    // Closing stores the choice that survived the cancelled reset, position 30 instead of the
    // default 73.
    QCOMPARE(stored("EfxStyleCB"), QStringLiteral("30"));
}

void OptionsTest::delayTakesOnlyNumberKeys()
{
    MediaFixture fx;
    fx.handOver({fx.picture(QStringLiteral("a.png"))});
    withBrowser(fx, [](QWidget& form) {
        click(findControl<QCheckBox>(&form, QStringLiteral("chkOptionen")));
        auto* delay = findControl<QComboBox>(&form, QStringLiteral("cboDelay"));
        // Goes in key by key: a, b and x are dropped, while the digits and the comma stay.
        typeInto(delay->lineEdit(), QStringLiteral("a2b,5x"));
        QCOMPARE(delay->currentText(), QStringLiteral("2,5"));
        // The point is accepted as well, and the new text replaces the old one.
        typeInto(delay->lineEdit(), QStringLiteral("1.5"));
        QCOMPARE(delay->currentText(), QStringLiteral("1.5"));
    });
    // Stored as typed, without being turned into a number or matched to a list entry.
    QCOMPARE(stored("cboDelay"), QStringLiteral("1.5"));
}

void OptionsTest::storedPositionOutsideListSelectsNothing()
{
    MediaFixture fx;
    // Saved before the browser opens, since it reads its options on opening. 114 lies outside the
    // effect list.
    settings::SaveSetting(kApp, kSection, QStringLiteral("EfxStyleCB"), QStringLiteral("114"));
    settings::SaveSetting(kApp, kSection, QStringLiteral("TransFillStyleCB"), QStringLiteral("abc"));
    fx.handOver({fx.picture(QStringLiteral("a.png"))});
    withBrowser(fx, [](QWidget& form) {
        // An index of -1 is a combo box with nothing selected: neither a number out of range nor a
        // text that is no number falls back to the default.
        QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("EfxStyleCB"))->currentIndex(), -1);
        QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("TransFillStyleCB"))->currentIndex(), -1);
        // Nothing was stored for this list, so it does get its default. Only a missing value leads
        // there.
        QCOMPARE(findControl<QComboBox>(&form, QStringLiteral("TransStyleCB"))->currentIndex(), 36);
    });
}
