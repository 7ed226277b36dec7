#include "PdfReadBack.h"

#include <cstdio>
#include <iterator>
#include <sstream>

namespace talvix::test {

std::string run(const std::string& command)
{
    std::string out;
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
        if (w.size() < 5 || w[w.size() - 5] != "yes") check.notEmbedded.push_back(line);
    }
    return check;
}

} // namespace talvix::test
