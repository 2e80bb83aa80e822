# Assembles the web site from the linker's output (LINKED: index.html, index.js, index.wasm,
# index.data) and the page's own files (SOURCE: app.js, tab_lock.js, the shell files) into SITE:
#   - the loader's random package id becomes the hash of the data package, so one commit always
#     gives the same bytes;
#   - the large files get names that carry their content's hash (index.<hash>.wasm, ...), so a
#     server may let browsers keep them for good; index.html names them, and tells the page script
#     the hashed names of the files the loader asks for;
#   - sw.js lists what the service worker keeps, and its cache and build-id.txt carry the build id,
#     a hash of all of it;
#   - every compressible file gets a .br and a .gz beside it (BROTLI, GZIP: the programs).
# SHELL_FILES are copied under their own names (the web manifest and the icons it names).
cmake_minimum_required(VERSION 3.21)

function(content_hash out file)
  file(SHA256 ${file} hash)
  string(SUBSTRING ${hash} 0 16 hash)
  set(${out} ${hash} PARENT_SCOPE)
endfunction()

# SITE is rebuilt whole: a file of an older build never lingers beside the new one.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})

# The loader embeds a random id for its data package; the data's own hash serves as well.
file(SHA256 ${LINKED}/index.data data_hash)
file(READ ${LINKED}/index.js loader)
string(REGEX MATCH "\"package_uuid\":\"[^\"]*\"" uuid_field "${loader}")
if(uuid_field STREQUAL "")
  message(FATAL_ERROR "assemble_site: no package_uuid in ${LINKED}/index.js")
endif()
string(REPLACE "${uuid_field}" "\"package_uuid\":\"${data_hash}\"" loader "${loader}")
file(WRITE ${SITE}/index.js.tmp "${loader}")

set(hashed "")
# NAME.EXT from FILE becomes NAME.<hash>.EXT in SITE; its site name is left in NAME_EXT.
macro(place_hashed file name ext)
  content_hash(h ${file})
  file(COPY_FILE ${file} ${SITE}/${name}.${h}.${ext})
  set(${name}_${ext} ${name}.${h}.${ext})
  list(APPEND hashed ${name}.${h}.${ext})
endmacro()
place_hashed(${SITE}/index.js.tmp index js)
file(REMOVE ${SITE}/index.js.tmp)
place_hashed(${LINKED}/index.wasm index wasm)
place_hashed(${LINKED}/index.data index data)
place_hashed(${SOURCE}/app.js app js)
place_hashed(${SOURCE}/tab_lock.js tab_lock js)

file(READ ${LINKED}/index.html page)
set(app_tag "<script src=\"app.js\"></script>")
set(lock_tag "<script src=\"tab_lock.js\"></script>")
set(loader_tag "<script async type=\"text/javascript\" src=\"index.js\"></script>")
foreach(tag app_tag lock_tag loader_tag)
  string(FIND "${page}" "${${tag}}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "assemble_site: index.html has no ${${tag}}")
  endif()
endforeach()
string(REPLACE "${app_tag}"
  "<script src=\"${app_js}\" data-files='{\"index.wasm\":\"${index_wasm}\",\"index.data\":\"${index_data}\"}'></script>"
  page "${page}")
string(REPLACE "${lock_tag}" "<script src=\"${tab_lock_js}\"></script>" page "${page}")
string(REPLACE "${loader_tag}" "<script async src=\"${index_js}\"></script>" page "${page}")
file(WRITE ${SITE}/index.html "${page}")

foreach(file ${SHELL_FILES})
  get_filename_component(dir ${SITE}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${SOURCE}/${file} ${SITE}/${file})
endforeach()

# The worker keeps the page ("./" is index.html), the hashed files and the shell files.
set(cached index.html ${hashed} ${SHELL_FILES})
set(hashes "")
set(listed "\"./\"")
foreach(file ${cached})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash}${file}")
  if(NOT file STREQUAL "index.html")
    string(APPEND listed ",\n  \"./${file}\"")
  endif()
endforeach()
string(SHA256 id "${hashes}")
string(SUBSTRING ${id} 0 16 BUILD_ID)
set(CACHED_FILES "${listed}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/build-id.txt "${BUILD_ID}\n")

# Precompressed copies for the servers to choose from; gzip -n leaves out the name and time.
file(GLOB_RECURSE all RELATIVE ${SITE} ${SITE}/*)
foreach(file ${all})
  if(file MATCHES "\\.(html|js|wasm|data|json|webmanifest|svg)$")
    execute_process(COMMAND ${BROTLI} -q 11 -f -o ${SITE}/${file}.br ${SITE}/${file}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "assemble_site: ${BROTLI} failed on ${file}")
    endif()
    execute_process(COMMAND ${GZIP} -9 -n -c ${SITE}/${file}
                    OUTPUT_FILE ${SITE}/${file}.gz RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "assemble_site: ${GZIP} failed on ${file}")
    endif()
  endif()
endforeach()
