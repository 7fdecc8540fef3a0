#include "addonlink/linklog.h"

#include <glog/logging.h>

void logLinkEvent(const std::string& event, int line)
{
    google::LogMessage("network.cpp", line).stream() << event;
}
