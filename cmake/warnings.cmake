# Warnings as errors apply to the project's own targets only.
function(telm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
