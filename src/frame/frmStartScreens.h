#pragma once
// The start screens of the single-module editions: the splash screen, which
// hands over to the main window after two seconds, and the entry screen,
// which opens module forms from the cards of its picture. The program's
// windows keep the commands that show them hidden.

#include "platform/ui/Form.h"

#include <QTimer>

#include <functional>

class QLabel;
class QPushButton;

namespace frame {

// A transparent place of a picture that answers the mouse.
class HotSpot : public QWidget {
public:
    HotSpot(const QString& name, QWidget* parent);
    std::function<void()> onMove;
    std::function<void()> onClick;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace frame

class frmSplash : public Form {
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QWidget* imgSplash;
    QLabel* lblFormTitle;
    QLabel* lblFormTitleShaddow;
    QPushButton* cmdStart;
    QPushButton* cmdExit;
    QTimer Timer1;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CloseSplash();
};

class frmEntry : public Form {
public:
    explicit frmEntry(QWidget* parent = nullptr);

    QLabel* imgSetzkasten;
    QLabel* imgSponsor;
    QLabel* lblKestrelText;
    QLabel* lblErlauterung;
    frame::HotSpot* imgBeenden;
    QPushButton* cmdStart;
    QPushButton* cmdExit;
    QPushButton* cmdBild;
    bool English() const { return m_english; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ResetEntryScreen();
    void explain(const QString& text);
    void cardClicked(std::size_t index);
    void startAction();
    void exitAction();
    void sponsorAction();
    void toggle();

    int m_toggle = 0;
    bool m_english = false;
};

inline FormHolder<frmSplash> frmSplashForm;
inline FormHolder<frmEntry> frmEntryForm;
