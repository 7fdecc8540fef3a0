// The socket of the add-on link, which writes framed requests.
#pragma once

#include "addonlink/transport/scformdata_qlx.h"

#include <QTcpSocket>

class ClsTcpSocket : public QTcpSocket {
public:
    // A peer that has left this much unread gets no further requests until it catches up.
    static constexpr qint64 maxUnsentBytes = 4 << 20;

    ClsTcpSocket();

    // From any thread; the writing happens on the socket's own, and never waits.
    void SlotSendAction(const SCFormData_QLX& formdata);
};
