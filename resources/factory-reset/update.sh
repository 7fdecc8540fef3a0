#!/bin/sh
# Part of the factory-reset package, beside the factory databases. The monitor runs it once, before it opens them.
# The logs, the counters and the parameter groups stay.

rm -rf cammer[1-8][1-8] PARAM.db-journal SN.db-journal
# No parameter group is current any more.
echo -1 >sysadd.txt
