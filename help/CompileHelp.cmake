# Compiles the help project zub.hhp with chmcmd and copies the result to
# OUTPUT. chmcmd reports a missing page only as a warning and a broken link
# as a warning too, and may still write a file: any error or warning in its
# output, a non-zero exit code or an empty file fails the build, so that a
# page the programs open can never be missing from the shipped file.
#   -DCHMCMD=<chmcmd> -DSOURCE_DIR=<help folder> -DWORK_DIR=<scratch> -DOUTPUT=<zub.chm>
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB sources ${SOURCE_DIR}/*.hhp ${SOURCE_DIR}/*.hhc ${SOURCE_DIR}/*.htm ${SOURCE_DIR}/*.css)
file(COPY ${sources} DESTINATION ${WORK_DIR})

execute_process(COMMAND ${CHMCMD} zub.hhp
                WORKING_DIRECTORY ${WORK_DIR}
                RESULT_VARIABLE result
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
string(REGEX MATCHALL "[^\n]*(Error|Warning|error|exception|Unable)[^\n]*" problems "${output}")
if(NOT result EQUAL 0 OR problems)
  message(FATAL_ERROR "chmcmd failed (exit code ${result}):\n${output}")
endif()
if(NOT EXISTS ${WORK_DIR}/zub.chm)
  message(FATAL_ERROR "chmcmd wrote no zub.chm:\n${output}")
endif()
file(SIZE ${WORK_DIR}/zub.chm size)
if(size EQUAL 0)
  message(FATAL_ERROR "chmcmd wrote an empty zub.chm:\n${output}")
endif()
file(COPY_FILE ${WORK_DIR}/zub.chm ${OUTPUT})
