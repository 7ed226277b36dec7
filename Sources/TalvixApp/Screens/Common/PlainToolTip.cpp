/*
 * Escapes only text that Qt might take for markup; other text is returned unchanged.
 */
#include "TalvixApp/Screens/Common/PlainToolTip.h"

#include <QTextDocument>

namespace talvix {

QString plainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

} // namespace talvix
