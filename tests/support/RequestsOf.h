#pragma once
// Stand-ins for windows opened by name, and what such a window was asked
// for by its opener.

#include "services/kit/FormRegistry.h"
#include "services/kit/WindowRequests.h"

#include "platform/ui/Form.h"

#include <functional>
#include <variant>

// Registers an empty form of that name in place of the real window; `made`
// gets the request of each one made.
inline void StandInWindow(const QString& name, std::function<void(const basVelunda::FormRequest&)> made)
{
    basVelunda::RegisterForm(name, [name, made](OverviewSource&, const basVelunda::FormRequest& request) -> QWidget* {
        if (made)
            made(request);
        auto* window = new Form;
        window->setObjectName(name);
        return window;
    });
}

// The list the table editor was opened on; empty for none.
inline QString TableEditorKeyOf(const basVelunda::FormRequest& request)
{
    const auto* editor = std::get_if<basVelunda::TableEditorRequest>(&request);
    return editor ? editor->key : QString();
}

// The area the link manager was opened on; -1 for all areas.
inline qint16 LinkAreaOf(const basVelunda::FormRequest& request)
{
    const auto* links = std::get_if<basVelunda::LinkManagerRequest>(&request);
    return links ? links->area : qint16(-1);
}
