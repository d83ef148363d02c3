# Runs qzwrap on a copy of the sample help and fails when it changes a
# byte: the kit's own manual is kept as its groomer leaves it.
#   cmake -DQZWRAP=<qzwrap> -DHELP=<vaskhelp.htm> -DWORK=<folder> -P groomed_check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${HELP} DESTINATION ${WORK})
get_filename_component(name ${HELP} NAME)
execute_process(COMMAND ${QZWRAP} ${name} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "qzwrap ended with status ${status}: ${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${HELP} ${WORK}/${name} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  execute_process(COMMAND diff ${HELP} ${WORK}/${name} OUTPUT_VARIABLE changes)
  message(FATAL_ERROR "qzwrap changes ${name}; groom it (qzwrap ${name}):\n${changes}")
endif()
file(REMOVE_RECURSE ${WORK})
