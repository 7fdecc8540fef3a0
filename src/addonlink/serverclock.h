// The clock of the data server, by which the panel sets its own.
#pragma once

#include <QString>

// Waits up to a second for the server. Without a usable answer, the panel's clock stays as it is.
void setClockFromServer(const QString& address, const QString& port);
