/*
 * Keeps this process from writing to a path for as long as the object lives, and restores the path
 * afterwards. The superuser gets the Linux immutable attribute set through ioctl; any other user
 * loses every write permission bit. m_ok records whether the path then reads as not writable. On
 * other systems there is only the permission route.
 */
#include "TylkoDoOdczytu.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace
{

#ifdef Q_OS_LINUX
// Reads the inode flags, then sets or clears only the immutable bit. False when the path cannot be
// opened or the file system refuses either call.
bool ustawNiezmienny(const QString& sciezka, bool wlacz)
{
    const int fd = ::open(QFile::encodeName(sciezka).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flagi = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flagi) == 0;
    if (ok) {
        flagi = wlacz ? (flagi | FS_IMMUTABLE_FL) : (flagi & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flagi) == 0;
    }
    ::close(fd);
    return ok;
}

bool jestAdministratorem()
{
    return ::geteuid() == 0;
}
#else
bool ustawNiezmienny(const QString&, bool)
{
    return false;
}

bool jestAdministratorem()
{
    return false;
}
#endif

} // namespace

TylkoDoOdczytu::TylkoDoOdczytu(const QString& sciezka)
    : m_sciezka(sciezka), m_uprawnienia(QFile::permissions(sciezka))
{
    // Permission bits do not stop root, so the immutable flag is used instead.
    if (jestAdministratorem()) {
        m_niezmienny = ustawNiezmienny(sciezka, true);
    } else {
        QFile::setPermissions(sciezka,
                              m_uprawnienia & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                QFileDevice::WriteGroup | QFileDevice::WriteOther));
    }
    // Asks the file system afterwards instead of trusting either step's result.
    m_ok = !QFileInfo(sciezka).isWritable();
}

TylkoDoOdczytu::~TylkoDoOdczytu()
{
    // Undoes whichever route the constructor took; the permissions come back exactly as they were
    // saved.
    if (m_niezmienny)
        ustawNiezmienny(m_sciezka, false);
    else
        QFile::setPermissions(m_sciezka, m_uprawnienia);
}
