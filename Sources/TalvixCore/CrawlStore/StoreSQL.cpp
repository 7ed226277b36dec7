/*
 * Builds pieces of SQL text for callers to splice into larger statements; nothing here touches a
 * database. Three functions take the alias of a page row and return a condition on its `state`,
 * `status` or JSON `data` column, without parentheses around it. The alias goes into the text
 * unescaped, so it must be a plain SQL identifier chosen by the code. `literals` does escape, and
 * its result fits between the parentheses of an IN list.
 */
#include "TalvixCore/CrawlStore/StoreSQL.h"

namespace talvix::storesql {

std::string htmlTest(const std::string& alias)
{
    // A missing content type makes json_extract return NULL; the empty text in its place keeps the
    // whole test true or false, so it also works under NOT.
    const std::string type = "COALESCE(json_extract(" + alias + ".data,'$.contentType'),'')";
    // The added ';' makes instr find one even in a type without parameters. 'Text/HTML;
    // charset=utf-8' has it at 10, so substr takes 9 characters and lower gives 'text/html'; an
    // empty type gives '' and fails the test.
    return "lower(trim(substr(" + type + ",1,instr(" + type +
           "||';',';')-1))) IN ('text/html','application/xhtml+xml')";
}

std::string fetchedOK(const std::string& alias)
{
    // BETWEEN includes both 200 and 299. A caller that negates this must add parentheses, because
    // NOT binds tighter than AND and would reach just the state test.
    return alias + ".state='done' AND " + alias + ".status BETWEEN 200 AND 299";
}

std::string redirected(const std::string& alias)
{
    // Without the '[]' default a page with no redirects entry would give NULL instead of 0>0,
    // which is false.
    return "json_array_length(COALESCE(json_extract(" + alias + ".data,'$.redirects'),'[]'))>0";
}

const std::vector<std::string>& contentFindings()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const std::vector<std::string> types = {"Missing title",
                                                   "Missing meta description",
                                                   "Missing canonical",
                                                   "Conflicting canonicals",
                                                   "Canonicalized elsewhere",
                                                   "Missing H1",
                                                   "Multiple H1 elements",
                                                   "Empty heading",
                                                   "Heading level skipped",
                                                   "Noindex",
                                                   "Noindex in sitemap",
                                                   "Nofollow directive",
                                                   "Empty content",
                                                   "Missing image alt attribute",
                                                   "Missing HTML language",
                                                   "Missing viewport",
                                                   "Insecure HTTP",
                                                   "Slow HTTP response",
                                                   "Title may be truncated",
                                                   "Description may be truncated",
                                                   "Possible soft 404",
                                                   "Missing social preview tags",
                                                   "HTML not compressed",
                                                   "Mixed content",
                                                   "Render-blocking scripts",
                                                   "Images without dimensions",
                                                   "Structured data problem",
                                                   "Invalid hreflang code",
                                                   "hreflang without x-default",
                                                   "Content needs JavaScript",
                                                   "Large HTML document",
                                                   "Broken internal link",
                                                   "Broken image reference",
                                                   "Redirected internal link",
                                                   "Broken external link",
                                                   "Generic anchor text",
                                                   "Canonical to redirect or error",
                                                   "Canonical chain",
                                                   "hreflang missing return link",
                                                   "hreflang to redirect or error"};
    return types;
}

std::string literals(const std::vector<std::string>& texts)
{
    std::string result;
    for (const auto& text : texts) {
        // Each finished literal has at least its two quotes, so `result` is empty just before the
        // first text, and an empty text still gets its comma.
        if (!result.empty()) result += ',';
        result += '\'';
        for (const char character : text) {
            // A quote inside an SQL literal is written twice: it's becomes 'it''s'.
            if (character == '\'') result += '\'';
            result += character;
        }
        result += '\'';
    }
    // No texts give an empty string; SQLite accepts the resulting IN () and finds nothing in it.
    return result;
}

} // namespace talvix::storesql
