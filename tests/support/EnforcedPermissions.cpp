/*
 * Clears two capability bits from the calling thread's effective set while an object lives, then
 * tries on a temporary file whether modes are obeyed. The constructor drops before it probes, and
 * the destructor restores only after a successful drop.
 */
#include "EnforcedPermissions.h"

#include <QFile>
#include <QTemporaryDir>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Only the effective set changes, so the capabilities can be taken back.
bool setOverrides(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 spreads the capability bits over two words; both bits used here lie in the first.
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // Limited to the permitted set, because capset refuses to raise anything outside it.
    if (on)
        data[0].effective |= kOverrides & data[0].permitted;
    else
        data[0].effective &= ~kOverrides;
    return syscall(SYS_capset, &header, data) == 0;
}

bool modesHold()
{
    QTemporaryDir dir;
    QFile probe(dir.filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    // With no permission bits left, a read that still opens shows that modes do not count.
    probe.setPermissions({});
    const bool refused = !probe.open(QIODevice::ReadOnly);
    probe.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return refused;
}

} // namespace

EnforcedPermissions::EnforcedPermissions()
{
    if (geteuid() == 0)
        m_dropped = setOverrides(false);
    m_holds = modesHold();
}

EnforcedPermissions::~EnforcedPermissions()
{
    if (m_dropped)
        setOverrides(true);
}
