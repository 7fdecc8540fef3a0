// Values that are settled while the program starts, and that every layer reads.
#pragma once

#include <atomic>

class WizardPara;

// The screen, and the image of the cameras, in pixels.
extern int gShowW;
extern int gShowH;
extern int gImageW;
extern int gImageH;

extern int numCamera; // Camera stations.
extern int gDNum;     // Detections in use. A settings commit can change it in the Multi-detection function.
extern bool gisUseSimulateCamera;

// The settings that take effect only at a start.
extern bool gisColor;   // Frames have four bytes a pixel, not one.
extern bool gisGrayHue; // Colour frames are judged by their grey value, not their hue.
extern bool gisCut;     // Lens optimisation: the sensor's rim is cut off.
extern bool gisUseStatistics;
extern int gisCOM;   // The number of the IO board's serial port.
extern int gTempNum; // Template slots per detection.
// Pictures kept per folder; read by the thread that files them.
extern std::atomic<int> gPicNumNG;
extern std::atomic<int> gPicNumOK;

void takeStartUpSettings(const WizardPara& para);

inline bool isSmallScreen()
{
    return gShowW <= 1024;
}

// One value for the large layout, another for the small one.
template <typename T>
T byScreen(T large, T small)
{
    return isSmallScreen() ? small : large;
}
