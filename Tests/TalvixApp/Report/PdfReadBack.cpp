/*
 * Reads a finished PDF back in two ways: through command-line tools, whose printed text is parsed,
 * and through libqpdf, which gives the links and font objects. For the text check, the glyph count
 * from each embedded font program is set against the codes its ToUnicode map names, and what the
 * map leaves out is returned.
 */
#include "PdfReadBack.h"

#include <cstdio>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

namespace talvix::test {

std::string run(const std::string& command)
{
    std::string out;
    // Standard error is folded into the output and the exit status is dropped, so a failing tool
    // shows only in its text. If no pipe opens, the result is empty.
    if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (const auto n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

std::string quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

std::vector<Annotation> annotations(QPDFPageObjectHelper page)
{
    std::vector<Annotation> out;
    for (auto& a : page.getAnnotations("/Link")) {
        auto object = a.getObjectHandle();
        Annotation made;
        for (auto& v : object.getKey("/Rect").getArrayAsVector()) made.rect.push_back(v.getNumericValue());
        // A web link carries an action and a jump within the document a named destination;
        // whichever is absent leaves its string empty.
        if (object.hasKey("/A")) made.uri = object.getKey("/A").getKey("/URI").getStringValue();
        if (object.hasKey("/Dest")) made.dest = object.getKey("/Dest").getStringValue();
        out.push_back(made);
    }
    return out;
}

FontCheck fonts(const std::filesystem::path& file)
{
    FontCheck check;
    check.table = run("pdffonts " + quoted(file));
    std::istringstream lines(check.table);
    std::string line;
    // After the two header lines, "emb" is the fifth column from the end of each row.
    for (int k = 0; std::getline(lines, line); ++k) {
        if (k < 2 || line.empty()) continue;
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        ++check.listed;
        // Counting from the end is needed because a type such as "CID TrueType" is two words. In
        // "Inter CID TrueType Identity-H yes yes yes 12 0" there are nine words, and w[4] is the
        // "emb" column. A row too short to tell counts as not embedded.
        if (w.size() < 5 || w[w.size() - 5] != "yes") check.notEmbedded.push_back(line);
    }
    return check;
}

namespace {

// The glyph count in a TrueType font's "maxp" table.
int glyphCount(const std::string& font)
{
    // Reading past the end gives 0, so the numbers put together below need no length checks of
    // their own.
    const auto byte = [&](std::size_t at) { return at < font.size() ? static_cast<unsigned char>(font[at]) : 0u; };
    const auto tables = (byte(4) << 8) | byte(5);
    for (unsigned k = 0; k < tables; ++k) {
        // The table directory follows a 12-byte header in 16-byte entries: tag, checksum, offset,
        // length. The third entry starts at 44, with its offset in bytes 52 to 55.
        const std::size_t entry = 12 + 16 * k;
        if (font.compare(entry, 4, "maxp") != 0) continue;
        const std::size_t at = (byte(entry + 8) << 24) | (byte(entry + 9) << 16) | (byte(entry + 10) << 8) | byte(entry + 11);
        // The count follows the table's 4-byte version, high byte first: 0x01 0x2C gives 300.
        return static_cast<int>((byte(at + 4) << 8) | byte(at + 5));
    }
    return 0;
}

// The codes a ToUnicode CMap names, from its bfchar and bfrange entries.
std::set<int> namedCodes(const std::string& cmap)
{
    std::set<int> codes;
    static const std::regex range(R"(<([0-9A-Fa-f]{4})>\s*<([0-9A-Fa-f]{4})>\s*[<\[])");
    static const std::regex single(R"(<([0-9A-Fa-f]{4})>\s*<[0-9A-Fa-f]+>)");
    // The section decides which pattern applies, since a range line fits the single pattern too:
    // "<0003> <0005> <0020>" names 3, 4 and 5 as a range, but would give only 3 as a single entry.
    // One entry is read per line.
    bool ranges = false;
    std::istringstream lines(cmap);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("beginbfrange") != std::string::npos) ranges = true;
        if (line.find("beginbfchar") != std::string::npos) ranges = false;
        std::smatch m;
        if (ranges && std::regex_search(line, m, range)) {
            for (int c = std::stoi(m[1], nullptr, 16); c <= std::stoi(m[2], nullptr, 16); ++c) codes.insert(c);
        } else if (!ranges && std::regex_search(line, m, single)) {
            codes.insert(std::stoi(m[1], nullptr, 16));
        }
    }
    return codes;
}

} // namespace

std::vector<std::string> glyphsWithoutText(const std::filesystem::path& file)
{
    QPDF pdf;
    // Without recovery a damaged file throws instead of being quietly repaired.
    pdf.setAttemptRecovery(false);
    pdf.processFile(file.string().c_str());
    std::vector<std::string> out;
    for (auto& object : pdf.getAllObjects()) {
        // Only composite fonts are looked at; their program hangs on the descendant font, their
        // ToUnicode map on the font itself.
        if (!object.isDictionary() || !object.getKey("/Subtype").isNameAndEquals("/Type0")) continue;
        const auto name = object.getKey("/BaseFont").getName();
        auto descendant = object.getKey("/DescendantFonts").getArrayItem(0);
        auto program = descendant.getKey("/FontDescriptor").getKey("/FontFile2");
        if (!program.isStream() || !object.getKey("/ToUnicode").isStream()) {
            out.push_back(name + " (no embedded program or no ToUnicode map)");
            continue;
        }
        const auto text = [](QPDFObjectHandle stream) {
            // The stream's compression is undone here, as both parsers need the plain bytes.
            const auto data = stream.getStreamData(qpdf_dl_generalized);
            return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        };
        const auto named = namedCodes(text(object.getKey("/ToUnicode")));
        const auto count = glyphCount(text(program));
        // Glyph 0 is the font's "missing" glyph and is left out. Codes are taken as glyph numbers:
        // with a count of 4 and a map naming 1 and 3, only 2 is reported.
        for (int code = 1; code < count; ++code)
            if (!named.contains(code)) out.push_back(name + " " + std::to_string(code));
    }
    return out;
}

} // namespace talvix::test
