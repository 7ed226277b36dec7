#include "TalvixApp/Model/DatabaseSize.h"

#include <QLocale>

#include <filesystem>
#include <system_error>

namespace talvix {

std::string databaseSizeText(const std::string& databaseFile)
{
    std::uintmax_t total = 0;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code error;
        const auto size = std::filesystem::file_size(databaseFile + suffix, error);
        if (!error) total += size;
    }
    if (total == 0) return "0 bytes";
    return QLocale().formattedDataSize(static_cast<qint64>(total), 1, QLocale::DataSizeSIFormat).toStdString();
}

} // namespace talvix
