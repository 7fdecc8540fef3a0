// What the editor offers for each region function: its name, its sliders and the parameters that it starts with.
#pragma once

#include "core/texts.h"
#include "inspection/region.h"

#include <array>
#include <optional>

// The part of a parameter that a slider edits.
enum class ParameterPart { Whole, LowByte, SecondByte, SignedSecondByte };

struct ParameterSlider {
    int minimum;
    int maximum;
    Text name;
    ParameterPart part = ParameterPart::Whole;

    int read(int parameter) const;
    int written(int parameter, int value) const;
};

constexpr int parameterCount = 3;
constexpr std::array<int Region::*, parameterCount> regionParameters = {&Region::p1, &Region::p2, &Region::p3};

// One for each parameter that the function uses.
using ParameterSliders = std::array<std::optional<ParameterSlider>, parameterCount>;

// Spot and temperature regions have a second set, which `switched` chooses.
const ParameterSliders& slidersOf(RegionFunction function, bool switched);
Text nameOf(RegionFunction function);

// Whether the settings enable any function that this camera can have.
bool offersAnyFunction(bool thermalCamera);
// Turns the region to the next enabled function, with that function's defaults.
void giveNextFunction(Region& region, bool thermalCamera);
// For the first region of a detection, which has no neighbour to take after.
void giveFirstFunction(Region& region, bool thermalCamera);
