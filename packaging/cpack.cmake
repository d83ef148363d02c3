# CPack: `cpack -G DEB` makes the Debian package of a full install (plus the
# deb component); `cpack -G TGZ` makes the kit archive (the kit component).
# The choice per generator is made in cpack-options.cmake, which CPack reads
# when it runs.
set(CPACK_PACKAGE_NAME ${HELPKIT_PACKAGE})
set(CPACK_PACKAGE_VENDOR "vaskhelp kit")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${HELPKIT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "help kit for desktop programs: index builder, link checker, viewer")
# The kit's paragraph that every package's description ends with.
set(kit_about
"The vaskhelp kit helps to write, check and show the on-line help of a
desktop program, kept as one HTML file whose topics are named anchors in
headings.")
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
set(CPACK_DEBIAN_PACKAGE_SOURCE ${HELPKIT_PACKAGE})
set(CPACK_DEBIAN_PACKAGE_RELEASE 2)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HELPKIT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The packages, one per component group (cpack-options.cmake.in): name,
# section, what they need of each other, and their descriptions. Each
# replaces the files of the one package the kit was before.
set(kit_deb_version "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
foreach(group VIEWER TOOLS HOSTDEV DEMO PYHOST)
  set(CPACK_DEBIAN_${group}_PACKAGE_BREAKS "${HELPKIT_PACKAGE} (<< ${kit_deb_version})")
  set(CPACK_DEBIAN_${group}_PACKAGE_REPLACES "${HELPKIT_PACKAGE} (<< ${kit_deb_version})")
endforeach()
set(CPACK_DEBIAN_VIEWER_PACKAGE_NAME ${HELPKIT_PACKAGE_viewer})
set(CPACK_DEBIAN_VIEWER_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_VIEWER_DESCRIPTION "help viewer for desktop programs, with topic list and search
vaskhelp shows the help of a desktop program in a window of its own: the
topic list beside the help page, shown by Qt WebEngine, and a search that
marks every hit. A program starts it and steers it through a small control
file, or in one call through libvaskhelp-host (C, C++) or the Python
module vaskhelp_host.

${kit_about}")
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME ${HELPKIT_PACKAGE_tools})
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "authoring tools for vaskhelp help files
For the authors of help files:
 - tocmaker builds the topic index, a frames version for web browsers and
   a check of the topics against a list of topic numbers;
 - qzwrap grooms HTML sources in place: wrapping, white space, curly
   quotes, date stamps;
 - refscout checks the links of a set of pages offline.

${kit_about}")
set(CPACK_DEBIAN_HOSTDEV_PACKAGE_NAME ${HELPKIT_PACKAGE_hostdev})
set(CPACK_DEBIAN_HOSTDEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_HOSTDEV_PACKAGE_RECOMMENDS "${HELPKIT_PACKAGE_viewer}, pkgconf | pkg-config")
set(CPACK_DEBIAN_HOSTDEV_DESCRIPTION "library to show help in the vaskhelp viewer (development files)
libvaskhelp-host lets a C or C++ program start the vaskhelp help viewer,
show a topic by its text or its number in one call, learn whether the
viewer took the request, and close it. A static library with a C header
and a header-only C++ interface, a pkg-config file and a CMake package.

${kit_about}")
set(CPACK_DEBIAN_PYHOST_PACKAGE_NAME ${HELPKIT_PACKAGE_pyhost})
set(CPACK_DEBIAN_PYHOST_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYHOST_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_PYHOST_PACKAGE_DEPENDS "python3, ${HELPKIT_PACKAGE_viewer} (>= ${PROJECT_VERSION})")
# The maintainer scripts compile the module and remove what Python compiled.
configure_file(${CMAKE_CURRENT_LIST_DIR}/python3-vaskhelp-host.postinst ${CMAKE_CURRENT_BINARY_DIR}/pyhost/postinst COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/python3-vaskhelp-host.prerm ${CMAKE_CURRENT_BINARY_DIR}/pyhost/prerm COPYONLY)
set(CPACK_DEBIAN_PYHOST_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_BINARY_DIR}/pyhost/postinst ${CMAKE_CURRENT_BINARY_DIR}/pyhost/prerm)
set(CPACK_DEBIAN_PYHOST_DESCRIPTION "Python module to show help in the vaskhelp viewer
vaskhelp_host lets a Python program start the vaskhelp help viewer, show
a topic by its text or its number in one call, learn whether the viewer
took the request, and close it. Pure Python, the twin of the C library
libvaskhelp-host.

${kit_about}")
set(CPACK_DEBIAN_DEMO_PACKAGE_NAME ${HELPKIT_PACKAGE_demo})
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_DEMO_PACKAGE_DEPENDS "${HELPKIT_PACKAGE_viewer} (= ${kit_deb_version})")
# The demo host opens the frames version in the desktop's browser.
set(CPACK_DEBIAN_DEMO_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_DEMO_DESCRIPTION "manual and demo program of the vaskhelp help kit
The kit's manual, shown in the vaskhelp viewer from the desktop's menu, and
Appdemo1, a sample program that starts the viewer, asks it for topics,
closes it and opens the frames version of the help in a web browser.

${kit_about}")

if(WIN32)
  set(CPACK_ARCHIVE_KIT_FILE_NAME "${HELPKIT_PACKAGE}-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR}")
else()
  set(CPACK_ARCHIVE_KIT_FILE_NAME "${HELPKIT_PACKAGE}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
endif()

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cpack-options.cmake.in
               ${CMAKE_BINARY_DIR}/CPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackOptions.cmake)
include(CPack)
