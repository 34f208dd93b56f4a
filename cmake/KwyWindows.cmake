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
# install (windeployqt through Qt's deploy script), so that the installed
# folder runs on a machine without Qt. The editor's set covers kwytool too.
function(kwy_windows_deploy target)
  if(NOT WIN32)
    return()
  endif()
  # Qt's deploy script, and with it the Windows installer, came with Qt 6.3.
  if(Qt6_VERSION VERSION_LESS 6.3)
    message(FATAL_ERROR "The Windows build needs Qt 6.3 or later for its deploy step "
                        "(qt_generate_deploy_app_script); this is Qt ${Qt6_VERSION}.")
  endif()
  if(Qt6_VERSION VERSION_GREATER_EQUAL 6.5)
    qt_generate_deploy_app_script(TARGET ${target} OUTPUT_SCRIPT deploy_script
                                  NO_UNSUPPORTED_PLATFORM_ERROR)
  else()
    qt_generate_deploy_app_script(TARGET ${target} FILENAME_VARIABLE deploy_script
                                  NO_UNSUPPORTED_PLATFORM_ERROR)
  endif()
  install(SCRIPT ${deploy_script})
endfunction()
