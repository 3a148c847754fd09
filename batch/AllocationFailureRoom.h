#pragma once

namespace batch {

// Makes sure that an allocation that fails for want of memory raises std::bad_alloc, to be
// caught and reported, instead of ending the program with an abort. Raising the exception takes
// memory of its own: when there is none left, and the C++ library's emergency reserve could not
// be set up at start either (a program started under a tight address-space limit), it calls
// std::terminate. This sets a block aside, given back by a new-handler at the first failed
// allocation, which is then retried once and, failing again, raises its exception. To be called
// once, early in main; it installs the new-handler (there is one per process). Returns false,
// installing nothing, when there is not even memory for the block.
bool KeepRoomForAllocationFailure();

} // namespace batch
