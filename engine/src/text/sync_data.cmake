# Mirrors SOURCE (the repository's data/) into DEST and adds the fonts from FONT_DIR. With
# PYFTSUBSET (the web build) the fonts keep only the characters of GLYPHS, the list of what the
# game can draw: a fraction of the download.
file(REMOVE_RECURSE ${DEST})
file(MAKE_DIRECTORY ${DEST}/fonts)
if(EXISTS ${SOURCE})
  file(COPY ${SOURCE}/ DESTINATION ${DEST})
endif()
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(PYFTSUBSET)
    include(${CMAKE_CURRENT_LIST_DIR}/subset_font.cmake)
    subset_font(${FONT_DIR}/${font} ${DEST}/fonts/${font})
  else()
    file(COPY ${FONT_DIR}/${font} DESTINATION ${DEST}/fonts)
  endif()
endforeach()
