# The layers as the compiler sees them. Every library gets an include root of its own that links to
# its own folders only, so "flow/UIManager.h" is found by the targets that link the game and by no
# other: an include across a forbidden line fails to compile. The include check (scripts/check-includes,
# reading the arrows in docs/ARCHITECTURE.md) catches what include roots cannot: folders that share a
# library, relative paths, and library headers found in the system's own include folders.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH LAYERS_REPO_DIR)

# layer_headers(TARGET FOLDER...): TARGET and its users include each FOLDER's headers as "FOLDER/Name.h".
function(layer_headers target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(folder ${ARGN})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${LAYERS_REPO_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL INTERFACE_LIBRARY)
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
