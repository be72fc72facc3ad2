// Counts what operator new hands out while a meter lives, so a test can say
// that a reader allocates nothing large. The test program that links
// allocation_meter.cpp replaces the global operator new; one meter at a
// time, on the thread that made it.
#pragma once

#include <cstddef>

namespace velmora::media::testkit {

class AllocationMeter {
public:
    AllocationMeter();
    ~AllocationMeter();
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    std::size_t largest() const;  // the largest single allocation
    std::size_t total() const;    // all allocations together, freed or not
};

}  // namespace velmora::media::testkit
