# Makes the page's static folder SITE (cmake -P, from src/frontends/web): what Emscripten
# wrote in PROGRAM, the page's files in PAGE and the icons in ICONS. Every file but index.html
# and the service worker sw.js takes a short hash of its contents into its name (ruvo.wasm as
# ruvo.1a2b3c4d5e6f.wasm), so that a host updated while a player loads the page never mixes
# an old file with a new one; index.html names them, and the service worker's cache is named
# after all of them together.

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
set(hashes "")
set(placed "")

# Copies `source` into the site under its hashed name, kept in `var`.
function(place source var)
  file(SHA256 ${source} hash)
  string(SUBSTRING ${hash} 0 12 short)
  get_filename_component(name ${source} NAME)
  string(REGEX REPLACE "^([^.]+)\\." "\\1.${short}." hashed ${name})
  file(COPY_FILE ${source} ${SITE}/${hashed})
  set(${var} ${hashed} PARENT_SCOPE)
  set(hashes "${hashes}${hash}" PARENT_SCOPE)
  set(placed "${placed};${hashed}" PARENT_SCOPE)
endfunction()

place(${PROGRAM}/ruvo.js RUVO_JS)
place(${PROGRAM}/ruvo.wasm RUVO_WASM)
place(${PROGRAM}/ruvo.data RUVO_DATA)
place(${PAGE}/ruvo-page.js RUVO_PAGE_JS)
place(${PAGE}/ruvo-storage.js RUVO_STORAGE_JS)
place(${PAGE}/ruvo-zip.js RUVO_ZIP_JS)
place(${ICONS}/icon-32.png ICON_32)
place(${ICONS}/icon-192.png ICON_192)
place(${ICONS}/icon-512.png ICON_512)
configure_file(${PAGE}/manifest.webmanifest.in ${SITE}/manifest.webmanifest @ONLY)
place(${SITE}/manifest.webmanifest MANIFEST)
file(REMOVE ${SITE}/manifest.webmanifest)

string(SHA256 RUVO_VERSION "${hashes}")
string(SUBSTRING ${RUVO_VERSION} 0 12 RUVO_VERSION)
# The files the service worker keeps, as a JavaScript list.
list(REMOVE_ITEM placed "")
list(TRANSFORM placed REPLACE "(.+)" "'\\1'")
list(JOIN placed ", " RUVO_SITE_FILES)
configure_file(${PAGE}/sw.js.in ${SITE}/sw.js @ONLY)
configure_file(${PAGE}/index.html ${SITE}/index.html @ONLY)
