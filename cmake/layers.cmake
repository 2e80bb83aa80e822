# The layers of layers.txt as the link sees them. A library that holds one folder's sources says
# so with obb_layer_library(TARGET FOLDER); obb_link_layers(), called once every folder is added,
# links it to the libraries of exactly the folders that FOLDER's line allows (groups unfolded by
# scripts/check-layers --links, the one reader of the file), never to one beside or above it; a
# CMakeLists.txt that links one by hand stops the configure. The libraries outside the project
# (SDL, curl, ...) each folder links itself.
#
# With the tests, and in the web build (whose backends take other sources), each such library is
# also linked whole into a program of its own (link-checks/TARGET) beside only those libraries: a
# call from a lower folder into a higher one is then an undefined reference that fails the build,
# whatever order a program links in.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(obb_layer_library target folder)
  set_property(GLOBAL APPEND PROPERTY OBB_LAYER_LIBRARIES ${target})
  set_property(TARGET ${target} PROPERTY OBB_LAYER_FOLDER ${folder})
endfunction()

function(obb_link_layers)
  set(checker ${PROJECT_SOURCE_DIR}/scripts/check-layers)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/layers.txt ${checker})
  execute_process(COMMAND ${Python3_EXECUTABLE} ${checker} --links ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE graph ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The layers cannot be read: ${error}")
  endif()

  get_property(libraries GLOBAL PROPERTY OBB_LAYER_LIBRARIES)
  foreach(library ${libraries})
    get_property(folder TARGET ${library} PROPERTY OBB_LAYER_FOLDER)
    set(library_of_${folder} ${library})
  endforeach()
  string(REPLACE "\n" ";" lines "${graph}")
  foreach(line ${lines})
    string(REPLACE " " ";" names "${line}")
    list(POP_FRONT names folder)
    if(NOT DEFINED library_of_${folder})
      continue()
    endif()
    set(below "")
    foreach(name ${names})
      if(DEFINED library_of_${name})
        list(APPEND below ${library_of_${name}})
      endif()
    endforeach()
    target_link_libraries(${library_of_${folder}} PUBLIC ${below})
    set_property(TARGET ${library_of_${folder}} PROPERTY OBB_LAYER_BELOW ${below})
    set(declared_${folder} TRUE)
  endforeach()
  # Once every folder has said what it links, none may have added a library its line does not
  # allow (or an umbrella that holds one).
  cmake_language(DEFER CALL obb_check_layer_links)

  set(main ${PROJECT_BINARY_DIR}/link-checks/main.cpp)
  if(OBB_BUILD_TESTS OR EMSCRIPTEN)
    file(CONFIGURE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
    add_library(obb_link_check_main OBJECT ${main})
  endif()
  foreach(library ${libraries})
    get_property(folder TARGET ${library} PROPERTY OBB_LAYER_FOLDER)
    if(NOT DEFINED declared_${folder})
      message(FATAL_ERROR "${library} holds ${folder}, which layers.txt does not declare")
    endif()
    if(OBB_BUILD_TESTS OR EMSCRIPTEN)
      add_executable(${library}_link_check $<TARGET_OBJECTS:obb_link_check_main>)
      target_link_libraries(${library}_link_check PRIVATE
                            "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
      if(EMSCRIPTEN)
        # Unoptimised, and keeping every function: wasm-ld drops the ones main() does not reach
        # (all of them) before it reports what they call.
        target_link_options(${library}_link_check PRIVATE -O0 -Wl,--no-gc-sections)
      else()
        # Only the link matters: an output without symbols or debug information is written faster.
        target_link_options(${library}_link_check PRIVATE -s)
      endif()
      set_target_properties(${library}_link_check PROPERTIES
                            OUTPUT_NAME ${library}
                            RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/link-checks)
    endif()
  endforeach()
endfunction()

# Fails the configure when a layer library links, itself or through an INTERFACE library, a layer
# library its line does not allow.
function(obb_check_layer_links)
  get_property(libraries GLOBAL PROPERTY OBB_LAYER_LIBRARIES)
  foreach(library ${libraries})
    get_property(below TARGET ${library} PROPERTY OBB_LAYER_BELOW)
    get_property(pending TARGET ${library} PROPERTY LINK_LIBRARIES)
    set(seen "")
    while(pending)
      list(POP_FRONT pending linked)
      if(NOT TARGET ${linked} OR linked IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${linked})
      get_property(layer TARGET ${linked} PROPERTY OBB_LAYER_FOLDER)
      get_property(kind TARGET ${linked} PROPERTY TYPE)
      if(layer AND NOT linked IN_LIST below)
        get_property(folder TARGET ${library} PROPERTY OBB_LAYER_FOLDER)
        message(FATAL_ERROR "${library} links ${linked}, but layers.txt does not let ${folder} "
                            "call ${layer}")
      elseif(kind STREQUAL "INTERFACE_LIBRARY")
        get_property(more TARGET ${linked} PROPERTY INTERFACE_LINK_LIBRARIES)
        list(APPEND pending ${more})
      endif()
    endwhile()
  endforeach()
endfunction()
