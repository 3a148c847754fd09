# The toolkit's widget headers, compiled once per build for every window library (WIDGETS): a
# source file of the window code spends most of its compile time reading them. They are part of
# every source of those libraries, so a forgotten include of one of them does not show in such a
# build; QUINDREL_PRECOMPILED_HEADERS=OFF builds without them.
option(QUINDREL_PRECOMPILED_HEADERS "Compile the toolkit's headers once for the window libraries" ON)
if(QUINDREL_PRECOMPILED_HEADERS)
    set(window_headers_source ${CMAKE_BINARY_DIR}/precompiled_window_headers.cpp)
    file(WRITE ${window_headers_source} "// Compiles the precompiled headers of the window code.\n")
    add_library(quindrel_window_headers OBJECT ${window_headers_source})
    target_link_libraries(quindrel_window_headers PRIVATE Qt6::Widgets)
    target_compile_options(quindrel_window_headers PRIVATE ${QUINDREL_WINDOW_CODE_OPTIONS})
    target_compile_features(quindrel_window_headers PRIVATE cxx_std_20)
    set_target_properties(quindrel_window_headers PROPERTIES AUTOMOC OFF)
    target_precompile_headers(quindrel_window_headers PRIVATE
        <QAccessible> <QApplication> <QEvent> <QFontMetrics> <QKeyEvent> <QPainter> <QPointer>
        <QString> <QStyle> <QWidget> <algorithm> <functional> <memory> <optional> <string>
        <vector>)
    unset(window_headers_source)
endif()

# A library's sources, and a test program's, compiled as a few batches of up to 16 (a unity
# build): most of a source's compile time goes to the headers it shares with the others, so a
# batch takes about the time of one or two sources. A batch hides what one source lacks and
# another of its batch has (an include, a declaration); a build with this OFF, as a
# distribution builds by default, compiles each source on its own and shows it. Both presets
# turn it on: the test command's two builds took half their time less.
option(QUINDREL_UNITY_BUILD "Compile each library's sources in batches (unity build)" OFF)

# quindrel_library(NAME [WINDOW_CODE] [WIDGETS]): the library target quindrel_NAME built from
# every source file of the folder NAME/, the folder that calls it, and of its subfolders.
#
# Each library's headers are included as "NAME/Header.h". A target sees the headers of the
# libraries it links and no others: its public include folder holds one entry, a link named
# NAME to its own source folder, so an include of a library it does not link fails to build.
# WINDOW_CODE builds it with the window code's options (QUINDREL_WINDOW_CODE_OPTIONS); WIDGETS
# (window code on the toolkit's widgets) links them and reuses their precompiled headers.
function(quindrel_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOW_CODE;WIDGETS" "" "")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(quindrel_${name} STATIC ${sources})
    set(include_dir ${CMAKE_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${include_dir})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_dir}/${name} SYMBOLIC)
    target_include_directories(quindrel_${name} PUBLIC ${include_dir})
    target_compile_features(quindrel_${name} PUBLIC cxx_std_20)
    if(QUINDREL_UNITY_BUILD)
        set_target_properties(quindrel_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
    if(arg_WINDOW_CODE)
        target_compile_options(quindrel_${name} PRIVATE ${QUINDREL_WINDOW_CODE_OPTIONS})
    endif()
    if(arg_WIDGETS)
        if(NOT arg_WINDOW_CODE)
            message(FATAL_ERROR "quindrel_library(${name}): WIDGETS is for WINDOW_CODE libraries")
        endif()
        target_link_libraries(quindrel_${name} PUBLIC Qt6::Widgets)
        set_target_properties(quindrel_${name} PROPERTIES AUTOMOC ON)
        if(QUINDREL_PRECOMPILED_HEADERS)
            target_precompile_headers(quindrel_${name} REUSE_FROM quindrel_window_headers)
        endif()
    endif()
endfunction()

# Optimizes a library's code together with what it links at link time, with GCC only: the clang
# builds (the fuzz targets) link with a linker that cannot read clang's link-time objects.
function(quindrel_optimise_at_link_time target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        include(CheckIPOSupported)
        check_ipo_supported(RESULT supported LANGUAGES CXX)
        if(supported)
            set_property(TARGET ${target} PROPERTY INTERPROCEDURAL_OPTIMIZATION TRUE)
        endif()
    endif()
endfunction()
