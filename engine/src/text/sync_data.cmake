# Mirrors SOURCE (the repository's data/) into DEST and adds the fonts from FONT_DIR.
file(REMOVE_RECURSE ${DEST})
file(MAKE_DIRECTORY ${DEST}/fonts)
if(EXISTS ${SOURCE})
  file(COPY ${SOURCE}/ DESTINATION ${DEST})
endif()
file(COPY ${FONT_DIR}/DejaVuSans.ttf ${FONT_DIR}/DejaVuSans-Bold.ttf DESTINATION ${DEST}/fonts)
