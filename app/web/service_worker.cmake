# Writes sw.js from its template: the site's files (one string, split on its
# blanks, so that the template is itself a script), and a version that
# changes whenever one of them does.
# -DTEMPLATE=sw.js.in -DSITE=<folder> -DFILES=<names;...> -DOUT=<sw.js>
set(digests "")
set(names "./")
foreach(name IN LISTS FILES)
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "${name}:${digest}\n")
  string(APPEND names " ${name}")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
set(SITE_FILES "${names}")
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
