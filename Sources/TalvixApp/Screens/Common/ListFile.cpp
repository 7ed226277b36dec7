/*
 * Loads a list file whole and gives back either its text or a sentence naming the file and the
 * problem; an empty file is a success with empty text.
 */
#include "TalvixApp/Screens/Common/ListFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace talvix::ListFile {

std::variant<QString, Failure> read(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("Couldn’t open “%1”: %2").arg(name, file.errorString())};
    QByteArray bytes = file.readAll();
    // readAll() can't report a failure itself, so a partial read shows only here.
    if (file.error() != QFileDevice::NoError)
        return Failure{QStringLiteral("Couldn’t read “%1”: %2").arg(name, file.errorString())};
    // A mark left by some editors; it is no part of the first address.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    // Stateless makes a character cut off at the end an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() is lazy: converting to QString does the work, so hasError() must come after.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return Failure{QStringLiteral("“%1” isn’t UTF-8 text, so its addresses can’t be read. Save it as UTF-8 "
                                      "and import it again.")
                           .arg(name)};
    return text;
}

} // namespace talvix::ListFile
