# What `cmake --install` puts where: the library and the platform layers that it loads, the headers
# of include/, and a CMake package for projects outside the tree. Each target installs itself.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Installs a shared library into the library folder. The library and the layers find one another in
# the folder that they are in, wherever that is: in the build tree as well, so that installing
# copies them as they are.
function(ss_install_library name)
  set_target_properties(${name} PROPERTIES INSTALL_RPATH $ORIGIN BUILD_WITH_INSTALL_RPATH ON)
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()

set(SS_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/screenshare)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/screenshare-config.cmake.in
                              ${PROJECT_BINARY_DIR}/screenshare-config.cmake
                              INSTALL_DESTINATION ${SS_PACKAGE_DIR}
                              PATH_VARS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/screenshare-config-version.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/screenshare-config.cmake
              ${PROJECT_BINARY_DIR}/screenshare-config-version.cmake
        DESTINATION ${SS_PACKAGE_DIR})
