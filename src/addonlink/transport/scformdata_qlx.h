// One message of the add-on link, and its form on the wire: an HTTP-like head, a blank line and a JSON body.
#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>

struct SCFormData_QLX_Head {
    std::int32_t type = 0;
    QString path;
    QString id; // An answer repeats that of its request.
};

struct SCFormData_QLX {
    SCFormData_QLX_Head head;
    QString body;
};

Q_DECLARE_METATYPE(SCFormData_QLX)

QByteArray frameRequest(const SCFormData_QLX& request);

// Nothing unless the bytes are exactly one message with an id. The peer's messages carry no length to go by.
std::optional<SCFormData_QLX> parseMessage(const QByteArray& bytes);
