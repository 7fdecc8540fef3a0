// Conversions between pixel layouts, and the moving of grey images.
// Buffers hold w x h pixels without padding. A 32-bit pixel is the bytes c0, c1, c2, 0: blue, green, red in a frame.
// The executable exports all of this, so names and argument types must stay.
#pragma once

#include <opencv2/core/mat.hpp>

#include <array>

// What each value of c0, c1 and c2 adds to the grey, in 1024ths: three blocks of 256.
extern const std::array<int, 768> gaRGB2Gray;

void RGB2Gray(unsigned char* grey, int* pixels, int w, int h);
void RGBA2Gray(unsigned char* grey, int* pixels, int w, int h);
void RGBA2Hue(unsigned char* hue, int* pixels, int w, int h);
void Gray2RGB(unsigned char* grey, int* pixels, int w, int h);
void Gray2RGBA(unsigned char* grey, int* pixels, int w, int h);
// Takes the first byte of each 3-byte pixel.
void Gray24To8(unsigned char* grey, unsigned char* triples, int w, int h);
// Reverses the three bytes of each pixel.
void RGB2RGBA(unsigned char* pixels, unsigned char* triples, int w, int h);
void ExtractRGBA(unsigned char* plane0, unsigned char* plane1, unsigned char* plane2, unsigned char* pixels, int w,
                 int h);
void GenRGBA(unsigned char* plane0, unsigned char* plane1, unsigned char* plane2, unsigned char* pixels, int w, int h);

// 0..254 around the colour circle; 0 for a grey.
unsigned char RGB2HueByte(unsigned char a, unsigned char b, unsigned char c);

// Demosaics a frame of gImageW x gImageH whose first row is green and c0, and whose second is c2 and green.
void Bayer2RGBA(const unsigned char* mosaic, unsigned char* pixels);
// Its first or last row. With `ownColourIsC0` the row's samples that are not green fill c0, else c2.
void BorderBayer2RGBA(const unsigned char* row, const unsigned char* neighbour, unsigned char* pixels, int w,
                      int greenFirst, int ownColourIsC0);

// Moves the content right and down, and fills with black. The destination is written in place.
void MoveImage(cv::Mat source, cv::Mat& destination, int dx, int dy);
// Shifts, then turns about `centre` by `angle` degrees, anticlockwise.
void TransformImage(cv::Mat source, cv::Mat& destination, cv::Point shift, cv::Point centre, double angle);

// Does nothing: only its symbol is needed.
void Threshold(const cv::Mat&, const cv::Mat&, cv::Mat, int, int);

// Writes gaRGB2Gray as source text to "a.c".
void GenRGB2Gray();
