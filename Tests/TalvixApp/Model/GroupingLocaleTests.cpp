#include "TalvixApp/Model/GroupingLocale.h"

#include "TalvixCore/Foundation/Formatting/FileSizeText.h"
#include "TalvixCore/Foundation/Formatting/GroupedNumber.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace talvix {
namespace {

// The core's sentences group a count as the window's own numbers do, whatever the separator's
// bytes: a comma, a full stop, the no-break spaces of French and Swedish, the apostrophe of Swiss
// German; and not at all where the window does not group.
TEST(GroupingLocale, GroupsAsTheWindowDoes)
{
    const QLocale before;
    for (const char* name : {"en_US", "de_DE", "fr_FR", "sv_SE", "de_CH", "C"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        EXPECT_EQ(QString::fromStdString(groupedNumber(1234567, groupingLocale())), QLocale().toString(1234567)) << name;
        EXPECT_EQ(groupedNumber(999, groupingLocale()), "999") << name;
    }
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    EXPECT_EQ(groupedNumber(1234567, groupingLocale()), "1\u202F234\u202F567");
    QLocale omitting(QStringLiteral("en_US"));
    omitting.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(omitting);
    EXPECT_EQ(groupedNumber(1234567, groupingLocale()), "1234567");
    QLocale::setDefault(before);
}

// Decimals take the window's decimal separator beside its grouping.
TEST(GroupingLocale, WritesDecimalsAsTheWindowDoes)
{
    const QLocale before;
    for (const char* name : {"en_US", "de_DE", "fr_FR", "de_CH", "C"}) {
        const QLocale window(QString::fromLatin1(name));
        QLocale::setDefault(window);
        const auto shown = QString::fromStdString(decimalNumber(1234.5, 1, groupingLocale()));
        EXPECT_EQ(shown, window.toString(1234.5, 'f', 1)) << name;
    }
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    EXPECT_EQ(fileSizeText(54'940'000, groupingLocale()), "54,9 MB");
    QLocale::setDefault(before);
}

} // namespace
} // namespace talvix
