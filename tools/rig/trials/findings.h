// What a trial of the installed program has seen: figures by name, and a line for everything that went wrong.
#pragma once

#include <QMap>
#include <QStringList>

namespace rig {

struct Findings {
    // Returns the condition.
    bool expect(bool condition, const QString& fault)
    {
        if (!condition)
            faults << occasion + ": " + fault;
        return condition;
    }

    QString occasion; // What is being tried.
    QMap<QString, int> figures;
    QStringList faults;
};

} // namespace rig
