# Runs one fuzzer for a bounded time. Its corpus lives in WORK/corpus and grows from run to
# run; each run first adds the checked-in seeds and the staged files the target lists. A fault
# fails the test and leaves the input that caused it in WORK.
file(MAKE_DIRECTORY ${WORK}/corpus)
file(GLOB seed_files ${SEEDS}/*)
if(EXISTS ${STAGED_SEEDS} AND IS_DIRECTORY "${STAGE}")
  file(STRINGS ${STAGED_SEEDS} patterns REGEX "^[^#]")
  foreach(pattern ${patterns})
    file(GLOB staged ${STAGE}/${pattern})
    list(APPEND seed_files ${staged})
  endforeach()
endif()
if(seed_files)
  file(COPY ${seed_files} DESTINATION ${WORK}/corpus)
endif()

execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
          -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/corpus
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found a fault (exit ${result}); the input is in ${WORK}")
endif()
