# Runs one fuzzer for a bounded time. Its corpus lives in WORK/corpus and grows from run to
# run; each run first adds the checked-in seeds and the staged files the target lists. A fault
# fails the test and leaves the input that caused it in WORK.
file(MAKE_DIRECTORY ${WORK}/corpus)
file(GLOB seed_files ${SEEDS}/*)
if(EXISTS ${STAGED_SEEDS} AND IS_DIRECTORY "${STAGE}")
  file(STRINGS ${STAGED_SEEDS} patterns REGEX "^[^#]")
  foreach(pattern ${patterns})
    # "glob first line": each file found, with that line put in front of it.
    string(FIND "${pattern}" " " blank)
    if(blank LESS 0)
      file(GLOB staged ${STAGE}/${pattern})
      list(APPEND seed_files ${staged})
      continue()
    endif()
    string(SUBSTRING "${pattern}" 0 ${blank} glob)
    math(EXPR after "${blank} + 1")
    string(SUBSTRING "${pattern}" ${after} -1 first_line)
    string(MAKE_C_IDENTIFIER "${first_line}" tag)
    file(WRITE ${WORK}/first_line "${first_line}\n")
    file(GLOB staged ${STAGE}/${glob})
    foreach(file ${staged})
      get_filename_component(file_name ${file} NAME)
      execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${WORK}/first_line ${file}
                      OUTPUT_FILE ${WORK}/corpus/${tag}_${file_name} RESULT_VARIABLE cat_result)
      if(NOT cat_result EQUAL 0)
        message(FATAL_ERROR "cannot write the seed ${tag}_${file_name}")
      endif()
    endforeach()
  endforeach()
endif()
if(seed_files)
  file(COPY ${seed_files} DESTINATION ${WORK}/corpus)
endif()

# The corpus kept from earlier runs is minimised first: only the inputs that add coverage stay,
# cut to the length this target takes, so it does not grow from run to run.
file(GLOB kept ${WORK}/corpus/*)
if(kept)
  file(REMOVE_RECURSE ${WORK}/minimised)
  file(MAKE_DIRECTORY ${WORK}/minimised)
  execute_process(
    COMMAND ${FUZZER} -merge=1 -max_len=${MAX_LEN} -timeout=10 -rss_limit_mb=2048
            -artifact_prefix=${WORK}/ ${WORK}/minimised ${WORK}/corpus
    RESULT_VARIABLE merge_result OUTPUT_QUIET ERROR_VARIABLE merge_output)
  if(NOT merge_result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed while minimising the corpus (exit ${merge_result}); "
                        "the input is in ${WORK}\n${merge_output}")
  endif()
  file(REMOVE_RECURSE ${WORK}/corpus)
  file(RENAME ${WORK}/minimised ${WORK}/corpus)
endif()

execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=${MAX_LEN} -timeout=10 -rss_limit_mb=2048
          -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/corpus
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} found a fault (exit ${result}); the input is in ${WORK}")
endif()
