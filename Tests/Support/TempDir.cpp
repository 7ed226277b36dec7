/*
 * Gives a test a folder of its own and the means to fill it, read files back and compare folder
 * states. The constructor makes the folder on disk and the destructor removes it, so paths taken
 * from the object are good only while it lives.
 */
#include "Support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace talvix::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "talvix-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer that
    // ends in a zero byte.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("Cannot create a temporary folder.");
    path_ = buffer.data();
}

TempDir::~TempDir()
{
    // With an error code remove_all reports a failure there instead of throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& contents) const
{
    const auto target = file(name);
    // Lets `name` hold folders of its own, such as "a/b.txt".
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << contents;
    if (!out) throw std::runtime_error("Cannot write " + target.string());
    return target;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

std::map<std::string, std::string> folderContents(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> contents;
    // Looks at one level only: a change inside a subfolder does not show, as its entry stays
    // "folder".
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_directory()) {
            contents[entry.path().filename().string()] = "folder";
            continue;
        }
        // std::hash promises equal results only within one run of a program, so digests are for
        // comparing, not for storing.
        const std::string bytes = readFile(entry.path());
        contents[entry.path().filename().string()] =
            std::to_string(bytes.size()) + " bytes, digest " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return contents;
}

} // namespace talvix::test
