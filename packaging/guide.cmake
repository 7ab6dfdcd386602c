# Writes the guide's HTML page: the Markdown of SOURCE, as cmark-gfm renders it (tables included),
# in the page TEMPLATE, to OUTPUT. Run with cmake -P; CMARK_GFM, SOURCE, TEMPLATE, OUTPUT and VERSION
# are given with -D.
execute_process(
    COMMAND ${CMARK_GFM} --extension table --extension autolink --to html ${SOURCE}
    OUTPUT_VARIABLE GUIDE_BODY
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmark-gfm could not read ${SOURCE}")
endif()
# The README's Markdown leaves raw HTML (the comments that mark places for later sections) out.
string(REPLACE "<!-- raw HTML omitted -->\n" "" GUIDE_BODY "${GUIDE_BODY}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
