# CPack: `cpack -G DEB` makes the Debian package of a full install (plus the
# deb component); `cpack -G TGZ` makes the kit archive (the kit component).
# The choice per generator is made in cpack-options.cmake, which CPack reads
# when it runs.
set(CPACK_PACKAGE_NAME ${HELPKIT_PACKAGE})
set(CPACK_PACKAGE_VENDOR "vaskhelp kit")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${HELPKIT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "help kit for desktop programs: index builder, link checker, viewer")
set(CPACK_PACKAGE_DESCRIPTION
"The vaskhelp kit helps to write, check and show the on-line help of a
desktop program, kept as one HTML file whose topics are named anchors in
headings.
 - tocmaker builds the topic index, a frames version for web browsers and a
   check of the topics against a list of topic numbers;
 - qzwrap grooms HTML sources in place: wrapping, white space, curly quotes,
   date stamps;
 - refscout checks the links of a set of pages offline;
 - vaskhelp is the help window, with a topic list and a text search, which a
   program steers through a small control file; Appdemo1 shows how.
The kit's manual is the sample help.")
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB TGZ)
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_THREADS 1)

set(CPACK_DEBIAN_PACKAGE_NAME ${HELPKIT_PACKAGE})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HELPKIT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The demo host opens the frames version in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

if(WIN32)
  set(CPACK_ARCHIVE_KIT_FILE_NAME "${HELPKIT_PACKAGE}-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR}")
else()
  set(CPACK_ARCHIVE_KIT_FILE_NAME "${HELPKIT_PACKAGE}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
endif()

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cpack-options.cmake.in
               ${CMAKE_BINARY_DIR}/CPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackOptions.cmake)
include(CPack)
