// The three databases that the monitor can't do without: parameters, operation log and serial numbers.
#pragma once

#include "core/database.h"

class MainDatabases {
public:
    // One that does not open is reported in the message box and replaced by its template, and the panel restarts.
    MainDatabases();

    Database& operationLog() { return m_operationLog; }
    void close();

private:
    Database m_parameters{parameterDatabase.connection};
    Database m_operationLog{operationLogDatabase.connection};
    Database m_serialNumbers{serialNumberDatabase.connection};
};
