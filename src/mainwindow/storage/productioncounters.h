// The production counters gAllNum and gFailNum, kept in count.txt.
#pragma once

void CountRead();
void CountWrite();
