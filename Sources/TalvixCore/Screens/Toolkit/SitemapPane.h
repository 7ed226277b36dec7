#pragma once

#include <cstddef>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the XML sitemap maker shows and where it writes, from the number of pages alone, so the
// pane can redraw for half a million pages without building the documents.
namespace talvix::Toolkit::SitemapPane {

// Lines of the first document the preview shows.
inline constexpr std::size_t previewLines = 60;

struct Plan {
    std::size_t urls = 0;
    std::size_t documents = 1;
    // The documents and, with two or more, the index.
    std::size_t files = 1;
    bool withIndex = false;
    // "Showing the first 58 URLs", "Showing the start of sitemap-1.xml", or none.
    std::optional<std::string> note;
    // "Save sitemap.xml…" or "Save 3 files…".
    std::string saveTitle;
    // The one-document flow offers Copy; the save button needs at least one page.
    bool offersCopy = true;
    bool canSave = false;
    bool operator==(const Plan&) const = default;
};

Plan plan(std::size_t pages);

// "sitemap-3.xml" for the third document; the index is "sitemap-index.xml".
std::string fileName(std::size_t number);
inline constexpr std::string_view indexName = "sitemap-index.xml";

// The message of the folder chooser: "Choose a folder for 2 sitemap files and sitemap-index.xml.".
std::string folderMessage(std::size_t documents);

// The base address the pane starts from: the origin of the open crawl's start address and "/",
// or none when the address does not parse.
std::optional<std::string> basePrefill(const std::optional<std::string>& seed);

// The index lists absolute addresses only: the base must be an http or https address with a host
// and without a query or fragment. Blanks around it are ignored.
bool isUsableBase(std::string_view base);
// The note under the base field while it is not usable.
inline constexpr std::string_view baseProblem =
    "Enter the full address where the files will live, starting with https://.";

// Where each document will live: the base with a "/" added unless it ends with one, and the file
// name. Meant for a usable base.
std::vector<std::string> locations(std::string_view base, std::size_t documents);

} // namespace talvix::Toolkit::SitemapPane
