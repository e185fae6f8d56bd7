# cmake -DSOURCE=<tree> -DOUTPUT=<file> -P source_commit.cmake
# Writes the commit that the tree holds, "b0d0cfcb", with "+dirty" when its files differ from it (tracked files
# changed, or files added that git does not ignore), and "unknown" outside a git checkout. Run at every build, just
# before the programs are linked, so that the file names the sources that the build compiled, whatever was checked
# out since the folder was configured.

find_package(Git QUIET)
set(commit "unknown")
if(GIT_FOUND)
    # The tree is the one asked about, not a caller's repository, which "git bisect run" names in GIT_DIR.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --local-env-vars OUTPUT_VARIABLE locals ERROR_QUIET)
    string(REGEX MATCHALL "[^\n]+" locals "${locals}")
    foreach(name IN LISTS locals)
        unset(ENV{${name}})
    endforeach()
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} rev-parse --short=8 HEAD
                    OUTPUT_VARIABLE head RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT failed)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} status --porcelain
                        OUTPUT_VARIABLE changes RESULT_VARIABLE failed ERROR_QUIET)
        if(failed)
            set(commit "${head}+unknown")
        elseif(changes STREQUAL "")
            set(commit "${head}")
        else()
            set(commit "${head}+dirty")
        endif()
    endif()
endif()

# An unchanged stamp keeps its time.
set(old "")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL "${commit}\n")
    file(WRITE ${OUTPUT} "${commit}\n")
endif()
