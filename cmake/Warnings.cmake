# Project-wide warning policy; CI turns warnings into errors.
add_compile_options(-Wall -Wextra)
if(FERROX_WERROR)
  add_compile_options(-Werror)
endif()
