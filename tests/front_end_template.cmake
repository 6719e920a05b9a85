# Runs the template front end over its script in a fresh folder, with the
# duty check on: it fails on a missing control, an expectation not met, or
# a duty of the face it never took.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${PROGRAM} --folder ${FOLDER} --script ${SCRIPT} --check-duties
                WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the template front end ended with ${code}")
endif()
