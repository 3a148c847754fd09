#pragma once

namespace batch {

// Whether a read or write that failed with this errno only found a non-blocking descriptor
// not ready (a parent may hand the tool such a descriptor): then waiting and trying again is
// the way on, not a failure.
bool WouldBlock(int error);

// Waits until the descriptor is ready for `events` (POLLIN or POLLOUT), has hung up or has
// an error; the read or write tried next tells which. Returns 0, or the errno of a failed wait.
int WaitForDescriptor(int descriptor, short events);

} // namespace batch
