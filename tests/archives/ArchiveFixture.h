#pragma once
// A fresh program database with a record in each module that has archives,
// picture, video and sound files on disk, the module forms opened as the
// main window opens them, and a way into their archive windows.

#include "OverviewMain.h"
#include "TestFixture.h"

#include "media/SlideTimer.h"
#include "media/archives/frmMediaArchiv.h"

#include "platform/db/Database.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class ManualSlideTimer : public media::SlideTimer {
public:
    void setInterval(int msecs) override { m_interval = msecs; }
    int interval() const override { return m_interval; }
    void tick()
    {
        if (onTick)
            onTick();
    }

private:
    int m_interval = 0;
};

class ArchiveFixture : public TestFixture {
public:
    ArchiveFixture();
    ~ArchiveFixture() override;

    QString picture(const QString& name, QSize size = QSize(40, 30), QColor colour = Qt::red);
    QString file(const QString& name, const QByteArray& bytes);
    QString folder() const { return m_folder; }

    void exec(const QString& sql) const;
    QVariant value(const QString& sql) const;
    // The path column of the table's rows for that link value, in row order.
    QStringList paths(const QString& table, const QString& pathField, const QString& link, qint64 key) const;
    QStringList waves(const QString& table, const QString& link, qint64 key) const;

    qint64 addTrip(const QString& title, const QString& destination);
    qint64 addTravel(const QString& title, const QString& destination);
    qint64 addDrive(const QString& destination, const QString& departure, const QString& arrival);
    qint64 addAddress(const QString& lastName, const QString& firstName);
    qint64 addTitle(const QString& title, const QString& author);

    // The module form (frmReise, frmTravelCost, frmDriveBook, frmAddress)
    // loaded on the overview's first record, shown and activated.
    QWidget* openModule(const QString& formName);
    // The literature module is not built: a stand-in form on tblLiteratur
    // whose current record is the first title.
    ModuleForm& literature();

    // Clicks the module form's button and runs action in the archive window
    // it opens; the window is closed afterwards with "Zurück".
    void inArchive(QWidget* moduleForm, const QString& button, const QString& archive,
                   const std::function<void(media::frmMediaArchiv&)>& action);
    // The same through the shared opener, for a module form without button,
    // handing the request over.
    void inArchive(ModuleForm& parent, const QString& archive,
                   const std::function<void(media::frmMediaArchiv&)>& action);
    void inArchive(ModuleForm& parent, const QString& archive, const mediarequests::ArchiveRequest& request,
                   const std::function<void(media::frmMediaArchiv&)>& action);

    ManualSlideTimer* slideTimer() const { return m_timer; }

    db::Database db;

private:
    OverviewMain* m_main = nullptr;
    QWidget* m_literature = nullptr;
    QString m_folder;
    ManualSlideTimer* m_timer = nullptr;
    media::SlideTimerFactory m_previousTimer;
};

// Drops the files on the widget as the desktop would.
void dropFiles(QWidget* target, const QStringList& files);
