#pragma once
// Records what would have been opened or started, instead of doing it.

#include "platform/shell/Shell.h"

#include <QList>

struct ShellCall {
    enum Kind { Open, Start };
    Kind kind = Open;
    QString target;          // Open: local path, or the address as text; Start: the program
    QStringList arguments;   // Start only
};

class ShellDouble : public shell::ShellBackend {
public:
    QList<ShellCall> calls;
    bool succeed = true;     // what every call reports

    bool openUrl(const QUrl& url) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
};
