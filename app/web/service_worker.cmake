# Writes sw.js from its template: the site's files, and a version that
# changes whenever one of them does.
# -DTEMPLATE=sw.js.in -DSITE=<folder> -DFILES=<names;...> -DOUT=<sw.js>
set(digests "")
set(quoted "'./'")
foreach(name IN LISTS FILES)
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "${name}:${digest}\n")
  string(APPEND quoted ", '${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
set(SITE_FILES "${quoted}")
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
