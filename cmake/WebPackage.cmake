# The web package's game files (included by app/CMakeLists.txt in the web build):
# chibiroad.js, chibiroad.wasm and chibiroad.data, which carries the content, the fonts and
# the painted art at the paths the game reads them from.
set(web_dir ${PROJECT_SOURCE_DIR}/web)
set(font_dir /usr/share/fonts/truetype/dejavu)
set(fonts DejaVuSans-Bold.ttf DejaVuSans.ttf)

# The fonts cut down to the characters the game can show (scripts/web_font_text.py reads them
# from the content and the code), made again whenever either changes.
file(GLOB_RECURSE shown_text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.json
     ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h ${PROJECT_SOURCE_DIR}/services/*.cpp
     ${PROJECT_SOURCE_DIR}/services/*.h ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h
     ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h)
set(subset_dir ${CMAKE_BINARY_DIR}/web-fonts)
set(shown_text ${subset_dir}/shown-text.txt)
add_custom_command(OUTPUT ${shown_text}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${subset_dir}
    COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/web_font_text.py ${PROJECT_SOURCE_DIR} > ${shown_text}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/web_font_text.py ${shown_text_sources}
    COMMENT "Listing the characters the game shows")
set(subset_fonts "")
set(font_preloads "")
foreach(font ${fonts})
  add_custom_command(OUTPUT ${subset_dir}/${font}
      COMMAND pyftsubset ${font_dir}/${font} --text-file=${shown_text} --output-file=${subset_dir}/${font}
      DEPENDS ${shown_text} ${font_dir}/${font}
      COMMENT "Cutting ${font} down to the characters the game shows")
  list(APPEND subset_fonts ${subset_dir}/${font})
  list(APPEND font_preloads "SHELL:--preload-file ${subset_dir}/${font}@${font_dir}/${font}")
endforeach()
add_custom_target(chibi_web_fonts DEPENDS ${subset_fonts})

# What both links share: the game's runtime and its files. (SHELL: keeps CMake from merging
# the repeated --preload-file options into one.)
set(web_link_flags
    # Memory grows with the crowd.
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=FS,ccall,cwrap
    "-sEXPORTED_FUNCTIONS=_main,_chibi_web_pause,_chibi_web_resume,_chibi_web_set_online,_chibi_web_sync_saves,_chibi_web_eval"
    # SDL's audio asks for this at start; without it the runtime stops at "not defined".
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/WebLibraryFunctions.json"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content" ${font_preloads})

# The art is painted at build time, by the same code built the same way (so the art cache's
# key, which names the painter's compiler and the font files, is the browser game's), run
# under node; the package then carries the cache, and the browser paints nothing at start.
add_executable(chibiroad_painter ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(chibiroad_painter PRIVATE app)
target_link_options(chibiroad_painter PRIVATE ${web_link_flags} -sENVIRONMENT=node -sEXIT_RUNTIME=1
    -lnodefs.js --pre-js ${PROJECT_SOURCE_DIR}/cmake/WebPainterPre.js)
set_target_properties(chibiroad_painter PROPERTIES SUFFIX ".js")
add_dependencies(chibiroad_painter chibi_web_fonts)
set_property(TARGET chibiroad_painter APPEND PROPERTY LINK_DEPENDS ${subset_fonts}
             ${PROJECT_SOURCE_DIR}/cmake/WebPainterPre.js)

set(art_dir ${CMAKE_BINARY_DIR}/web-art)
add_custom_command(OUTPUT ${art_dir}/art.cache
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${art_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${art_dir}/save
    # emscripten 3.1.6 loads its .wasm with fetch() wherever fetch exists; node's cannot read files.
    COMMAND node --no-experimental-fetch $<TARGET_FILE:chibiroad_painter> --headless --script /host${PROJECT_SOURCE_DIR}/cmake/WebPaintArt.chibi
            --art-cache /host${art_dir} --save-dir /host${art_dir}/save > ${art_dir}/paint.log
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${art_dir}/save
    DEPENDS chibiroad_painter ${PROJECT_SOURCE_DIR}/cmake/WebPaintArt.chibi
    COMMENT "Painting the art for the web package")
# Packed with zstd: gzip's short window finds little of what repeats between the sprites.
add_custom_command(OUTPUT ${art_dir}/art.cache.zst
    COMMAND zstd -19 -q -f ${art_dir}/art.cache -o ${art_dir}/art.cache.zst
    DEPENDS ${art_dir}/art.cache
    COMMENT "Packing the painted art")
add_custom_target(chibi_web_art DEPENDS ${art_dir}/art.cache.zst)
target_link_libraries(app PRIVATE zstd::libzstd_static)

# The browser game: the painted art where CHIBI_ART_CACHE (set by web/emscripten-pre.js) points,
# and the scenario scripts, which the page runs by name (`?script=demo_boots.chibi`), so the
# two builds can be held to the same results.
file(GLOB scenario_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scenarios/*.chibi)
target_link_options(chibiroad PRIVATE ${web_link_flags} "SHELL:--preload-file ${art_dir}/art.cache.zst@/art/art.cache.zst"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/tests/scenarios@/scripts" "SHELL:--exclude-file *.cmake"
    "SHELL:--exclude-file *.txt" "SHELL:--exclude-file *.csv"
    -sENVIRONMENT=web -sMODULARIZE=0 -sINVOKE_RUN=1 -lidbfs.js --pre-js ${web_dir}/emscripten-pre.js)
set_target_properties(chibiroad PROPERTIES SUFFIX ".js")
add_dependencies(chibiroad chibi_web_art)
set_property(TARGET chibiroad APPEND PROPERTY LINK_DEPENDS ${web_dir}/emscripten-pre.js ${art_dir}/art.cache.zst ${scenario_scripts}
             ${subset_fonts} ${PROJECT_SOURCE_DIR}/cmake/WebLibraryFunctions.json)
