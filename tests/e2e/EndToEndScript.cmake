# quindrel_end_to_end_script(NAME SCRIPT TIMEOUT [PROPERTIES ...] ARGUMENTS ...)
# Registers an end-to-end test that bash runs from a script of the calling folder with the given
# arguments: labelled end-to-end, with its time limit, and with the window program's sanitizer
# environment (SanitizerEnvironment.cmake); PROPERTIES are further test properties.
include(${PROJECT_SOURCE_DIR}/tools/sanitizers/SanitizerEnvironment.cmake)

function(quindrel_end_to_end_script name script timeout)
    cmake_parse_arguments(PARSE_ARGV 3 test "" "" "PROPERTIES;ARGUMENTS")
    add_test(NAME ${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${test_ARGUMENTS})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} LABELS end-to-end
                                            ENVIRONMENT "${QUINDREL_WINDOW_SANITIZER_ENV}"
                                            ${test_PROPERTIES})
endfunction()
