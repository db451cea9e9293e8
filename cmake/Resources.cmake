# Resource scripts compiled by qvlrc (tools/rc) at build time.
#
# tolvex_qvl(<name> SCRIPT <file.rc> OUTPUT <path.QVL> [INCLUDE dirs...] [DEPENDS files...])
#   Builds the container with the target <name> (part of `all`). Headers the script includes
#   and the images it names are tracked through a depfile; DEPENDS adds anything else.
# tolvex_embed_resources(<target> SCRIPT <file.rc> [INCLUDE dirs...] [DEPENDS files...])
#   Compiles the script into a source that defines tolvex_module_resources and
#   tolvex_module_resources_size (win_resources.h) and adds it to <target>.
# Relative paths are taken from the calling CMakeLists.txt's folder (OUTPUT: the build folder).

function(_tolvex_qvlrc_command out mode)
  cmake_parse_arguments(A "" "SCRIPT" "INCLUDE;DEPENDS" ${ARGN})
  if(NOT A_SCRIPT)
    message(FATAL_ERROR "tolvex resources: SCRIPT is required")
  endif()
  get_filename_component(script ${A_SCRIPT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(include_args "")
  foreach(dir IN LISTS A_INCLUDE)
    get_filename_component(d ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND include_args -I ${d})
  endforeach()
  get_filename_component(out_dir ${out} DIRECTORY)
  string(MAKE_C_IDENTIFIER "${out}" out_id)
  set(depfile ${CMAKE_CURRENT_BINARY_DIR}/qvlrc_${out_id}.d)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND qvlrc ${include_args} ${mode} ${out} --depfile ${depfile} ${script}
    DEPENDS qvlrc ${script} ${A_DEPENDS}
    DEPFILE ${depfile}
    COMMENT "Compiling resources ${A_SCRIPT}"
    VERBATIM)
endfunction()

function(tolvex_qvl name)
  cmake_parse_arguments(A "" "SCRIPT;OUTPUT" "INCLUDE;DEPENDS" ${ARGN})
  if(NOT A_OUTPUT)
    message(FATAL_ERROR "tolvex_qvl(${name}): OUTPUT is required")
  endif()
  get_filename_component(out ${A_OUTPUT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  _tolvex_qvlrc_command(${out} -o SCRIPT ${A_SCRIPT} INCLUDE ${A_INCLUDE} DEPENDS ${A_DEPENDS})
  add_custom_target(${name} ALL DEPENDS ${out})
endfunction()

function(tolvex_embed_resources target)
  cmake_parse_arguments(A "" "SCRIPT" "INCLUDE;DEPENDS" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  _tolvex_qvlrc_command(${out} --embed SCRIPT ${A_SCRIPT} INCLUDE ${A_INCLUDE} DEPENDS ${A_DEPENDS})
  target_sources(${target} PRIVATE ${out})
endfunction()
