# Names and places of the desktop integration files, shared by packaging/ and tests/desktop/.
set(QUINDREL_DESKTOP_ID com.kalvostra.quindrel)
set(QUINDREL_PACKAGING_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QUINDREL_ICON_SIZES 32 64 128 256)
set(QUINDREL_ICON_THEME_DIR ${CMAKE_BINARY_DIR}/packaging/icons/hicolor)

# The program's icon: the one 32 x 32 .ico in resources/.
file(GLOB QUINDREL_PROGRAM_ICON CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.ico)
list(LENGTH QUINDREL_PROGRAM_ICON program_icon_count)
if(NOT program_icon_count EQUAL 1)
    set(QUINDREL_PROGRAM_ICON "")
endif()
unset(program_icon_count)
