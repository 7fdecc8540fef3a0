#include "mainwindow/storage/maindatabases.h"

#include "core/panel.h"
#include "core/texts.h"
#include "uikit/globalboxes.h"

namespace {

// True if the file was replaced by a sound one. Without a sound template a restart would only come back here.
bool openOrReplace(Database& database, const DatabaseFile& file, Text message)
{
    if (database.open(file))
        return false;
    warn(text(message, Language::English)); // The language is in one of these files.
    return replaceDamagedDatabase(file) && database.open(file);
}

} // namespace

MainDatabases::MainDatabases()
{
    bool replaced = openOrReplace(m_parameters, parameterDatabase, Text::SystemParameterFileError);
    replaced |= openOrReplace(m_operationLog, operationLogDatabase, Text::DatabaseOpenFailed);
    replaced |= openOrReplace(m_serialNumbers, serialNumberDatabase, Text::SystemParameterFileError);
    if (replaced)
        rebootPanel();
}

void MainDatabases::close()
{
    m_serialNumbers.close();
    m_parameters.close();
    m_operationLog.close();
}
