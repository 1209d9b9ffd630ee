#pragma once
// File permissions that count even for root. The tests run as root, who
// reads and writes any file whatever its mode; while an EnforcedPermissions
// lives, this thread gives up the capabilities that allow that, so a file of
// mode 000 cannot be read and a folder of mode 555 takes no new files, as
// for any user. For another user it changes nothing.

class EnforcedPermissions {
public:
    EnforcedPermissions();
    ~EnforcedPermissions();
    EnforcedPermissions(const EnforcedPermissions&) = delete;
    EnforcedPermissions& operator=(const EnforcedPermissions&) = delete;

    // Whether file modes now hold for this thread (checked on a probe file).
    bool holds() const { return m_holds; }

private:
    bool m_dropped = false;
    bool m_holds = false;
};
