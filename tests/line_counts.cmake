# Compiles each file of tests/line_counts on its own: right.cc must compile,
# every other file must not, and for the reason its line count gives.
# Called as: cmake -DCOMPILER=... -DSOURCE_DIR=... -P line_counts.cmake
file(GLOB cases ${SOURCE_DIR}/tests/line_counts/*.cc)
foreach(case IN LISTS cases)
  get_filename_component(name ${case} NAME_WE)
  execute_process(
    COMMAND ${COMPILER} -std=c++17 -fsyntax-only -I${SOURCE_DIR} ${case}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(name STREQUAL "right")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${name}.cc does not compile:\n${out}")
    endif()
  elseif(status EQUAL 0)
    message(FATAL_ERROR "${name}.cc compiles, and must not")
  elseif(NOT out MATCHES "fill_line takes one value for each|another number of")
    message(FATAL_ERROR "${name}.cc fails for another reason:\n${out}")
  endif()
endforeach()
