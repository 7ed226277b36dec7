# Every library comes from a Debian 12 package (see scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(EXPAT REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(LibArchive REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(simdjson REQUIRED)
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
pkg_check_modules(BROTLI REQUIRED IMPORTED_TARGET libbrotlidec libbrotlienc)
# The speed analysis: image decoding and re-encoding, and the throttling proxy's sockets (header-only).
pkg_check_modules(VIPS REQUIRED IMPORTED_TARGET vips)
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
# Only the build-time generator of the text-width table links these.
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
find_package(Freetype REQUIRED)
# The programs' allocator (not the libraries'): with glibc's, the memory a crawl's threads freed
# stayed with the process, and the application grew by about 60 MB with every crawl it ran.
pkg_check_modules(JEMALLOC REQUIRED IMPORTED_TARGET jemalloc)

if(TALVIX_BUILD_TESTS OR TALVIX_BUILD_BENCHMARKS)
  # The loopback fixture server of the tests, also served by the crawl benchmark.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(TALVIX_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TALVIX_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
if(TALVIX_BUILD_APP)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Svg Network DBus WebEngineCore WebEngineWidgets PrintSupport Pdf Test)
  pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
endif()
