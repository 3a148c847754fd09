#include "batch/StandardDescriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace batch {

bool OpenClosedStandardDescriptors() {
    bool allOpen = true;
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF) {
            continue;
        }
        // For the other direction than its use (see the header). The lowest free number is this
        // one, as the lower ones are open by now. Not closed on exec: a child started by the
        // program gets its standard descriptors as they are.
        int opened;
        do {
            opened =
                open("/dev/null", (descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_NOCTTY);
        } while (opened < 0 && errno == EINTR);
        if (opened < 0) {
            allOpen = false;
        } else if (opened != descriptor) {
            // Only if the lower ones could not be opened either: keep the numbers in order.
            if (dup2(opened, descriptor) < 0) {
                allOpen = false;
            }
            close(opened);
        }
    }
    return allOpen;
}

} // namespace batch
