# Writes the service worker (sw.js) of the site in SITE with the site's
# files (FILES, a list) and their digest as the release's name, so that any
# change of any file makes a new release. cmake -DSITE=… -DFILES=… -DTEMPLATE=… -P
set(digests "")
foreach(file IN LISTS FILES)
    if(NOT file STREQUAL "./")
        file(SHA256 ${SITE}/${file} digest)
        string(APPEND digests "${file} ${digest}\n")
    endif()
endforeach()
string(SHA256 SITE_VERSION "${digests}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
list(JOIN FILES "\", \"" SITE_FILES)
set(SITE_FILES "[\"${SITE_FILES}\"]")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
