# Writes SITE/sw.js from TEMPLATE and SITE/build-id.txt. The build id hashes the files the
# service worker caches (FILES, relative to SITE).
set(hashes "")
set(listed "\"./\"")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash}${file}")
  string(APPEND listed ",\n  \"./${file}\"")
endforeach()
string(SHA256 id "${hashes}")
string(SUBSTRING ${id} 0 16 BUILD_ID)
set(CACHED_FILES "${listed}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
file(WRITE ${SITE}/build-id.txt "${BUILD_ID}\n")
