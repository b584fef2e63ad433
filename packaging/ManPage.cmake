# Writes the gzipped manual page of PROGRAM to OUTPUT with help2man: the
# page's synopsis, description and options come from `PROGRAM --help`, and
# every subcommand's own help follows in a section of its own.
# SECTIONS names a help2man include file with the sections no help text holds
# (files, environment, exit status, examples).
#   cmake -DPROGRAM=... -DSUMMARY=... -DSECTIONS=....h2m -DHELP2MAN=... -DGZIP=...
#         -DOUTPUT=....1.gz -P ManPage.cmake

# The help text of PROGRAM with `arguments`, and the subcommands it lists.
function(read_help arguments text_var subcommands_var)
  execute_process(COMMAND ${PROGRAM} ${arguments} --help
    OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${arguments} --help failed: ${status}")
  endif()
  set(subcommands)
  string(REGEX MATCH "\nSubcommands:\n(  [^\n]*\n)+" listing "${text}")
  string(REGEX MATCHALL "\n  [a-z][a-z-]*" names "${listing}")
  foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    list(APPEND subcommands "${name}")
  endforeach()
  set(${text_var} "${text}" PARENT_SCOPE)
  set(${subcommands_var} "${subcommands}" PARENT_SCOPE)
endfunction()

# Help text as roff lines shown as they are.
function(as_roff text result_var)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${result_var} "${text}" PARENT_SCOPE)
endfunction()

get_filename_component(program_name ${PROGRAM} NAME)
get_filename_component(page ${OUTPUT} NAME_WLE)
set(work ${OUTPUT}.d)
file(MAKE_DIRECTORY ${work})

# Every subcommand, nested ones too, with its help.
set(include_text "")
read_help("" top pending)
while(pending)
  # A subcommand path, its words joined by "|": "allocate", "device|init".
  list(POP_FRONT pending path)
  string(REPLACE "|" ";" arguments "${path}")
  string(REPLACE "|" " " spaced "${path}")
  read_help("${arguments}" text nested)
  foreach(name IN LISTS nested)
    list(APPEND pending "${path}|${name}")
  endforeach()
  as_roff("${text}" text)
  string(APPEND include_text ".SS \"${program_name} ${spaced}\"\n.nf\n${text}.fi\n")
endwhile()
set(include_option --include=${SECTIONS})
if(include_text)
  file(WRITE ${work}/include.h2m "[COMMAND REFERENCE]\n${include_text}")
  list(APPEND include_option --include=${work}/include.h2m)
endif()

execute_process(
  COMMAND ${HELP2MAN} --no-info --no-discard-stderr --locale=C.UTF-8 --section=1 "--name=${SUMMARY}"
          ${include_option}
          --output=${work}/${page} ${PROGRAM}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed on ${PROGRAM}")
endif()
execute_process(COMMAND ${GZIP} -9nc ${work}/${page} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${page}")
endif()
