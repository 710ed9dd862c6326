# Makes the page's static folder (cmake -P): every file the page loads under a name that
# carries a hash of its contents (ruvo.1a2b3c4d5e6f.wasm), so that a host updated while a
# player loads the page never mixes old files with new ones; index.html and the service
# worker sw.js, which name them, keep their own names.
#
#   -DPROGRAM=DIR  ruvo.js, ruvo.wasm and ruvo.data as Emscripten wrote them
#   -DPAGE=DIR     the page's sources: index.html, sw.js, manifest.webmanifest and its scripts
#   -DICONS=DIR    icon-32.png, icon-192.png and icon-512.png
#   -DSITE=DIR     the folder to make (what was there before is removed)
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
set(hashed_files)

# Copies SOURCE into the site under its hashed name, and sets the variable named like its
# own name in capitals (ruvo-page.js: RUVO_PAGE_JS) to that name, for the files naming it.
function(place source)
  file(SHA256 ${source} hash)
  string(SUBSTRING ${hash} 0 12 hash)
  get_filename_component(name ${source} NAME)
  string(FIND ${name} "." dot REVERSE)
  string(SUBSTRING ${name} 0 ${dot} stem)
  string(SUBSTRING ${name} ${dot} -1 extension)
  set(hashed ${stem}.${hash}${extension})
  file(COPY_FILE ${source} ${SITE}/${hashed})
  string(MAKE_C_IDENTIFIER ${name} variable)
  string(TOUPPER ${variable} variable)
  set(${variable} ${hashed} PARENT_SCOPE)
  set(hashed_files ${hashed_files} ${hashed} PARENT_SCOPE)
endfunction()

foreach(size 32 192 512)
  place(${ICONS}/icon-${size}.png)
endforeach()
foreach(file ruvo.js ruvo.wasm ruvo.data)
  place(${PROGRAM}/${file})
endforeach()
foreach(file ruvo-storage.js ruvo-zip.js ruvo-screen.js ruvo-page.js)
  place(${PAGE}/${file})
endforeach()
# The manifest names its icons; index.html names the manifest and the rest.
set(made ${SITE}.making)
file(MAKE_DIRECTORY ${made})
configure_file(${PAGE}/manifest.webmanifest ${made}/manifest.webmanifest @ONLY)
place(${made}/manifest.webmanifest)
file(REMOVE_RECURSE ${made})
configure_file(${PAGE}/index.html ${SITE}/index.html @ONLY)

# The service worker keeps this version's files in a cache named by a hash of index.html,
# which names them all.
file(SHA256 ${SITE}/index.html version)
string(SUBSTRING ${version} 0 12 VERSION)
list(JOIN hashed_files "', '" FILES)
set(FILES "'${FILES}'")
configure_file(${PAGE}/sw.js ${SITE}/sw.js @ONLY)
