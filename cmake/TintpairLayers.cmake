# The program is built in layers, each a target of its own: the core at the
# bottom, the modules (render/, input/) and the window systems' folders on
# it, main alone on top. A layer's users include its headers as
# "FOLDER/name.h" and see no other folder of the tree: its include path is a
# folder of the build holding one link, FOLDER, to the sources. A layer
# reaches another only by linking it (PRIVATE, so never further), and an
# include of a layer it does not link, one above it say, fails to build.

# tintpair_layer_headers(TARGET FOLDER): TARGET's users, and its own sources,
# include FOLDER's headers as "FOLDER/name.h".
function(tintpair_layer_headers target folder)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  # Made again at each configure, so a moved source tree is followed.
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
