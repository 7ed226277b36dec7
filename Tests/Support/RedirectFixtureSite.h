#pragma once

namespace talvix::test {

class FixtureServer;

// The routes of a small site move, one per verdict of the redirect check: /a moves to /a-new in
// one permanent redirect, /b through a chain, /c through a temporary redirect, /d to a missing
// page, /e somewhere else, /f stays, /h redirects to itself, /i0 takes more than ten hops, /j0
// ten, /k redirects nowhere and /m to a trailing-slash variant. Register before `start`.
void serveRedirectRoutes(FixtureServer& server);

} // namespace talvix::test
