/*
 * Caches address entries for one crawl at a time, dropping them all when the crawl changes or a
 * new address meets a full book.
 */
#include "TalvixCore/Store/CrawlStore/AddressBook.h"

namespace talvix {

void AddressBook::use(std::int64_t crawl)
{
    if (crawl == crawl_) return;
    entries_.clear();
    crawl_ = crawl;
}

const AddressBook::Entry* AddressBook::find(std::string_view url) const
{
    const auto found = entries_.find(url);
    // The pointer holds until the entries are next cleared.
    return found == entries_.end() ? nullptr : &found->second;
}

void AddressBook::remember(std::string_view url, Entry entry)
{
    // A known address is updated in place, so it doesn't empty a full book.
    if (entries_.size() >= capacity_ && !entries_.contains(url)) entries_.clear();
    entries_.insert_or_assign(std::string(url), entry);
}

void AddressBook::clear()
{
    entries_.clear();
}

} // namespace talvix
