#pragma once
// What the dialog service asks of whoever shows its dialogs: real Qt
// dialogs in the program, a script in the tests.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

struct MessageRequest {
    QString text;           // as the caller wrote it (line breaks may be "\r")
    QString title;          // never empty: the default title is filled in
    int buttons = 0;        // Msg::OKOnly .. Msg::RetryCancel
    int icon = 0;           // Msg::NoIcon, Msg::Critical ..
    int defaultButton = 1;  // 1 .. number of buttons
};

struct InputRequest {
    QString prompt;
    QString title;          // never empty
    QString defaultText;
    bool masked = false;    // a password: each typed character shows as "*"
};

struct FileRequest {
    bool save = false;
    QString title;          // never empty
    QString filter;         // "description|pattern|description|pattern"
    int filterIndex = 1;    // 1-based
    QString fileName;       // proposed name
    QString initDir;        // start folder; empty: where the last choice was made
    int flags = 0;
};

struct FileAnswer {
    QStringList paths;      // absolute paths, at least one
    int filterIndex = 1;    // the filter in use when the user confirmed
};

class DialogBackend {
public:
    virtual ~DialogBackend() = default;

    // Returns the answer (Msg::OK ..) of the button pressed.
    virtual int messageBox(const MessageRequest& request) = 0;
    // Text typed, or nothing on cancel.
    virtual std::optional<QString> inputBox(const InputRequest& request) = 0;
    // Files chosen, or nothing on cancel.
    virtual std::optional<FileAnswer> fileDialog(const FileRequest& request) = 0;
    // Shows the form, calls shown() once it is visible, and returns when the
    // form has been hidden, closed or deleted.
    virtual void runModal(QWidget* form, const std::function<void()>& shown) = 0;
};
