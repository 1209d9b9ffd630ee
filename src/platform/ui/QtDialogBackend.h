#pragma once
// The program's real dialogs: Qt message, input and file dialogs with German
// buttons, and modal forms waited for in a local event loop.

#include "platform/ui/DialogBackend.h"

class QtDialogBackend : public DialogBackend {
public:
    int messageBox(const MessageRequest& request) override;
    std::optional<QString> inputBox(const InputRequest& request) override;
    std::optional<FileAnswer> fileDialog(const FileRequest& request) override;
    void runModal(QWidget* form, const std::function<void()>& shown) override;
};
