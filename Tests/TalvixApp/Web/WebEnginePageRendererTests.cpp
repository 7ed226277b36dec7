/*
 * Renders pages from a local server with the real web engine and checks the returned HTML, the
 * error text and the time taken. The render call blocks, so a helper runs it on a worker thread
 * while the test's thread keeps the Qt event loop going. The pages try dialogs, pop-ups, endless
 * scripts, navigation away, permission requests and downloads. Several tests also look at the
 * renderer's slot count, which must return to zero once a job has ended, whether it finished,
 * timed out or was stopped.
 */
#include "TalvixApp/Web/WebEnginePageRenderer.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"

#include "Support/FixtureServer.h"
#include "WindowWatch.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace talvix {
namespace {

using namespace std::chrono;

// Holds the outcome of one render. A render that throws leaves html empty and sets error, so tests
// check that error is empty before they look at the document.
struct Rendered {
    std::string html;
    std::string error;
    double seconds = 0;
};

// Renders on a worker thread, as the crawl does, while this thread runs the event loop.
Rendered renderOnWorker(WebEnginePageRenderer& renderer, const std::string& url, double timeout,
                        std::stop_token stop = {})
{
    auto result = std::async(std::launch::async, [&, url, timeout, stop] {
        Rendered rendered;
        const auto started = steady_clock::now();
        // Just TalvixError becomes an error text. Another exception would travel through the
        // future and be thrown again by get() on the test's thread.
        try {
            rendered.html = renderer.render(url, "KelmarTest/1.0", timeout, stop);
        } catch (const TalvixError& error) {
            rendered.error = error.what();
        }
        // Measured on the worker, so the event rounds that follow on the main thread do not count.
        rendered.seconds = duration<double>(steady_clock::now() - started).count();
        return rendered;
    });
    // Waiting directly on the future would stop the event loop that the web engine needs, and the
    // render could not progress. Short waits in turn with event rounds keep both sides moving.
    while (result.wait_for(milliseconds(5)) != std::future_status::ready) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Let finished jobs delete themselves before the next test.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return result.get();
}

// Each test gets its own server and renderer. The renderer is declared last and so destroyed
// first, while the server still runs.
class WebEnginePageRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page writes the answers of confirm, prompt and window.open into its own text, so the
        // returned HTML shows how each was handled. One more paragraph follows 300 ms later.
        site.page("/scripted", R"(<!DOCTYPE HTML><html><head><title>t</title></head><body><main id="m"></main>
<script>
  alert('hello'); const ok = confirm('sure?'); const name = prompt('name?');
  const opened = window.open('https://elsewhere.test/');
  document.getElementById('m').innerHTML = '<h1>Written by script</h1><p id="c">' + ok + '/' + name + '/' + opened + '</p>';
  setTimeout(() => { const p = document.createElement('p'); p.textContent = 'late paragraph'; document.body.appendChild(p); }, 300);
</script></body></html>)");
        site.page("/endless", "<html><body><p>before</p><script>for (;;) {}</script></body></html>");
        // qrc: would reach the application's own embedded files; about:blank would swap the document.
        site.page(
            "/leave",
            R"(<html><body><p id="s">stayed</p><script>setTimeout(() => { location.href = 'qrc:/x'; }, 50);</script></body></html>)");
        site.page(
            "/blank",
            R"(<html><body><p>gone</p><script>setTimeout(() => { location.href = 'about:blank'; }, 50);</script></body></html>)");
        // Asks for a permission and, 20 ms later, heads for a file served as an attachment, so
        // both happen during one render.
        site.page("/asks", R"(<html><body><p id="p">waiting</p><script>
  Notification.requestPermission().then(answer => { document.getElementById('p').textContent = 'notifications ' + answer; });
  setTimeout(() => { location.href = '/report.bin'; }, 20);
</script></body></html>)");
        site.page("/report.bin", "binary", "application/octet-stream", 200,
                  {{"Content-Disposition", "attachment; filename=report.bin"}});
        site.page("/missing", "<html><body><h1>Not here</h1></body></html>", "text/html", 404);
        site.start();
    }

    test::FixtureServer site;
    WebEnginePageRenderer renderer;
};

TEST_F(WebEnginePageRendererTest, ReturnsTheDocumentItsScriptsWroteAndSurvivesDialogs)
{
    const auto rendered = renderOnWorker(renderer, site.url("/scripted"), 10);
    ASSERT_EQ(rendered.error, "");
    // The page was served with an upper-case doctype. Getting it back in lower case shows that the
    // HTML is written out from the live document and is not the text the server sent.
    EXPECT_TRUE(rendered.html.starts_with("<!doctype html><html>")) << rendered.html.substr(0, 60);
    EXPECT_EQ(rendered.html.find("<!DOCTYPE"), std::string::npos);
    EXPECT_NE(rendered.html.find("<h1>Written by script</h1>"), std::string::npos);
    // Dialogs answer as if declined, and no window opens.
    EXPECT_NE(rendered.html.find("<p id=\"c\">false/null/null</p>"), std::string::npos);
    // The settle rule waits for the late change.
    EXPECT_NE(rendered.html.find("late paragraph"), std::string::npos);
    // The slot is already free by the time the helper returns, after a normal render.
    EXPECT_EQ(renderer.renderSlots().used(), 0);
}

TEST_F(WebEnginePageRendererTest, MapsNoWindowWhileItRenders)
{
    // The watch must exist before the first render, since it sees only events sent while it lives.
    test::WindowWatch watch;
    const auto first = renderOnWorker(renderer, site.url("/scripted"), 10);
    const auto second = renderOnWorker(renderer, site.url("/missing"), 5);
    ASSERT_EQ(first.error, "");
    ASSERT_EQ(second.error, "");
    EXPECT_FALSE(watch.windowShown);
    EXPECT_FALSE(watch.surfaceWhileShown);
}

TEST_F(WebEnginePageRendererTest, AnEndlessScriptEndsWithinTheBound)
{
    const auto rendered = renderOnWorker(renderer, site.url("/endless"), 5);
    EXPECT_EQ(rendered.error, "The page did not render");
    // The limit allows twice the 5 s time-out plus 3 s, 13 s in all, as the script never lets the
    // page settle.
    EXPECT_LT(rendered.seconds, 2 * 5 + 3);
    EXPECT_EQ(renderer.renderSlots().used(), 0);

    // The renderer is not worn out by it.
    const auto next = renderOnWorker(renderer, site.url("/scripted"), 10);
    EXPECT_EQ(next.error, "");
}

TEST_F(WebEnginePageRendererTest, NavigationStaysOnTheWeb)
{
    // The move to qrc: must be refused without harming the render: the original document stays and
    // no error is reported.
    const auto rendered = renderOnWorker(renderer, site.url("/leave"), 5);
    ASSERT_EQ(rendered.error, "");
    EXPECT_NE(rendered.html.find("stayed"), std::string::npos) << rendered.html;

    // The web engine swaps in an about:blank document without asking; it is not the page.
    EXPECT_EQ(renderOnWorker(renderer, site.url("/blank"), 5).error, "The page did not render");
}

TEST_F(WebEnginePageRendererTest, PermissionsAreDeniedAndDownloadsCancelled)
{
    const auto rendered = renderOnWorker(renderer, site.url("/asks"), 5);
    ASSERT_EQ(rendered.error, "");
    // This text appears only when the request has been answered, so the test fails both on a grant
    // and on a request left open. That the document is still there shows that the download did not
    // replace it.
    EXPECT_NE(rendered.html.find("notifications denied"), std::string::npos) << rendered.html;
}

TEST_F(WebEnginePageRendererTest, APageServedWithAnErrorStatusIsStillTheSitesDocument)
{
    // The page comes with status 404, yet its HTML is returned and no error is set.
    const auto rendered = renderOnWorker(renderer, site.url("/missing"), 5);
    ASSERT_EQ(rendered.error, "");
    EXPECT_NE(rendered.html.find("Not here"), std::string::npos);
}

TEST_F(WebEnginePageRendererTest, AnUnreachableAddressGivesTheWebEnginesError)
{
    test::FixtureServer closed;
    closed.start();
    const std::string address = closed.url("/");
    closed.stop();
    const auto rendered = renderOnWorker(renderer, address, 5);
    EXPECT_NE(rendered.error, "");
    // A failed connection must be told apart from a page that loads but does not finish, which
    // gives this general text.
    EXPECT_NE(rendered.error, "The page did not render");
    EXPECT_EQ(rendered.html, "");
}

TEST_F(WebEnginePageRendererTest, AStopEndsTheWait)
{
    std::stop_source stop;
    // The pause lets the render get under way, so the stop reaches a wait in progress and not a
    // call that has yet to begin.
    std::jthread stopper([&] {
        std::this_thread::sleep_for(milliseconds(300));
        stop.request_stop();
    });
    const auto rendered = renderOnWorker(renderer, site.url("/endless"), 30, stop.get_token());
    EXPECT_EQ(rendered.error, "The page did not render");
    // Far below the 30 s time-out, so the stop and not the clock must have ended the wait.
    EXPECT_LT(rendered.seconds, 5);
    // The abandoned job gives its slot back at once instead of running to its time-out.
    const auto deadline = steady_clock::now() + seconds(3);
    // The call may return before the abandoned job has ended, so the count is polled for up to 3
    // s. Events are processed meanwhile, so that the job can finish on this thread.
    while (renderer.renderSlots().used() != 0 && steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(renderer.renderSlots().used(), 0);
}

} // namespace
} // namespace talvix
