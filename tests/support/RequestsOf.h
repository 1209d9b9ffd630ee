#pragma once
// What a window made by a stand-in factory was asked for by its opener.

#include "services/WindowRequests.h"

#include <variant>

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
