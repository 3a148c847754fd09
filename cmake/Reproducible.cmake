# The same commit builds the same bytes, wherever it is checked out and whenever it is built.
#
# QUINDREL_SOURCE_DATE_EPOCH, the time every generated file and archive member carries: the
# SOURCE_DATE_EPOCH of the environment when it is set (a Debian package build sets it from its
# change log), the time of the checked-out commit otherwise, the date of packaging/changelog's
# newest entry for a source tree without git.
#   - resource compilers (rcc) run with it in their environment: they store each resource
#     file's time, which in a fresh checkout is the time of the checkout;
#   - cpack runs with it (CPACK_PROJECT_CONFIG_FILE): the .deb's archive members and the files
#     in them carry it.
# -ffile-prefix-map writes the source and build folders as "." into the programs, their debug
# data and __FILE__ (a debugger finds the sources when started in the source folder). The
# sanitizer and fuzz builds keep whole paths, for their reports.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
    set(epoch "")
    find_package(Git QUIET)
    if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE git_status ERROR_QUIET)
        if(NOT git_status EQUAL 0)
            set(epoch "")
        endif()
    endif()
    if(epoch STREQUAL "")
        find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
        if(DPKG_PARSECHANGELOG)
            execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l
                                    ${PROJECT_SOURCE_DIR}/packaging/changelog -STimestamp
                            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                            RESULT_VARIABLE changelog_status ERROR_QUIET)
            if(NOT changelog_status EQUAL 0)
                set(epoch "")
            endif()
        endif()
    endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
    message(WARNING "reproducible build: no commit time, change log date or SOURCE_DATE_EPOCH; "
                    "generated files and the package carry the time they are built")
    set(epoch "")
endif()
set(QUINDREL_SOURCE_DATE_EPOCH "${epoch}")
unset(epoch)

if(QUINDREL_SOURCE_DATE_EPOCH)
    message(STATUS "reproducible build: SOURCE_DATE_EPOCH ${QUINDREL_SOURCE_DATE_EPOCH}")
    # Every custom command (the resource compiler among them) starts through this launcher.
    get_property(launcher GLOBAL PROPERTY RULE_LAUNCH_CUSTOM)
    set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
        "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${QUINDREL_SOURCE_DATE_EPOCH} ${launcher}")
    unset(launcher)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackSourceDate.cmake.in
                   ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake @ONLY)
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake)
endif()

if(NOT (QUINDREL_SANITIZE OR QUINDREL_FUZZ))
    include(CheckCXXCompilerFlag)
    check_cxx_compiler_flag(-ffile-prefix-map=/a=b quindrel_cxx_has_file_prefix_map)
    if(quindrel_cxx_has_file_prefix_map)
        # The last map that matches a path applies: the build folder's first, as it may lie in
        # the source folder.
        # At the link too: link-time optimisation (conversion/) compiles there, and writes the
        # folder it links in as the compile folder of what it compiles.
        set(prefix_maps -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
        add_compile_options(${prefix_maps})
        add_link_options(${prefix_maps})
        unset(prefix_maps)
    endif()
endif()
