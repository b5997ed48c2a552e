# The glTF validator check, run by CTest: installs the Khronos validator from the npm registry
# into the build tree once (never into the repository), then validates every mesh. When the
# registry cannot be reached the check says so and is counted as skipped; an invalid mesh fails.
#
#   cmake -DNODE=… -DNPM=… -DHOME_DIR=<validator folder> -DSCRIPT=validate_meshes.mjs
#         "-DROOTS=<folder>;<folder>" -P validate_meshes.cmake
set(version 2.0.0-dev.3.10)
if(NOT EXISTS ${HOME_DIR}/node_modules/gltf-validator/package.json)
    file(MAKE_DIRECTORY ${HOME_DIR})
    execute_process(
        COMMAND ${NPM} install --no-audit --no-fund --no-save --prefix ${HOME_DIR}
                gltf-validator@${version}
        RESULT_VARIABLE installed
        OUTPUT_VARIABLE said
        ERROR_VARIABLE said
        TIMEOUT 240)
    if(NOT installed EQUAL 0)
        message("glTF validator not installed (npm: ${installed}); the meshes were not checked:\n${said}")
        return()
    endif()
endif()
execute_process(COMMAND ${NODE} ${SCRIPT} ${HOME_DIR} ${ROOTS} RESULT_VARIABLE valid)
if(NOT valid EQUAL 0)
    message(FATAL_ERROR "Meshes that are not valid glTF 2.0 (see above)")
endif()
