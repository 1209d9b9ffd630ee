/*
 * Asks the X11 window manager to treat a visible window as modal. The window's geometry reply
 * names the root window, two atoms name the state, and a client message to that root carries the
 * request. If a piece is lacking, the function returns without sending; builds without xcb do
 * nothing.
 */
#include "platform/ui/ModalForWindowManager.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(VELUNDA_HAS_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace ui {

#if defined(VELUNDA_HAS_XCB) && QT_CONFIG(xcb)
namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    // The 0 lets the server create the atom if it does not exist yet.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, quint16(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The caller owns an xcb reply and must free it; free() accepts the null of a failed request.
    std::free(reply);
    return atom;
}

} // namespace
#endif

void MarkModalForWindowManager(QWidget& window)
{
#if defined(VELUNDA_HAS_XCB) && QT_CONFIG(xcb)
    // The offscreen platform answers for X11 too, without a connection.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb") || !window.isVisible()
        || !window.windowHandle())
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // The checks above ensure the native window exists, so winId() does not create one here.
    const xcb_window_t id = xcb_window_t(window.winId());
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    if (!geometry)
        return;
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    const xcb_atom_t state = atomNamed(connection, "_NET_WM_STATE");
    const xcb_atom_t modal = atomNamed(connection, "_NET_WM_STATE_MODAL");
    if (state == XCB_ATOM_NONE || modal == XCB_ATOM_NONE)
        return;
    // A mapped window's state is changed through the window manager: a
    // request to the root window (add the state, asked by an application).
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = state;
    // Slot 0 is the action, slot 1 the state to add; slot 2, for a second state, stays 0 from the
    // initialiser.
    request.data.data32[0] = 1;
    request.data.data32[1] = modal;
    request.data.data32[3] = 1;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    // xcb buffers requests, so without the flush the message could wait until something else is
    // sent.
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}

} // namespace ui
