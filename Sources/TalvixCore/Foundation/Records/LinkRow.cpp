/*
 * Hashes a link row over the same five fields that its equality compares.
 */
#include "TalvixCore/Foundation/Records/LinkRow.h"

#include "TalvixCore/Foundation/Support/Hash.h"

std::size_t std::hash<talvix::LinkRow>::operator()(const talvix::LinkRow& row) const noexcept
{
    return talvix::hashFields(row.id, row.url, row.anchor, row.status, row.state);
}
