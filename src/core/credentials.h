// The secrets that are settings of the installation. They are kept in one file that only its owner may read, and are
// never logged or exported.
#pragma once

#include <QString>

constexpr char credentialsFile[] = "credentials.json";

// Each reads the file, and creates it with the factory values when it is missing.
QString serviceAccessCode();
QString networkCameraPassword();
