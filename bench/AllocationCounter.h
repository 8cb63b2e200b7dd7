#pragma once

// The number of calls of the global operator new so far in this process
// (the benchmarks replace it to count the allocations of a timed loop).
long allocationCount();
