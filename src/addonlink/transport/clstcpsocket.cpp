#include "addonlink/transport/clstcpsocket.h"

#include <QNetworkProxy>

ClsTcpSocket::ClsTcpSocket()
{
    setProxy(QNetworkProxy::NoProxy);
}

void ClsTcpSocket::SlotSendAction(const SCFormData_QLX& formdata)
{
    QMetaObject::invokeMethod(this, [this, formdata] {
        if (state() != ConnectedState || bytesToWrite() > maxUnsentBytes)
            return;
        write(frameRequest(formdata));
        // Each request leaves in a write of its own.
        flush();
    });
}
