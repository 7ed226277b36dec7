/*
 * Both the comparison and the hash go through composed, which keeps them in agreement: a change to
 * one alone would break hashed lookups.
 */
#include "TalvixApp/Model/CanonicalText.h"

#include <QHash>
#include <QString>

namespace talvix {

namespace {
QString composed(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).normalized(QString::NormalizationForm_C);
}
} // namespace

bool canonicallyEqual(std::string_view a, std::string_view b)
{
    // Identical bytes skip both conversions.
    return a == b || composed(a) == composed(b);
}

std::size_t canonicalHash(std::string_view text)
{
    return qHash(composed(text));
}

} // namespace talvix
