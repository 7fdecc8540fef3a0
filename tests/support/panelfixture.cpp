/*
 * Brings up the texts, fonts, databases and global settings that the panels read. The parameters
 * are loaded only once both databases are open.
 */
#include "support/panelfixture.h"

#include "core/fonts.h"
#include "core/globals.h"
#include "core/texts.h"

RunningCore::RunningCore()
{
    fillTextTable();
    installFonts();
    if (!parameters.open(parameterDatabase) || !serialNumbers.open(serialNumberDatabase))
        qFatal("The factory databases do not open");

    gSerialNB = {};
    para.LoadDatafromFile();
    editCopy = para;
    gpWPara = &para;
    gpWParaBak = &editCopy;
    takeStartUpSettings(para);

    gShowW = 1920;
    gShowH = 1080;
    numCamera = 0;
    gisUseSimulateCamera = false;
    gSource = ImageSource::EditorClosed;
    gAllNum = gFailNum = {};
}

RunningCore::~RunningCore()
{
    // This runs before the members are destroyed, so the globals don't outlive what they point to.
    gpWPara = gpWParaBak = nullptr;
}
