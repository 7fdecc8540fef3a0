// The link's lines in the technical log. All carry one source tag, by which they are searched for.
#pragma once

#include <string>

void logLinkEvent(const std::string& event, int line = __builtin_LINE());
