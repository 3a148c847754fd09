# The protections Debian's dpkg-buildflags builds a package with, on by default:
#   _FORTIFY_SOURCE=3 (2 where the compiler and C library know no 3), only with optimisation;
#   -fstack-protector-strong, -fstack-clash-protection, -fcf-protection on x86;
#   position-independent executables; -Wl,-z,relro,-z,now; -Wformat -Werror=format-security.
#
# They go before the flags a packager passes (CFLAGS, CXXFLAGS, LDFLAGS or CMAKE_*_FLAGS), so
# the packager's come later on each command line and win: -fno-stack-protector,
# -fcf-protection=none, -Wl,-z,lazy. A packager's flags that name _FORTIFY_SOURCE, or turn
# optimisation off, leave ours out (a second definition of the macro would be a warning, and
# warnings are errors). QUINDREL_HARDENING=OFF leaves all of them out.
#
# The sanitizer and fuzz builds (QUINDREL_SANITIZE, QUINDREL_FUZZ) keep everything but
# _FORTIFY_SOURCE: AddressSanitizer checks those calls itself and the fortified ones hide them.
# The sanitizer build's programs are not position-independent either (see below).
option(QUINDREL_HARDENING "Build with dpkg-buildflags' hardening flags before the packager's" ON)

if(NOT QUINDREL_HARDENING)
    return()
endif()

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

string(TOUPPER "${CMAKE_BUILD_TYPE}" quindrel_build_type)
set(quindrel_packager_cxx_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${quindrel_build_type}}")

set(quindrel_hardening_cxx_flags -Wformat -Werror=format-security)
foreach(flag IN ITEMS -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    if(flag STREQUAL "-fcf-protection"
       AND NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i.86)$")
        continue()
    endif()
    string(MAKE_C_IDENTIFIER "quindrel_cxx_has${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
        list(APPEND quindrel_hardening_cxx_flags ${flag})
    endif()
endforeach()

# _FORTIFY_SOURCE: only where the build optimises (the last -O of the flags is not -O0), and
# not under the sanitizers.
set(quindrel_optimisation "")
string(REGEX MATCHALL "(^| )-O[^ ]*" quindrel_optimisations "${quindrel_packager_cxx_flags}")
if(quindrel_optimisations)
    list(GET quindrel_optimisations -1 quindrel_optimisation)
    string(STRIP "${quindrel_optimisation}" quindrel_optimisation)
endif()
if(NOT (QUINDREL_SANITIZE OR QUINDREL_FUZZ)
   AND NOT quindrel_packager_cxx_flags MATCHES "_FORTIFY_SOURCE"
   AND quindrel_optimisation AND NOT quindrel_optimisation STREQUAL "-O0")
    # Level 3 where the C library takes it: it says so in __USE_FORTIFY_LEVEL.
    set(CMAKE_REQUIRED_FLAGS "-O2 -D_FORTIFY_SOURCE=3")
    check_cxx_source_compiles([[
        #include <cstring>
        #if !defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < 3
        #error no level 3
        #endif
        int main() { return 0; }]] quindrel_fortify_source_3)
    unset(CMAKE_REQUIRED_FLAGS)
    if(quindrel_fortify_source_3)
        list(PREPEND quindrel_hardening_cxx_flags -D_FORTIFY_SOURCE=3)
    else()
        list(PREPEND quindrel_hardening_cxx_flags -D_FORTIFY_SOURCE=2)
    endif()
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(QUINDREL_SANITIZE)
    # The sanitizer build's programs are for the tests only: at a fixed address, a widget test
    # has no 220,000 relocations to make at each start, and the tests start a program once per
    # case, about nine hundred times. The package's programs stay position-independent.
    set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
endif()
check_pie_supported(OUTPUT_VARIABLE quindrel_pie_message LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
    message(STATUS "hardening: no position-independent executables here: ${quindrel_pie_message}")
endif()

set(quindrel_hardening_link_flags "-Wl,-z,relro,-z,now")

list(JOIN quindrel_hardening_cxx_flags " " quindrel_hardening_cxx_flags)
message(STATUS "hardening: ${quindrel_hardening_cxx_flags} ${quindrel_hardening_link_flags}")
# Ours first, the packager's (the cached values these shadow) after them.
set(CMAKE_CXX_FLAGS "${quindrel_hardening_cxx_flags} ${CMAKE_CXX_FLAGS}")
foreach(kind IN ITEMS EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS "${quindrel_hardening_link_flags} ${CMAKE_${kind}_LINKER_FLAGS}")
endforeach()
