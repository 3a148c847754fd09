# The environment of the tests that run the window program: in the sanitizer build its
# LeakSanitizer suppressions (lsan.supp, frames inside the toolkit's libraries only).
if(QUINDREL_SANITIZE)
    set(QUINDREL_WINDOW_SANITIZER_ENV
        "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
else()
    set(QUINDREL_WINDOW_SANITIZER_ENV "")
endif()
