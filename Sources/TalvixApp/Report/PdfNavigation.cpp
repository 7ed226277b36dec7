/*
 * Reads a finished PDF with qpdf for its pages, trailer and catalog, then writes new and
 * replacement objects behind its last byte. appendPdfNavigation drives this: one counter, starting
 * at the old /Size, hands out object numbers, Appender notes the offset where each object begins,
 * and finish turns the offsets into a cross-reference table. A page's annotations go out before
 * the page that lists them, then destinations, outline and catalog. finish must come last, because
 * it needs the offset of every object.
 */
#include "TalvixApp/Report/PdfNavigation.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <utility>
#include <vector>

// The library's newer smart-pointer interface only; its older one warns.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Screens/Report/ReportLinks.h"

namespace talvix {

namespace {

// A number of the file's syntax: a full stop and no grouping in every locale, as a reader parses it.
std::string number(double value)
{
    return decimalNumber(value, 3, std::locale::classic(), Fraction::trimmed);
}

std::string rect(const PdfRect& r)
{
    return "[" + number(r.left) + " " + number(r.bottom) + " " + number(r.right) + " " + number(r.top) + "]";
}

std::string reference(int id, int generation = 0) { return std::to_string(id) + " " + std::to_string(generation) + " R"; }

// The offset of the file's last cross-reference section, from its final "startxref".
long long lastCrossReference(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto size = static_cast<long long>(in.tellg());
    // Searches the last 1024 bytes, or the whole of a shorter file: a size of 5000 starts at 3976.
    const auto from = std::max(0LL, size - 1024);
    in.seekg(from);
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    // A file that was updated before holds several of these keywords; searching from the end finds
    // the latest.
    const auto at = tail.rfind("startxref");
    if (!in || at == std::string::npos) throw TalvixError::crawl("The report file is damaged: it has no cross-reference.");
    // Skips the keyword's 9 letters; stoll passes over the line break and stops after the digits.
    // Without a number it throws a std::logic_error type, which appendPdfNavigation catches.
    return std::stoll(tail.substr(at + 9));
}

// Writes objects after the end of the file and remembers where each one starts.
class Appender {
public:
    // `size` must be the file's length before anything is added, as it seeds the running offset.
    // The line break separates the first object from the old ending: after 5000 bytes, that object
    // starts at 5001.
    Appender(const std::filesystem::path& file, long long size) : out_(file, std::ios::binary | std::ios::app), at_(size)
    {
        if (!out_) throw TalvixError::crawl("The report file could not be opened to add its links.");
        put("\n");
    }
    // Each id is written once.
    void object(int id, int generation, const std::string& body)
    {
        offsets_.push_back({id, generation, at_});
        put(std::to_string(id) + " " + std::to_string(generation) + " obj\n" + body + "\nendobj\n");
    }
    // `info` and `identity` are empty or a whole entry with a leading space. `size` must be one
    // above the highest object number.
    void finish(int size, const std::string& root, const std::string& info, const std::string& identity, long long previous)
    {
        // Saved first, because put moves at_ on while the table is written and startxref must name
        // the table's first byte.
        const auto start = at_;
        // Hundreds of thousands of entries for a long report: they are put out in pieces rather
        // than kept as one text.
        std::sort(offsets_.begin(), offsets_.end(), [](const Offset& a, const Offset& b) { return a.id < b.id; });
        std::string table = "xref\n";
        for (auto it = offsets_.begin(); it != offsets_.end();) {
            // Each subsection covers consecutive numbers, which the sort has brought together: ids
            // 3, 7, 8, 9 give the headers "3 1" and "7 3".
            auto end = it;
            int count = 0;
            while (end != offsets_.end() && end->id == it->id + count) ++end, ++count;
            table += std::to_string(it->id) + " " + std::to_string(count) + "\n";
            for (; it != end; ++it) {
                // An entry must be exactly 20 bytes, two of them the line end, because readers
                // find an entry by multiplying its index by that length.
                char entry[24];
                std::snprintf(entry, sizeof entry, "%010lld %05d n\r\n", it->at, it->generation);
                table += entry;
                if (table.size() >= 65536) put(std::exchange(table, std::string()));
            }
        }
        put(table);
        put("trailer\n<< /Size " + std::to_string(size) + " /Root " + root + info + identity + " /Prev " +
            std::to_string(previous) + " >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n");
        out_.flush();
        if (!out_) throw TalvixError::crawl("The report file could not be written.");
    }

private:
    void put(const std::string& text)
    {
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
        at_ += static_cast<long long>(text.size());
        if (!out_) throw TalvixError::crawl("The report file could not be written.");
    }
    struct Offset {
        int id = 0;
        int generation = 0;
        long long at = 0;
    };
    std::ofstream out_;
    long long at_;
    std::vector<Offset> offsets_;
};

// A dictionary's text without the `removed` keys, with `extra` entries added before its closing
// "»". Values kept in objects of their own are written as their references: the library's own
// text of a dictionary reads every object it refers to (to leave out nulls), thousands of pages'
// contents and resources for one report.
std::string extended(QPDFObjectHandle dictionary, const std::vector<std::string>& removed, const std::string& extra)
{
    if (!dictionary.isDictionary()) throw TalvixError::crawl("The report file is damaged: a page is not a dictionary.");
    std::string text = "<<";
    for (auto& [key, value] : dictionary.getDictAsMap()) {
        if (std::find(removed.begin(), removed.end(), key) != removed.end()) continue;
        // The map holds names decoded, so the key is escaped again for the file.
        text += " " + QPDFObjectHandle::newName(key).unparse() + " ";
        text += value.isIndirect() ? reference(value.getObjectID(), value.getGeneration()) : value.unparse();
    }
    return text + extra + " >>";
}

} // namespace

std::string pdfHexString(const std::string& bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "<";
    out.reserve(bytes.size() * 2 + 2);
    for (const unsigned char byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out + ">";
}

std::string pdfTextString(const std::string& utf8)
{
    std::string utf16 = "\xFE\xFF";
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        // The lead byte tells how many continuation bytes follow, and the mask keeps its payload
        // bits. For C3 A9 `extra` is 1, 0xC3 & 0x1F gives 3, and shifting in 0x29 gives 0xE9, "é".
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = lead < 0x80 || extra > 0;
        for (int k = 1; k <= extra; ++k) {
            // A sequence cut off by the end of the text reads 0 here, which fails the continuation
            // test.
            const auto next = at + static_cast<std::size_t>(k) < utf8.size() ? static_cast<unsigned char>(utf8[at + k]) : 0;
            valid = valid && (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        // A bad sequence gives up one byte only, so decoding resumes at the next byte and U+FFFD
        // marks the place.
        at += valid ? static_cast<std::size_t>(extra) + 1 : 1;
        if (!valid || point > 0x10FFFF) point = 0xFFFD;
        const auto unit = [&](char16_t u) {
            utf16 += static_cast<char>(u >> 8);
            utf16 += static_cast<char>(u & 0xFF);
        };
        if (point >= 0x10000) {
            // Points beyond 16 bits need a surrogate pair: 0x1F600 leaves 0xF600, which splits
            // into 0xD83D and 0xDE00.
            point -= 0x10000;
            unit(static_cast<char16_t>(0xD800 + (point >> 10)));
            unit(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            unit(static_cast<char16_t>(point));
        }
    }
    return pdfHexString(utf16);
}

void appendPdfNavigation(const std::filesystem::path& file, const std::vector<PdfPageNavigation>& pages,
                         const std::vector<PdfOutlineEntry>& outline)
{
    try {
        QPDF pdf;
        pdf.setAttemptRecovery(false);
        pdf.setSuppressWarnings(true);
        pdf.processFile(file.string().c_str());
        const auto previous = lastCrossReference(file);
        auto trailer = pdf.getTrailer();
        // /Size is one above the highest object number in use, so numbers counted from it cannot
        // replace an old object.
        int next = static_cast<int>(trailer.getKey("/Size").getIntValue());
        auto root = pdf.getRoot();
        const auto pageObjects = pdf.getAllPages();
        // Pages and their navigation are matched by index. The check comes before Appender opens
        // the file, so a mismatch leaves the file as it was.
        if (pageObjects.size() != pages.size())
            throw TalvixError::crawl("The report file does not hold the pages that were drawn.");

        // Append mode leaves the old bytes in place, which matters because qpdf may still load
        // objects from them while new ones are written.
        Appender out(file, static_cast<long long>(std::filesystem::file_size(file)));
        // Gathered ahead of the page loop, since a jump can point to a later page.
        std::set<std::string> anchors;
        for (const auto& page : pages)
            if (page.anchor) anchors.insert(*page.anchor);
        const auto destination = [&](std::size_t index) {
            return "[" + reference(pageObjects[index].getObjectID(), pageObjects[index].getGeneration()) +
                   " /XYZ 0 842 null]";
        };

        for (std::size_t i = 0; i < pages.size(); ++i) {
            std::vector<int> annotations;
            for (const auto& jump : pages[i].jumps) {
                if (!anchors.contains(jump.target)) continue;
                annotations.push_back(next);
                // The /Dest string must equal a key of the name tree written below, so both are
                // made by pdfHexString from the anchor.
                out.object(next++, 0,
                           "<< /Type /Annot /Subtype /Link /Rect " + rect(jump.rect) + " /Border [0 0 0] /Dest " +
                               pdfHexString(jump.target) + " >>");
            }
            for (const auto& link : pages[i].links) {
                const auto target = reportLinkTarget(link.target);
                if (!target) continue;
                annotations.push_back(next);
                out.object(next++, 0,
                           "<< /Type /Annot /Subtype /Link /Rect " + rect(link.rect) +
                               " /Border [0 0 0] /A << /S /URI /URI " + pdfHexString(*target) + " >> >>");
            }
            // A page with nothing new keeps its old object.
            if (annotations.empty()) continue;
            auto page = pageObjects[i];
            // Annotations the page already has are carried over, since this array replaces the old
            // one.
            std::string list = " /Annots [";
            if (page.hasKey("/Annots") && page.getKey("/Annots").isArray())
                for (auto& kept : page.getKey("/Annots").getArrayAsVector()) list += " " + kept.unparse();
            for (const int id : annotations) list += " " + reference(id);
            // Written under the page's own number and generation, so existing references to the
            // page now reach this newer copy.
            out.object(page.getObjectID(), page.getGeneration(), extended(page, {"/Annots"}, list + " ]"));
        }

        // Named destinations as one sorted leaf of a name tree.
        std::map<std::string, std::size_t> named;
        // The map keeps the anchors in byte order, which a name tree needs for lookup. If two
        // pages share an anchor, the later page wins.
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i].anchor) named[*pages[i].anchor] = i;
        const int dests = next++;
        std::string tree = "<< /Names [";
        for (const auto& [name, index] : named) tree += " " + pdfHexString(name) + " " + destination(index);
        out.object(dests, 0, tree + " ] >>");

        // The outline: top-level entries, each with its children; a child before any top-level
        // entry stands at the top level itself.
        struct Item {
            PdfOutlineEntry entry;
            std::vector<PdfOutlineEntry> children;
        };
        std::vector<Item> items;
        for (const auto& entry : outline) {
            if (entry.page >= pages.size()) continue;
            if (entry.level == 0 || items.empty())
                items.push_back({entry, {}});
            else
                items.back().children.push_back(entry);
        }
        // Top-level numbers are all given out before the first body is written, as an entry names
        // its next neighbour. With `next` at 20 and levels 0, 1, 1, 0, the outline is 20, the top
        // entries 21 and 22, and the first one's children 23 and 24.
        const int outlines = next++;
        std::vector<int> ids(items.size());
        for (auto& id : ids) id = next++;
        // The outline's /Count is the number of visible entries. Entries with children get a
        // positive /Count, which shows them opened, so children count too: levels 0, 1, 1, 0 give
        // 4.
        std::size_t total = items.size();
        for (std::size_t k = 0; k < items.size(); ++k) {
            const auto& item = items[k];
            total += item.children.size();
            std::vector<int> childIds(item.children.size());
            for (auto& id : childIds) id = next++;
            std::string body = "<< /Title " + pdfTextString(item.entry.title) + " /Parent " + reference(outlines) +
                               " /Dest " + destination(item.entry.page);
            if (k > 0) body += " /Prev " + reference(ids[k - 1]);
            if (k + 1 < items.size()) body += " /Next " + reference(ids[k + 1]);
            if (!childIds.empty())
                body += " /First " + reference(childIds.front()) + " /Last " + reference(childIds.back()) + " /Count " +
                        std::to_string(childIds.size());
            out.object(ids[k], 0, body + " >>");
            for (std::size_t c = 0; c < childIds.size(); ++c) {
                std::string child = "<< /Title " + pdfTextString(item.children[c].title) + " /Parent " +
                                    reference(ids[k]) + " /Dest " + destination(item.children[c].page);
                if (c > 0) child += " /Prev " + reference(childIds[c - 1]);
                if (c + 1 < childIds.size()) child += " /Next " + reference(childIds[c + 1]);
                out.object(childIds[c], 0, child + " >>");
            }
        }
        std::string top = "<< /Type /Outlines /Count " + std::to_string(total);
        // An empty outline has no objects to name here and is written with a /Count of 0.
        if (!ids.empty()) top += " /First " + reference(ids.front()) + " /Last " + reference(ids.back());
        out.object(outlines, 0, top + " >>");

        // The catalog keeps its object number. Its old /Names and /Outlines are taken out first,
        // as the keys would otherwise stand in the dictionary twice.
        out.object(root.getObjectID(), root.getGeneration(),
                   extended(root, {"/Names", "/Outlines", "/Dests"},
                            " /Names << /Dests " + reference(dests) + " >> /Outlines " + reference(outlines)));
        const auto info = trailer.hasKey("/Info") ? " /Info " + trailer.getKey("/Info").unparse() : std::string();
        const auto identity = trailer.hasKey("/ID") ? " /ID " + trailer.getKey("/ID").unparse() : std::string();
        // By now `next` is one above the last number given out, which is the new /Size.
        out.finish(next, reference(root.getObjectID(), root.getGeneration()), info, identity, previous);
    } catch (const QPDFExc& error) {
        throw TalvixError::crawl(std::string("The report file could not be read back: ") + error.what());
    } catch (const std::logic_error& error) {
        // Also catches what std::stoll throws for an unreadable offset; QPDFExc is a runtime_error
        // and needs the handler above.
        throw TalvixError::crawl(std::string("The report file could not be read back: ") + error.what());
    }
}

} // namespace talvix
