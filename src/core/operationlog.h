// The operator's logbook, as the layers below the main window see it.
#pragma once

#include <QString>

class OperationLog {
public:
    virtual ~OperationLog() = default;

    // Appends one line with the time and the access level. GUI thread only.
    virtual void InsertRecord(const QString& remark) = 0;
};
