/*
 * Runs the linked tests under a QApplication, so they can create widgets.
 */
#include "support/runtests.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return runTests<QApplication>(argc, argv);
}
