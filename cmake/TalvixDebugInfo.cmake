# Debug information is most of what a build writes: uncompressed, the plain tree alone took 9.4 GB,
# and CI holds it beside the sanitized tree and the fuzz tree on one disk. Compressed (zlib, read
# by gdb, addr2line and both sanitizer runtimes' symbolizers), the same information takes half.
option(TALVIX_COMPRESS_DEBUG_INFO "Write debug information compressed" ON)

if(TALVIX_COMPRESS_DEBUG_INFO)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -gz)
  set(CMAKE_REQUIRED_LINK_OPTIONS -gz)
  check_cxx_source_compiles("int main() { return 0; }" TALVIX_HAS_COMPRESSED_DEBUG_INFO)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(TALVIX_HAS_COMPRESSED_DEBUG_INFO)
    add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-gz>)
    add_link_options(-gz)
  endif()
endif()
