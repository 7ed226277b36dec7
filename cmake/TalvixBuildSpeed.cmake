# The first build is most of a newcomer's wait and of every CI run. Two measures cut it, both
# without touching the program that ships:
# - the libraries compile in batches of sources (one compiler run parses the shared headers once
#   for a batch instead of once per file); turn it off for quick rebuilds of a single file;
# - the test programs, whose files are small and each include the same framework and standard
#   headers, precompile those headers once, and compile their own code without optimisation: they
#   drive the libraries as those are built, and optimising the test code itself was most of the
#   time their files took.
option(TALVIX_UNITY_BUILD "Compile each library's sources in batches" ON)

function(talvix_batch_sources target)
  if(TALVIX_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
    # In a batch every source is an included file, so GCC would warn of each named type that
    # holds a type of the source's own unnamed namespace, as it does for such types in headers.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

function(talvix_test_program target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O0>)
endfunction()
