# The hardening Debian asks of a package's programs: fortified C library
# calls where the optimizer can check buffer sizes, and relocations resolved
# at start-up and made read-only afterwards.
if(NOT EMSCRIPTEN)
  if(NOT TELM_FUZZ)
    # _FORTIFY_SOURCE needs optimization; a Debug build would only warn.
    add_compile_options(
      "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
