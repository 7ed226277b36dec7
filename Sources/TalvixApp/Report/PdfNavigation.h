#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace talvix {

// A rectangle in PDF points, origin bottom left: left, bottom, right, top.
struct PdfRect {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    bool operator==(const PdfRect&) const = default;
};

// What one page offers for moving around: its own named destination, areas that jump to other
// pages' destinations and areas that open web addresses.
struct PdfPageNavigation {
    struct Area {
        PdfRect rect;
        // An anchor for a jump, an address for a web link.
        std::string target;
        bool operator==(const Area&) const = default;
    };
    std::optional<std::string> anchor;
    std::vector<Area> jumps;
    std::vector<Area> links;
};

// One bookmark: its title, 0 for top level or 1 under the latest top-level entry, and the page
// index it opens (from 0).
struct PdfOutlineEntry {
    std::string title;
    int level = 0;
    std::size_t page = 0;
    bool operator==(const PdfOutlineEntry&) const = default;
};

// Adds named destinations (top left of their page), jump and web links and a two-level outline
// to a finished PDF as one incremental update appended to the file: new annotation, page,
// destination and outline objects, a new catalog, a cross-reference section and a trailer that
// points back to the previous one. Objects are written as they are made. The file is read
// without recovery, so a damaged file fails. Every text goes into the file as a hex string and
// every name of ours as a string, so no anchor, title or address can become PDF syntax. Jumps to
// anchors that no page has, and links whose address is not `reportLinkTarget`, are left out.
// Throws TalvixError::crawl when the file cannot be read or written.
void appendPdfNavigation(const std::filesystem::path& file, const std::vector<PdfPageNavigation>& pages,
                         const std::vector<PdfOutlineEntry>& outline);

// A PDF hex string of the bytes, "<…>".
std::string pdfHexString(const std::string& bytes);
// A PDF text string of UTF-8 text as UTF-16BE with its byte-order mark, in hex.
std::string pdfTextString(const std::string& utf8);

} // namespace talvix
