#include "toolkit/SessionBus.h"
#include <QByteArray>
#include <QFile>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

bool SessionBusAtItsPlace()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat status {};
    return !runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The machine's id, read where libdbus reads it.
QByteArray MachineId()
{
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray id = file.readLine().trimmed();
            if (!id.isEmpty())
                return id;
        }
    }
    return {};
}

// Whether a bus autolaunched for this user and machine serves the display:
// its launcher owns the selection that dbus-launch looks for.
bool AutolaunchedBusOn(xcb_connection_t* display)
{
    const passwd* user = ::getpwuid(::getuid());
    const QByteArray machine = MachineId();
    if (display == nullptr || user == nullptr || machine.isEmpty())
        return false;
    const QByteArray selection = "_DBUS_SESSION_BUS_SELECTION_" + QByteArray(user->pw_name) + '_' + machine;
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        display, xcb_intern_atom(display, 1, uint16_t(selection.size()), selection.constData()), nullptr);
    if (atom == nullptr)
        return false;
    bool owned = false;
    if (atom->atom != XCB_ATOM_NONE) {
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(display, xcb_get_selection_owner(display, atom->atom), nullptr);
        owned = owner != nullptr && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
    }
    std::free(atom);
    return owned;
}

}  // namespace

void KeepSessionBusFromAutolaunching(xcb_connection_t* display)
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || SessionBusAtItsPlace()
        || AutolaunchedBusOn(display))
        return;
    // An address of no transport: libdbus refuses it at once and starts nothing.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
