#include "cameras/discovery/serialnumbers.h"

#include "core/database.h"
#include "core/operationlog.h"
#include "core/wizardpara.h"

PerCamera<int> gCamNO{0, 1, 2, 3, 4, 5, 6, 7};

namespace {

// All rows or none, so that no camera ends up in two slots.
bool writeSerialNumbers()
{
    NameValueTable table(serialNumberDatabase);
    Transaction transaction(table.database());
    for (int slot = 0; slot < maxCameras; ++slot)
        if (!table.write(serialNumberRow(slot), gSerialNB[slot]))
            return false;
    return transaction.commit();
}

} // namespace

void SaveSN(SerialNumbers action, const Cameras& cameras, OperationLog& log)
{
    gSerialNB.fill("0");
    if (action == SerialNumbers::Store)
        for (const Camera* camera : cameras)
            gSerialNB[gCamNO[camera->slot()]] = camera->info().serialNumber;

    if (!writeSerialNumbers()) {
        qCritical("The cameras' serial numbers could not be saved");
        return;
    }
    for (std::size_t slot = 0; slot < cameras.size(); ++slot)
        log.InsertRecord(QString("Save SN %1: %2").arg(slot + 1).arg(gSerialNB[slot]));
}
