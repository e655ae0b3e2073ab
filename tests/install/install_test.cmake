# cmake -D BUILD_DIR=... -D SCRATCH=... -D OUTSIDE=... -D GENERATOR=... -D CXX=... [-D SANITIZE=...] -P
#
# Installs BUILD_DIR into SCRATCH, builds the project in OUTSIDE against the package found there, and
# runs its hosts. SCRATCH is removed at the end, whatever the outcome.

set(prefix ${SCRATCH}/prefix)
set(outside_build ${SCRATCH}/build)
# cmake --install writes the list of what it installed into the build folder; an earlier one is kept.
set(manifest ${BUILD_DIR}/install_manifest.txt)

set(failure "")
macro(step)
  if(NOT failure)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
      string(JOIN " " command ${ARGN})
      set(failure "${command}\nanswered ${result}:\n${output}")
    endif()
  endif()
endmacro()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
if(EXISTS ${manifest})
  file(READ ${manifest} kept_manifest)
endif()

step(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

set(flags "")
if(SANITIZE)
  # The installed libraries need the sanitizer's runtime from the program.
  set(flags -DCMAKE_CXX_FLAGS=-fsanitize=${SANITIZE} -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=${SANITIZE})
endif()
step(${CMAKE_COMMAND} -S ${OUTSIDE} -B ${outside_build} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
     -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF ${flags})
step(${CMAKE_COMMAND} --build ${outside_build})

# As the tests run: no display, and everything written goes into the scratch folder.
set(environment ${CMAKE_COMMAND} -E env --unset=DISPLAY TMPDIR=${SCRATCH} XDG_CACHE_HOME=${SCRATCH}
                SS_TRACE_DIR=${SCRATCH})
step(${environment} ${outside_build}/linking_host)
step(${environment} ${outside_build}/loading_host)

if(DEFINED kept_manifest)
  file(WRITE ${manifest} "${kept_manifest}")
else()
  file(REMOVE ${manifest})
endif()
file(REMOVE_RECURSE ${SCRATCH})
if(failure)
  message(FATAL_ERROR "${failure}")
endif()
