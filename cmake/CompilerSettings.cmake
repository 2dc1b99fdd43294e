# One interface target carries the compiler settings of every target in the project.
option(KARVOLA_WERROR "Treat compiler warnings as errors" OFF)
option(KARVOLA_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)

add_library(karvola_settings INTERFACE)
target_compile_options(karvola_settings INTERFACE
  -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast)
if(KARVOLA_WERROR)
  target_compile_options(karvola_settings INTERFACE -Werror)
endif()
if(KARVOLA_SANITIZE)
  target_compile_options(karvola_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(karvola_settings INTERFACE -fsanitize=address,undefined)
endif()
# Qt's string literals must never be converted implicitly from the locale.
target_compile_definitions(karvola_settings INTERFACE QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING)
