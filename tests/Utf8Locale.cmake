# Read by ctest before it runs any test (the tests folder's TEST_INCLUDE_FILES): when the
# environment ctest runs in names no UTF-8 character encoding (LANG unset in a fresh system, or
# a C locale), the tests get the C library's UTF-8 C locale for the character encoding alone.
# The toolkit depends on a UTF-8 encoding and, since Qt 6.8, says so in four lines of its own
# (`Detected locale "C" ...`) before it switches to one; a user who starts the program so sees
# them, as meant. The tests compare what the programs say under a UTF-8 encoding, as a desktop
# session has it, whatever the language and the number format (those stay as they were: each
# test that needs one sets it).
execute_process(COMMAND locale charmap OUTPUT_VARIABLE quindrel_charmap
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT quindrel_charmap STREQUAL "UTF-8")
    if("$ENV{LC_ALL}" STREQUAL "")
        set(ENV{LC_CTYPE} C.UTF-8)
    else()
        set(ENV{LC_ALL} C.UTF-8)
    endif()
endif()
