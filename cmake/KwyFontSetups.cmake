# Test runs under a fontconfig setup of their own, with only one family's fonts,
# so that the windows' font requests meet the fonts of common desktops on every
# machine, whatever fonts the machine itself has.

set(KWY_FONT_SETUP_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/font_setup.conf.in)
set(KWY_FONTCONFIG_RULES /etc/fonts/conf.d CACHE PATH
    "The system's fontconfig rules, which the font setups of the tests apply")

# kwy_font_setup(NAME OUT_VAR FILE PACKAGE [FILE PACKAGE]...): writes a
# fontconfig file into the build tree that lists only the folders holding the
# font files named (each from the Debian package beside it) and sets OUT_VAR to
# its path. Where a file is missing, OUT_VAR is empty and a test named
# fonts_NAME_missing fails with the packages to install: the runs under the
# setup must not pass silently without its fonts.
function(kwy_font_setup name out_var)
  set(dirs "")
  set(missing "")
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args file package)
    string(MAKE_C_IDENTIFIER "KWY_FONT_DIR_${file}" dir_var)
    # A folder found before is looked for again once its file has gone.
    if(${dir_var} AND NOT EXISTS ${${dir_var}}/${file})
      unset(${dir_var} CACHE)
    endif()
    find_path(${dir_var} ${file}
              PATHS /usr/share/fonts /usr/local/share/fonts
              PATH_SUFFIXES truetype/${name} opentype/${name} ${name}
              NO_DEFAULT_PATH)
    if(${dir_var})
      list(APPEND dirs ${${dir_var}})
    else()
      list(APPEND missing "${file} (${package})")
    endif()
  endwhile()

  set(setup_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts/${name})
  if(missing)
    list(JOIN missing ", " missing_text)
    set(text "The ${name} font setup of the tests misses ${missing_text}: install the packages named (scripts/test does) and configure again.")
    message(WARNING "${text}")
    file(WRITE ${setup_dir}/missing.cmake "message(FATAL_ERROR [[${text}]])\n")
    add_test(NAME fonts_${name}_missing COMMAND ${CMAKE_COMMAND} -P ${setup_dir}/missing.cmake)
    set(${out_var} "" PARENT_SCOPE)
    return()
  endif()

  list(REMOVE_DUPLICATES dirs)
  set(KWY_FONT_SETUP ${name})
  set(KWY_FONT_CACHE ${setup_dir}/cache)
  set(KWY_FONT_DIRS "")
  set(KWY_FONT_GLOBS "")
  foreach(dir IN LISTS dirs)
    string(APPEND KWY_FONT_DIRS "  <dir>${dir}</dir>\n")
    string(APPEND KWY_FONT_GLOBS "      <glob>${dir}/*</glob>\n")
  endforeach()
  configure_file(${KWY_FONT_SETUP_TEMPLATE} ${setup_dir}/fonts.conf @ONLY)
  set(${out_var} ${setup_dir}/fonts.conf PARENT_SCOPE)
endfunction()
