/*
 * Sends Qt's messages to the innermost living capture. Captures nest like a stack, so they must be
 * destroyed in the reverse order of their making.
 */
#include "LogCapture.h"

namespace {
LogCapture* current = nullptr;
}

LogCapture::LogCapture() : m_outer(current)
{
    current = this;
    m_previous = qInstallMessageHandler(collect);
}

LogCapture::~LogCapture()
{
    // The handler goes back first, since collect() uses current unchecked and the outermost
    // capture resets it to null.
    qInstallMessageHandler(m_previous);
    current = m_outer;
}

void LogCapture::collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    current->m_lines.append(Line{type, QString::fromUtf8(context.category), message,
                                 QString::fromUtf8(context.function)});
}
