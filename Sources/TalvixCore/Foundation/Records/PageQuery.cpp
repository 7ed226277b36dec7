/*
 * Hashes a page query over the same fields its equality compares, so equal queries hash alike and
 * differing windows count as different queries.
 */
#include "TalvixCore/Foundation/Records/PageQuery.h"

#include "TalvixCore/Foundation/Support/Hash.h"

std::size_t std::hash<talvix::PageQuery>::operator()(const talvix::PageQuery& query) const noexcept
{
    return talvix::hashFields(query.search, query.state, query.issue, query.status, query.sort, query.resourceType,
                              query.statusClasses, query.hasIssues, query.ascending, query.depth, query.filter,
                              query.offset, query.limit);
}
