# What ships beside the libraries and the command line (the man page, the documents, the
# Windows integrator's README), and the packages CPack makes of the installed tree:
#   Linux:   cpack -G DEB   -> qalt2morv_VERSION_ARCH.deb, installed under /usr
#   Windows: cpack -G ZIP   -> qalt2morv-VERSION-win64.zip or -win32.zip (the mingw cross builds)
#   source:  cpack --config CPackSourceConfig.cmake -> qalt2morv-VERSION-Source.tar.gz
#            (or `cmake --build BUILD --target package_source`)
# Every one of them takes its version from project(); nothing here repeats it.

set(QALT2MORV_DOC_DIR ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${QALT2MORV_DOC_DIR})
file(GLOB QALT2MORV_DOC_PAGES ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${QALT2MORV_DOC_PAGES} DESTINATION ${QALT2MORV_DOC_DIR}/docs)

# A stripped install (`cmake --install --strip`, and every package) takes the debug sections
# out of the C++ interface's static library too, which install(TARGETS) strips only for
# programs and shared libraries: they are 95 % of a RelWithDebInfo archive. This runs after
# src/'s install rules, which come first in the tree.
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:qalt2morv_cpp>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()

if(WIN32)
  # The zip's first file for whoever wires the DLL into the host, at the top of the zip.
  math(EXPR QALT2MORV_WINDOWS_BITS "${CMAKE_SIZEOF_VOID_P} * 8")
  configure_file(${PROJECT_SOURCE_DIR}/docs/windows-README.txt.in
    ${PROJECT_BINARY_DIR}/windows-README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/windows-README.txt DESTINATION . RENAME README.txt)
else()
  # The man page carries the project's version in its title line.
  configure_file(${PROJECT_SOURCE_DIR}/docs/qalt2morv.1.in ${PROJECT_BINARY_DIR}/qalt2morv.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/qalt2morv.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME qalt2morv)
set(CPACK_PACKAGE_VENDOR "qalt2morv")
set(CPACK_PACKAGE_CONTACT "qalt2morv maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  # The zip unpacks into one folder named after itself, qalt2morv-VERSION-win64/.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_STRIP_FILES ON)
  # Installed under /usr, CPack's default for a .deb (the source tarball keeps its own root).
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "${PROJECT_DESCRIPTION}\nConverts the design deck of a heat-exchanger design program into the keyword file\nthe host design program imports. The shared library libqalt2morv.so with the C\nfunction QALT2MORV, the C++ interface (static library and headers), a CMake package,\npkg-config files, and the command line qalt2morv with its man page.")
  # Run-time dependencies from the binaries themselves; the library's shlibs file and the
  # ldconfig trigger come with its soname.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
endif()

set(CPACK_SOURCE_GENERATOR TGZ)
# Build folders, the Python build's leftovers, editor and VCS files stay out of the tarball.
set(CPACK_SOURCE_IGNORE_FILES
  "/\\.git"
  "/build[^/]*/"
  "/__pycache__/"
  "\\.egg-info/"
  "/python/build/"
  "/\\.pytest_cache/"
  "~$"
  "\\.swp$")

include(CPack)
