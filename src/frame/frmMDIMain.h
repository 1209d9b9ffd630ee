#pragma once
// The frame window: menus, popup menu, a cool bar with tool and record
// buttons, a list bar leading to every module page and tool, a status bar,
// and a timer that keeps the clock and ends the program after a close
// request. The program loads it only hidden.

#include "services/kit/RecordCommands.h"

#include "platform/ui/Form.h"

#include <QMap>
#include <QTimer>

class ImageBox;
class QAction;
class QMdiArea;
class QMenu;
class QToolButton;
class StatusBar;

namespace frame { class ListBar; }

class frmMDIMain : public MainForm {
public:
    explicit frmMDIMain(QWidget* parent = nullptr);

    QWidget* CoolBar;
    QWidget* NavBand;
    StatusBar* stsStatusBar;
    QTimer Timer1;
    QWidget* picOutlookBar;
    frame::ListBar* SSListBar1;
    ImageBox* imgEmpty;
    QMdiArea* mdiArea;
    QMenu* mnuDBPopUp;

    // Menu items and buttons by their names (mnuOutlookSound, sftBtnMoveFirst ...).
    QAction* Item(const QString& name) const { return m_items.value(name); }
    QToolButton* Button(const QString& name) const { return m_buttons.value(name); }

    void MoveCurrentRecord(const QString& sDirection);
    void SetSSListBarGroup(const QString& sKey);
    void UnloadForms();
    void SSListBar1_ListItemClick(const QString& itemKey);
    bool Closing() const { return bClosing; }

    // The frame's record commands, by command word.
    static const RecordCommands::Table& Commands();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildSystemAndEdit();
    void buildViewMenu();
    void buildProgramMenu();
    void buildHelpMenu();
    void buildPopup();
    void buildToolBar();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> action);
    void addButton(const char* name, int left, const QString& tip, std::function<void()> action);
    void Timer1_Timer();
    QString clockText() const;
    void recordLastError(int number, const QString& text);
    void openModuleItem(const char* groupKey, int area, bool focus);
    void openTool(const char* groupKey, std::function<void()> call);
    void toggleStored(QAction* item, const char* section, const char* key);
    void startExternal(const char* key);
    void pageAction(const QString& formName, int area, int page, const QString& thenPress);
    void toolAction(int tool);
    void openHelp();
    void searchHelp();
    // The list-bar group of every module switched off goes.
    void hideSwitchedOffGroups();

    bool bClosing = false;
    QMap<QString, QAction*> m_items;
    QMap<QString, QToolButton*> m_buttons;
};

inline FormHolder<frmMDIMain> frmMDIMainForm;

namespace frame {
// Takes the first group of that key out of the frame window's list bar,
// loading the window hidden when it is not loaded; nothing happens when no
// group has that key. An empty key loads nothing.
void RemoveListBarGroup(const QString& groupKey);
} // namespace frame
