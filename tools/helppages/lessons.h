// Sets the monitor up from the factory state, and takes the pictures on the way.
#pragma once

#include "helppages/helppage.h"

class Setter;

struct Lessons {
    std::vector<HelpPage> pages;
    QImage showpiece; // All cameras, during an alarm.
};

Lessons goThroughSetUp(Setter& setter);
