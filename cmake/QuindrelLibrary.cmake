# quindrel_library(NAME [WINDOW_CODE]): the library target quindrel_NAME built from every source
# file of the folder NAME/, the folder that calls it, and of its subfolders.
#
# Each library's headers are included as "NAME/Header.h". A target sees the headers of the
# libraries it links and no others: its public include folder holds one entry, a link named
# NAME to its own source folder, so an include of a library it does not link fails to build.
# WINDOW_CODE builds it with the window code's options (QUINDREL_WINDOW_CODE_OPTIONS).
function(quindrel_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOW_CODE" "" "")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(quindrel_${name} STATIC ${sources})
    set(include_dir ${CMAKE_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${include_dir})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_dir}/${name} SYMBOLIC)
    target_include_directories(quindrel_${name} PUBLIC ${include_dir})
    target_compile_features(quindrel_${name} PUBLIC cxx_std_20)
    if(arg_WINDOW_CODE)
        target_compile_options(quindrel_${name} PRIVATE ${QUINDREL_WINDOW_CODE_OPTIONS})
    endif()
endfunction()
