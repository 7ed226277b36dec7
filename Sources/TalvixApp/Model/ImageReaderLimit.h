#pragma once

namespace talvix::ImageReaderLimit {

// Gives Qt's image readers the one allocation limit of the process, the largest any decode here
// may hold (`pictureMemoryLimitMB`), once. Qt keeps a single limit for every reader on every
// thread, so a caller that set its own would impose it on decodes running beside it: each caller
// keeps its own, smaller bound by judging the announced size before it decodes. Any thread.
void setOnce();

} // namespace talvix::ImageReaderLimit
