# Header-only libraries for the web build, taken from Debian's headers. A folder of links holds
# only their own headers, so the host's /usr/include (glibc's headers) never reaches emscripten.
# Each find_package() of these names finds a config below that declares the usual target.
set(OBB_WEB_HEADERS ${PROJECT_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${OBB_WEB_HEADERS})
foreach(entry nlohmann fmt CLI)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${OBB_WEB_HEADERS}/${entry} SYMBOLIC)
endforeach()
foreach(package nlohmann_json fmt CLI11)
  set(${package}_DIR ${CMAKE_CURRENT_LIST_DIR}/${package} CACHE PATH "" FORCE)
endforeach()

# SDL2_image's config asks for these even with its stb backend, which needs neither.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)

# The SDL family is built static for the web, and its configs name the targets "-static".
find_package(SDL2 REQUIRED)
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} REQUIRED)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
