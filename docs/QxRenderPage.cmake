# One page of the manual: the Markdown body through cmark-gfm, inside the
# manual's own page frame. IN: the .md file; OUT: the .html file.
execute_process(COMMAND ${CMARK} --unsafe -e table -e autolink -t html ${IN}
    OUTPUT_VARIABLE body RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmark-gfm non è riuscito a convertire ${IN}")
endif()
file(STRINGS ${IN} heading LIMIT_COUNT 1 ENCODING UTF-8 REGEX "^# ")
string(REGEX REPLACE "^# " "" title "${heading}")
if(NOT title MATCHES "Manuale della Qx Suite")
    string(APPEND title " - Manuale della Qx Suite")
endif()
get_filename_component(page ${IN} NAME_WE)
set(back "")
if(NOT page STREQUAL "index")
    set(back "<p class=\"nav\"><a href=\"index.html\">Indice del manuale</a></p>\n")
endif()
file(WRITE ${OUT} "<!DOCTYPE html>
<html lang=\"it\">
<head>
<meta charset=\"utf-8\">
<title>${title}</title>
<style>
body { font-family: sans-serif; max-width: 60em; margin: 2em auto; padding: 0 1em; line-height: 1.5; color: #222; }
h1, h2 { color: #1f5f99; }
img { max-width: 100%; border: 1px solid #ccc; }
table { border-collapse: collapse; }
th, td { border: 1px solid #ccc; padding: 0.3em 0.6em; text-align: left; }
code, pre { background: #f4f4f4; }
pre { padding: 0.5em; }
.nav { font-size: 0.9em; }
</style>
</head>
<body>
${back}${body}</body>
</html>
")
