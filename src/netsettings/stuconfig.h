// The add-on settings that the operator can change, and their place in the add-on settings file.
#pragma once

#include <QString>

struct stuconfig {
    // A key that is missing or of the wrong type leaves its field as it is. False without a readable file.
    bool load();
    // The file's other keys belong to the networking program, and stay. A damaged file is kept aside.
    [[nodiscard]] bool store() const;

    QString devicename;
    QString serveraddr;
    QString serverport = "10432";
    bool worknetfunc = false;
    bool workvideo = false;
};
