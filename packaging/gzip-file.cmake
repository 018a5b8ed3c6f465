# cmake -DINPUT=<file> -DOUTPUT=<file.gz> -P gzip-file.cmake
# Best compression and no name or time stamp inside, as Debian asks for manual pages and
# changelogs: the same input gives the same bytes.
execute_process(COMMAND gzip -9 -n -c "${INPUT}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE failed)
if(failed)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "gzip of ${INPUT} failed: ${failed}")
endif()
