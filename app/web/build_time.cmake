# Writes the time of this link as a --pre-js, the caption's date where the
# server gives the program file none. Honours SOURCE_DATE_EPOCH.
string(TIMESTAMP seconds "%s" UTC)
file(WRITE "${OUT}" "Module['lctuneBuilt'] = ${seconds}000;\n")
