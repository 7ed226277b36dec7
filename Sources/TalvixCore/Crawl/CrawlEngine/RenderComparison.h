#pragma once

namespace talvix {

// Whether a JavaScript render changed nothing that matters: the rendered document's word and
// link counts stay within a tolerance of the fetched document's (a small absolute one for small
// pages, a tenth for larger ones).
bool renderLeftPageUnchanged(int rawWords, int renderedWords, int rawLinks, int renderedLinks);

} // namespace talvix
