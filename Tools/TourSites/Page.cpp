/*
 * Joins the given pieces into one HTML document for the site handlers to send, leaving out the
 * title or description tag when its text is empty and placing extraHead last in the head.
 */
#include "TourSites.h"

namespace tour_sites {

std::string page(const std::string& title, const std::string& description, const std::string& body,
                 const std::string& extraHead)
{
    std::string html = "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    if (!title.empty()) html += "<title>" + title + "</title>\n";
    if (!description.empty()) html += "<meta name=\"description\" content=\"" + description + "\">\n";
    html += extraHead;
    html += "</head>\n<body>\n" + body + "\n</body>\n</html>\n";
    return html;
}

} // namespace tour_sites
