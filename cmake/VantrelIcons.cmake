# The program icon, drawn once as SVG and rendered by the build to the PNG
# sizes each program needs, so no rendered picture is kept in the sources.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(VANTREL_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/icons/vantrel.svg)

# vantrel_add_icons(TARGET PREFIX SIZES... [INSTALL]): renders the icon to
# each size in SIZES and builds the PNGs into TARGET as the Qt resources
# :/PREFIX/vantrel-SIZE.png. INSTALL also puts the drawing and the rendered
# sizes into the installation's hicolor icon theme, where desktops look for
# the icon the desktop entry names.
function(vantrel_add_icons target prefix)
  cmake_parse_arguments(PARSE_ARGV 2 ICONS "INSTALL" "" "SIZES")
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${prefix})
  set(pngs)
  foreach(size IN LISTS ICONS_SIZES)
    set(png ${folder}/vantrel-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${VANTREL_ICON_SVG}
      DEPENDS ${VANTREL_ICON_SVG}
      COMMENT "Rendering the ${size}x${size} icon of ${target}")
    list(APPEND pngs ${png})
    if(ICONS_INSTALL)
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
              RENAME vantrel.png)
    endif()
  endforeach()
  qt_add_resources(${target} ${target}_icons PREFIX /${prefix} BASE ${folder} FILES ${pngs})
  if(ICONS_INSTALL)
    install(FILES ${VANTREL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  endif()
endfunction()
