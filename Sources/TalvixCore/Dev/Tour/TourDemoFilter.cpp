/*
 * Builds two fixed page filters that share their first two rules and differ in the third.
 */
#include "TalvixCore/Dev/Tour/TourDemoFilter.h"

namespace talvix {

PageFilter tourDemoFilter(const std::string& issueType)
{
    PageFilter filter;
    // Rule values are texts whatever the field holds, so the limit is "300", and the yes rule,
    // which compares with nothing, gets an empty one.
    filter.rules = {
        PageFilter::Rule(PageFilter::Field::response, PageFilter::Op::gt, "300"),
        PageFilter::Rule(PageFilter::Field::indexable, PageFilter::Op::yes, ""),
        PageFilter::Rule(PageFilter::Field::issueType, PageFilter::Op::equals, issueType),
    };
    filter.matchAll = true;
    return filter;
}

PageFilter pagesDemoFilter()
{
    PageFilter filter;
    filter.rules = {
        PageFilter::Rule(PageFilter::Field::response, PageFilter::Op::gt, "300"),
        PageFilter::Rule(PageFilter::Field::indexable, PageFilter::Op::yes, ""),
        PageFilter::Rule(PageFilter::Field::words, PageFilter::Op::lt, ""),
    };
    filter.matchAll = true;
    return filter;
}

} // namespace talvix
