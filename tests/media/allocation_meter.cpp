/*
 * Replaces the program's global operator new and delete with versions built on malloc and free,
 * and records the requested sizes while an AllocationMeter lives. The meter has no data of its
 * own: it shares three thread-local variables with operator new, so allocations on other threads
 * are not counted.
 */
#include "tests/media/allocation_meter.h"

#include <cstdlib>
#include <new>

namespace velmora::media::testkit {

namespace {

thread_local bool metering = false;
thread_local std::size_t largestSeen = 0;
thread_local std::size_t totalSeen = 0;

}  // namespace

AllocationMeter::AllocationMeter() {
    largestSeen = totalSeen = 0;
    metering = true;
}

AllocationMeter::~AllocationMeter() { metering = false; }

std::size_t AllocationMeter::largest() const { return largestSeen; }

std::size_t AllocationMeter::total() const { return totalSeen; }

}  // namespace velmora::media::testkit

// Array forms and the nothrow forms of the library call these.
void* operator new(std::size_t size) {
    using namespace velmora::media::testkit;
    if (metering) {
        totalSeen += size;
        if (size > largestSeen) largestSeen = size;
    }
    // malloc(0) may return null, which would be taken for a failure, so an empty request asks for
    // one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
