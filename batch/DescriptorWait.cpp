/*
 * Tells not-ready errors from other ones and waits in poll without a timeout, starting again when
 * a signal interrupts it.
 */
#include "batch/DescriptorWait.h"

#include <cerrno>
#include <poll.h>

namespace batch {

bool WouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

int WaitForDescriptor(int descriptor, short events) {
    pollfd ready{descriptor, events, 0};
    while (poll(&ready, 1, -1) < 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

} // namespace batch
