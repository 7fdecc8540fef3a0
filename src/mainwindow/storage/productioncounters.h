// The production counters gAllNum and gFailNum, kept in count.txt.
#pragma once

void CountRead();
// Does not wait for the disk.
void CountWrite();
