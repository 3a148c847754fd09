#pragma once

namespace batch {

// Opens each of the standard descriptors (0, 1, 2) that is closed on /dev/null, so that the
// next file the process opens cannot take one of those numbers and receive what is meant for
// standard output or error (a launcher may start a program with them closed). Each is opened
// for the other direction than its use, as the C library does for set-user-ID programs: reading
// descriptor 0 or writing 1 or 2 still fails with EBADF, as on the closed descriptor, so that
// a program that reports such a failure still does, and none takes a lost output for success.
// To be called first thing in main, before anything opens a file; it uses no other part of the
// program. Returns false if a closed one could not be opened (no /dev/null, or no descriptor
// left): that one stays closed.
bool OpenClosedStandardDescriptors();

} // namespace batch
