/*
 * Defines the values that all layers share, and copies some of them from the settings in one go.
 * The copies don't follow later changes in WizardPara.
 */
#include "core/globals.h"

#include "core/wizardpara.h"

int gShowW = 0;
int gShowH = 0;
int gImageW = 0;
int gImageH = 0;

int numCamera = 0;
int gDNum = 2;
bool gisUseSimulateCamera = false;

bool gisColor = false;
bool gisGrayHue = false;
bool gisCut = false;
bool gisUseStatistics = false;
int gisCOM = 0;
int gTempNum = 1;
std::atomic<int> gPicNumNG = 0;
std::atomic<int> gPicNumOK = 0;

void takeStartUpSettings(const WizardPara& para)
{
    gisColor = para.isOn(Word::ColourCamera);
    gisGrayHue = para.isOn(Word::GreyChannel);
    // The setting is worded the other way round: switched on, it means no cut.
    gisCut = !para.isOn(Word::NoLensOptimisation);
    gisUseStatistics = para.isOn(Word::Statistics);
    gisCOM = para[Word::IoPort];
    gTempNum = para[Word::TemplateCount];
    gPicNumNG = para[Word::NgPicturesKept];
    gPicNumOK = para[Word::OkPicturesKept];
}
