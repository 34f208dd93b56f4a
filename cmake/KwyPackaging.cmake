# Packages of the installed programs, made by cpack (scripts/package runs it):
# a Debian package on Linux, an NSIS installer on Windows.

set(KWY_MAINTAINER "${KWY_MAINTAINER_NAME} <${KWY_MAINTAINER_EMAIL}>")

# The licence: LICENSE for the installer and the source tree; for Debian its
# text as a machine-readable copyright file (the MIT licence is "Expat" there).
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission" terms_start)
string(SUBSTRING "${licence}" ${terms_start} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
file(WRITE ${PROJECT_BINARY_DIR}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: kwyedit\n\n"
     "Files: *\n"
     "Copyright: 2026 ${KWY_MAINTAINER_NAME}\n"
     "License: Expat\n ${terms}\n")
if(UNIX AND NOT APPLE)
  install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # The changes of each release (in the form of a Debian changelog), compressed
  # as Debian ships them.
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
                     COMMAND ${KWY_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/CHANGELOG >
                             ${PROJECT_BINARY_DIR}/changelog.gz
                     DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG)
  add_custom_target(changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  # The documentation beside the programs, as the Start menu links it.
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
                ${PROJECT_SOURCE_DIR}/CHANGELOG DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME kwyedit)
set(CPACK_PACKAGE_VENDOR "${KWY_MAINTAINER_NAME}")
set(CPACK_PACKAGE_HOMEPAGE_URL ${KWY_PROJECT_URL})
set(CPACK_PACKAGE_CONTACT "${KWY_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the vehicle files of a railway simulation game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "KWY Editor opens, edits and saves the vehicle files (.kwy) of a railway\n"
       "simulation game: fleets of vehicles, each with sixteen views in up to three\n"
       "scales, drawn pixel by pixel with the colour types that light up at night.\n"
       "The command-line tool kwytool inspects, converts and renders documents.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "KWY Editor")
set(CPACK_PACKAGE_EXECUTABLES kwyedit "KWY Editor")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

# Debian: kwyedit_VERSION_ARCH.deb, its library dependencies found by
# dpkg-shlibdeps.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KWY_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (box buttons, file dialogs) in the editor's languages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Windows: an installer with a Start menu entry, an uninstaller, and the .kwy
# file type opened by the editor. NSIS reads backslashes doubled, and CMake
# halves them once more on the way.
set(CPACK_NSIS_DISPLAY_NAME "KWY Editor")
set(CPACK_NSIS_PACKAGE_NAME "KWY Editor ${PROJECT_VERSION}")
set(CPACK_NSIS_MUI_ICON ${KWY_ICON_DIR}/kwyedit.ico)
set(CPACK_NSIS_MUI_UNIICON ${KWY_ICON_DIR}/kwyedit.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\kwyedit.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The installer asks whether to put the programs' folder on PATH, so that
# kwytool runs from any command prompt; the uninstaller takes it off again.
set(CPACK_NSIS_MODIFY_PATH ON)
set(CPACK_NSIS_MENU_LINKS "${CMAKE_INSTALL_DOCDIR}/README.md" "KWY Editor README")
set(kwy_document_class "KwyEdit.Document")
set(kwy_editor "$INSTDIR\\\\bin\\\\kwyedit.exe")
# Built with MSVC, the programs need its C++ runtime, whose installer
# windeployqt copies beside them; it runs quietly and leaves a newer runtime
# alone. A MinGW build has none, and nothing runs.
set(kwy_runtime "$INSTDIR\\\\vc_redist.x64.exe")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "WriteRegStr HKCR '.kwy' '' '${kwy_document_class}'
  WriteRegStr HKCR '${kwy_document_class}' '' 'Railway vehicle file'
  WriteRegStr HKCR '${kwy_document_class}\\\\DefaultIcon' '' '${kwy_editor},0'
  WriteRegStr HKCR '${kwy_document_class}\\\\shell\\\\open\\\\command' '' '\\\"${kwy_editor}\\\" \\\"%1\\\"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  IfFileExists '${kwy_runtime}' 0 +2
  ExecWait '\\\"${kwy_runtime}\\\" /install /quiet /norestart'")
# The extension is given back only while it still names this program's type.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "ReadRegStr $0 HKCR '.kwy' ''
  StrCmp $0 '${kwy_document_class}' 0 +2
  DeleteRegKey HKCR '.kwy'
  DeleteRegKey HKCR '${kwy_document_class}'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'")

if(WIN32)
  set(CPACK_GENERATOR NSIS)
else()
  set(CPACK_GENERATOR DEB)
endif()
include(CPack)
