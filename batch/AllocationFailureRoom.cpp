#include "batch/AllocationFailureRoom.h"

#include <cstdlib>
#include <new>

namespace batch {

namespace {

// Enough for the exception and what the unwinder allocates while it is raised.
constexpr std::size_t kRoomSize = 64 * 1024;

void* room = nullptr;

// Called by operator new when an allocation fails. Gives the room back and steps aside: the
// allocation is retried once more, and if that fails too, it raises std::bad_alloc, which now
// finds the memory it needs.
void GiveRoomBack() {
    std::free(room);
    room = nullptr;
    std::set_new_handler(nullptr);
}

} // namespace

bool KeepRoomForAllocationFailure() {
    room = std::malloc(kRoomSize);
    if (room == nullptr) {
        return false;
    }
    std::set_new_handler(GiveRoomBack);
    return true;
}

} // namespace batch
