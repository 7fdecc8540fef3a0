// Converts the player's YV12 pictures: a plane of luma, then quarter-size planes of red and of blue difference.
#pragma once

// Both are false for a missing buffer and for a picture less than two pixels wide.
bool YV12_to_Gray(const unsigned char* source, unsigned char* target, int width, int height, bool bottomUp = false);
// Writes blue, green, red, 0.
bool YV12_to_RGB32(const unsigned char* source, unsigned char* target, int width, int height, bool bottomUp = false);
