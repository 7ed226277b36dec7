#pragma once

#include <variant>

#include <QString>

namespace talvix {

// Reading an imported list (of addresses, or of old and new addresses): the whole file as UTF-8
// text, without a byte-order mark.
namespace ListFile {

struct Failure {
    // A sentence for the user.
    QString message;
};

std::variant<QString, Failure> read(const QString& path);

} // namespace ListFile
} // namespace talvix
