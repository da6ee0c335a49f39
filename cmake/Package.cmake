# What `cmake --install` puts under its prefix, and the Debian package that
# `make package` builds from it with CPack.
include(GNUInstallDirs)

install(TARGETS outbrax outbrax-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The Python module, where the system's Python finds the packages Debian
# installs.
if(TARGET outbrax_python)
  install(TARGETS outbrax_python LIBRARY DESTINATION lib/python3/dist-packages)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/examples/outbreak.obmf ${CMAKE_SOURCE_DIR}/examples/twotowns.obmf
              ${CMAKE_SOURCE_DIR}/examples/school-closure.changes
        DESTINATION ${CMAKE_INSTALL_DATADIR}/outbrax/examples)
if(TARGET outbrax_cli_manual)
  install(FILES ${CMAKE_BINARY_DIR}/src/cli/outbrax-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/data/outbrax-cli.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME outbrax-cli)
install(FILES ${CMAKE_SOURCE_DIR}/data/outbrax.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/outbrax-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME outbrax.xml)
install(FILES ${CMAKE_SOURCE_DIR}/data/outbrax.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/outbrax)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME outbrax)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Outbrax maintainers <maintainers@outbrax.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Host-by-host epidemic simulator (desktop program and command line)")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The libraries the two programs link, the Qt platform plugins the desktop
# program needs to open a window, and what the Python module's tables need.
set(OUTBRAX_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6, libqt6gui6, libqt6widgets6, libqt6svg6, qt6-qpa-plugins, libopenmpi3, openmpi-bin, fonts-dejavu-core")
if(TARGET outbrax_python)
  string(APPEND OUTBRAX_PACKAGE_DEPENDS
         ", python3 (>= ${OUTBRAX_PYTHON_VERSION}), python3 (<< ${OUTBRAX_PYTHON_VERSION}.99), python3-pandas, python3-numpy")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${OUTBRAX_PACKAGE_DEPENDS}")
include(CPack)
