# Run by CPack on the staged package, before it is packed: a game's binary goes to
# /usr/games, as Debian's games section wants it.
file(GLOB staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/altura"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/altura")
foreach(binary ${staged})
  get_filename_component(bin "${binary}" DIRECTORY)
  get_filename_component(usr "${bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${binary}" "${usr}/games/altura")
  file(GLOB left "${bin}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${bin}")  # nothing else was in it
  endif()
endforeach()
if(NOT staged)
  message(FATAL_ERROR "to_games.cmake: no usr/bin/altura under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
