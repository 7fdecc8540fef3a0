// The export of the whole program folder to a USB stick. It can take minutes, in which the mould must stay watched.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

class DataExport {
public:
    // On the GUI thread: takes the databases as they are now, between two transactions.
    DataExport();

    // On any thread: copies the program folder, less the credentials, into a folder on the stick that is named after
    // the time. Only when all of it is on the stick are the test images deleted. The stick is unmounted either way.
    [[nodiscard]] bool writeTo(const QString& stick) const;

private:
    bool copyTo(const QString& folder) const;

    std::map<QString, std::optional<QByteArray>> m_databases;
};
