# Writes DEST/FONT for each FONT of FONTS found in FONT_DIR, subset to the characters of GLYPHS
# with PYFTSUBSET: the web build's fonts, made here for the test that compares them with the
# whole fonts.
include(${CMAKE_CURRENT_LIST_DIR}/subset_font.cmake)
file(MAKE_DIRECTORY ${DEST})
foreach(font ${FONTS})
  subset_font(${FONT_DIR}/${font} ${DEST}/${font})
endforeach()
