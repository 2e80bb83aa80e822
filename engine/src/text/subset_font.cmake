# subset_font(FROM TO): TO gets the glyphs of FROM for the characters listed in GLYPHS, with their
# hinting and kerning, through fontTools' pyftsubset (PYFTSUBSET). The output depends only on
# the two inputs.
function(subset_font from to)
  execute_process(
    COMMAND ${PYFTSUBSET} ${from} --unicodes-file=${GLYPHS} --output-file=${to}
            --layout-features=* --drop-tables-=kern "--drop-tables+=FFTM"
    RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "subset_font: ${PYFTSUBSET} failed on ${from}: ${errors}")
  endif()
endfunction()
