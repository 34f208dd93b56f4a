# The Windows side of an executable: a resource file with the program's icon
# and version information, and the deployment of the Qt libraries and plugins
# beside it on install. Both do nothing elsewhere.

# Gives `target` resources/windows/program.rc.in, configured with the project
# version, its name and `description` (the file description Explorer shows).
function(kwy_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  set(KWY_RC_NAME ${target})
  set(KWY_RC_DESCRIPTION ${description})
  set(KWY_RC_ICON ${KWY_ICON_DIR}/kwyedit.ico)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${KWY_RC_ICON})
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} icons)
endfunction()

# Copies the Qt libraries and plugins that `target` needs beside it on
# install, so that the installed folder runs on a machine without Qt. The
# editor's set covers kwytool too. Where Qt has windeployqt, Qt's deploy
# script runs it; a Qt built on another system for Windows (a cross build)
# has none, and then the files are installed by name: Qt's libraries and the
# plugins the editor loads, the MinGW runtime, and Qt's own translations of
# its base modules from KWY_QT_TRANSLATIONS.
function(kwy_windows_deploy target)
  if(NOT WIN32)
    return()
  endif()
  # Qt's deploy script, and with it the Windows installer, came with Qt 6.3.
  if(Qt6_VERSION VERSION_LESS 6.3)
    message(FATAL_ERROR "The Windows build needs Qt 6.3 or later for its deploy step "
                        "(qt_generate_deploy_app_script); this is Qt ${Qt6_VERSION}.")
  endif()
  if(TARGET Qt6::windeployqt)
    if(Qt6_VERSION VERSION_GREATER_EQUAL 6.5)
      qt_generate_deploy_app_script(TARGET ${target} OUTPUT_SCRIPT deploy_script
                                    NO_UNSUPPORTED_PLATFORM_ERROR)
    else()
      qt_generate_deploy_app_script(TARGET ${target} FILENAME_VARIABLE deploy_script
                                    NO_UNSUPPORTED_PLATFORM_ERROR)
    endif()
    install(SCRIPT ${deploy_script})
    return()
  endif()
  set(bin ${CMAKE_INSTALL_BINDIR})
  kwy_install_library(${bin} $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui>
                      $<TARGET_FILE:Qt6::Widgets> $<TARGET_FILE:Qt6::Network>)
  kwy_install_library(${bin}/platforms $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
  kwy_install_library(${bin}/styles $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
  if(MINGW)
    foreach(runtime IN ITEMS libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The MinGW runtime ${runtime} is not found beside the compiler")
      endif()
      kwy_install_library(${bin} ${path})
    endforeach()
  endif()
  # Qt's own texts (box buttons, file dialogs), found beside the program
  # (core/platform/qt_translations_folder).
  set(KWY_QT_TRANSLATIONS "" CACHE PATH "Folder of Qt's qtbase_*.qm translations to install")
  if(KWY_QT_TRANSLATIONS)
    file(GLOB catalogues ${KWY_QT_TRANSLATIONS}/qtbase_*.qm)
    if(NOT catalogues)
      message(FATAL_ERROR "KWY_QT_TRANSLATIONS holds no qtbase_*.qm: ${KWY_QT_TRANSLATIONS}")
    endif()
    install(FILES ${catalogues} DESTINATION ${bin}/translations)
    # And in the build tree too, as the language files, for the tests.
    foreach(catalogue IN LISTS catalogues)
      get_filename_component(name ${catalogue} NAME)
      configure_file(${catalogue} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations/${name} COPYONLY)
    endforeach()
  endif()
endfunction()

# Installs the libraries `ARGN` (paths or generator expressions) into
# `destination`, stripped when the install strips (`cmake --install --strip`,
# cpack), as the programs are: the libraries that come with the compiler
# carry their debugging information, four fifths of their size.
function(kwy_install_library destination)
  install(FILES ${ARGN} DESTINATION ${destination})
  if(NOT CMAKE_STRIP)
    return()
  endif()
  foreach(file IN LISTS ARGN)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        get_filename_component(name \"${file}\" NAME)
        execute_process(COMMAND \"${CMAKE_STRIP}\"
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/\${name}\"
                        RESULT_VARIABLE failed)
        if(failed)
          message(FATAL_ERROR \"Stripping \${name} failed\")
        endif()
      endif()")
  endforeach()
endfunction()
