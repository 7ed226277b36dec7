#pragma once

#include <filesystem>
#include <string>
#include <vector>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

// Reading a written report back: the PDF tools' answers and libqpdf's view of its links.
namespace talvix::test {

// What `command` prints, errors included.
std::string run(const std::string& command);
// `path` quoted for the shell.
std::string quoted(const std::filesystem::path& path);

struct Annotation {
    std::string uri;
    std::string dest;
    std::vector<double> rect;
};
// The link annotations of a page, in their order.
std::vector<Annotation> annotations(QPDFPageObjectHelper page);

// The fonts `pdffonts` lists for the file, and those of them not embedded.
struct FontCheck {
    int listed = 0;
    std::vector<std::string> notEmbedded;
    std::string table;
};
FontCheck fonts(const std::filesystem::path& file);

// Every glyph of an embedded font that its ToUnicode map gives no character, as "Font code":
// text drawn with such a glyph is lost to copying and search.
std::vector<std::string> glyphsWithoutText(const std::filesystem::path& file);

} // namespace talvix::test
