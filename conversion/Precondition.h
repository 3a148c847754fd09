#pragma once

// QUINDREL_EXPECTS(condition): a precondition of the code that follows, checked in the sanitizer
// and fuzz builds (QUINDREL_CHECK_PRECONDITIONS); a broken one ends the process with a line
// naming it and the place, before the code it guards can go wrong. Elsewhere it costs nothing.

namespace conversion {

[[noreturn]] void PreconditionBroken(const char* condition, const char* file, int line);

} // namespace conversion

#ifdef QUINDREL_CHECK_PRECONDITIONS
#define QUINDREL_EXPECTS(condition)                                                                \
    ((condition) ? static_cast<void>(0)                                                            \
                 : ::conversion::PreconditionBroken(#condition, __FILE__, __LINE__))
#else
#define QUINDREL_EXPECTS(condition) static_cast<void>(0)
#endif
