# The fallback fonts are large (Noto CJK is some 20 MB), so they are not committed: the build links
# the installed Debian fonts (scripts/install-deps.sh) into resources/Fonts, where vor and the
# tests find them. A missing font is a warning here; the program then draws its characters as boxes.
set(_vor_fonts
  "NotoSansCJK-Regular.ttc|/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc|fonts-noto-cjk"
  "Loma.ttf|/usr/share/fonts/truetype/tlwg/Loma.ttf|fonts-tlwg-loma-ttf")
foreach(entry ${_vor_fonts})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 source)
  list(GET parts 2 package)
  set(link ${PROJECT_SOURCE_DIR}/resources/Fonts/${name})
  if(EXISTS ${source})
    if(NOT EXISTS ${link})
      file(CREATE_LINK ${source} ${link} SYMBOLIC)
    endif()
  else()
    message(WARNING "Font ${source} is missing (Debian package ${package}); its characters will draw as boxes")
  endif()
endforeach()
