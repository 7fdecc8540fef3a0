// The start of every test program.
#pragma once

#include "core/fonts.h"
#include "core/texts.h"
#include "platform/host.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

template <typename Application>
int runTests(int argc, char** argv)
{
    // Before anything else: not even a test without a sandbox may reach this computer's tools and devices.
    const QTemporaryDir emptyRoot;
    if (!emptyRoot.isValid())
        return 1;
    qputenv(platform::rootVariable, QFile::encodeName(emptyRoot.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(emptyRoot.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");

    testing::InitGoogleTest(&argc, argv);
    Application application(argc, argv);
    fillTextTable();
    installFonts();
    const int result = RUN_ALL_TESTS();
#ifdef __SANITIZE_ADDRESS__
    // Now and not at the exit, by when Qt's offscreen platform has leaked its screen.
    __lsan_do_leak_check();
#endif
    return result;
}
