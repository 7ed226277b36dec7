/*
 * Compares presets field by field, texts through canonicallyEqual and the rest exactly.
 */
#include "TalvixApp/Model/PagesPreset.h"

#include "TalvixApp/Model/CanonicalText.h"

namespace talvix {

bool operator==(const PagesPreset& a, const PagesPreset& b)
{
    // Two absent issues match and an absent one never matches a present one; the texts are
    // compared only when both exist.
    const bool sameIssue =
        a.issue.has_value() == b.issue.has_value() && (!a.issue || canonicallyEqual(*a.issue, *b.issue));
    return canonicallyEqual(a.label, b.label) && canonicallyEqual(a.tab, b.tab) && a.classes == b.classes &&
           a.hasIssues == b.hasIssues && sameIssue && canonicallyEqual(a.status, b.status) && a.depth == b.depth &&
           canonicallyEqual(a.sort, b.sort) && a.ascending == b.ascending;
}

} // namespace talvix
