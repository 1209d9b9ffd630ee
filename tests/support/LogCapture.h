#pragma once
// Collects what is logged while it lives, instead of passing it on to the
// test log: the category, text and calling function of each message.

#include <QList>
#include <QString>
#include <QtGlobal>

class LogCapture {
public:
    struct Line {
        QtMsgType type;
        QString category;
        QString text;
        QString function; // as the compiler names it, with its signature
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QList<Line>& lines() const { return m_lines; }

private:
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QList<Line> m_lines;
    QtMessageHandler m_previous = nullptr;
    LogCapture* m_outer = nullptr;
};
