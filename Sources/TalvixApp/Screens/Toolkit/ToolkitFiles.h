#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace talvix {

class CrawlModel;

namespace ToolkitFiles {

// Asks where to save `text` (the dialog preset to `name`, allowing the one type of
// `nameFilter`) and writes it whole, UTF-8 without a byte-order mark, replacing any file there. A
// cancelled dialog writes nothing; a failed write becomes the model's error, naming the file and
// the reason. True once written.
bool save(CrawlModel& model, QWidget* parent, const std::string& text, const QString& name, const QString& nameFilter);

} // namespace ToolkitFiles

// Long writes (hundreds of thousands of sitemap entries) run on a thread of their own, so the
// window stays responsive. Destroying the writer waits for a write under way to finish, so no
// write is cut short when its pane goes.
class BackgroundWrite {
public:
    explicit BackgroundWrite(CrawlModel& model) : model_(model) {}
    ~BackgroundWrite() = default;
    BackgroundWrite(const BackgroundWrite&) = delete;
    BackgroundWrite& operator=(const BackgroundWrite&) = delete;

    bool busy() const { return busy_; }

    // Runs `write`, which throws to fail. Then, on the GUI thread: what it threw becomes the
    // model's error, or else `reveal` is shown in the file manager; and `finished(ok)` runs while
    // `receiver` exists.
    void start(std::function<void()> write, QString reveal, QObject* receiver, std::function<void(bool)> finished);

private:
    CrawlModel& model_;
    bool busy_ = false;
    std::jthread thread_; // last: joins before the rest goes
};

} // namespace talvix
