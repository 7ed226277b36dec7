#include "TalvixApp/Model/GroupingLocale.h"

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

} // namespace
} // namespace talvix
