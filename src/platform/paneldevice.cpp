#include "platform/paneldevice.h"

#include "platform/host.h"

#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#endif

namespace platform {

int openPanelDevice()
{
    return ::open(QFile::encodeName(hostPath("/dev/led")).constData(), O_RDWR | O_CLOEXEC);
}

void sendPanelRequest(int descriptor, unsigned request)
{
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        dprintf(descriptor, "%08X\n", request);
    else
        ioctl(descriptor, request);
}

void requestPortAccess()
{
#if defined(__x86_64__) || defined(__i386__)
    constexpr int fullAccess = 3;
    if (root().isEmpty())
        iopl(fullAccess);
#endif
}

} // namespace platform
