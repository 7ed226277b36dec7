/*
 * Compares the kind first, so texts are compared canonically only when the kinds match.
 */
#include "TalvixApp/Model/StartProblem.h"

#include "TalvixApp/Model/CanonicalText.h"

namespace talvix {

bool operator==(const StartProblem& a, const StartProblem& b)
{
    return a.kind == b.kind && canonicallyEqual(a.host, b.host) && canonicallyEqual(a.detail, b.detail);
}

} // namespace talvix
