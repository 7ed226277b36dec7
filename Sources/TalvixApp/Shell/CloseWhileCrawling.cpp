/*
 * Holds back a window close that would end a running crawl until the user confirms it in a dialog.
 */
#include "TalvixApp/Shell/CloseWhileCrawling.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Studio/ConfirmationDialog.h"

#include <QApplication>
#include <QPushButton>

namespace talvix {

CloseWhileCrawling::CloseWhileCrawling(CrawlModel& model, QWidget& window)
    : QObject(&window), model_(model), window_(window)
{
}

ConfirmationDialog* CloseWhileCrawling::question() const
{
    return question_;
}

bool CloseWhileCrawling::allows()
{
    if (confirmed_ || !model_.active() || !QApplication::quitOnLastWindowClosed()) return true;
    // A further close while the question is open is refused without opening a second one.
    if (question_) return false;
    // The site with its port: two local sites on one host are two crawls.
    question_ = new ConfirmationDialog(QStringLiteral("Quit while crawling %1?").arg(QString::fromStdString(model_.site())),
                                       QStringLiteral("The crawl stops and can be resumed next time."),
                                       QStringLiteral("Quit"), &window_);
    question_->cancelButton()->setText(QStringLiteral("Keep Crawling"));
    // Deleting the dialog resets `question_`, so after "Keep Crawling" the next close asks afresh.
    question_->setAttribute(Qt::WA_DeleteOnClose);
    connect(question_, &QDialog::accepted, this, [this] {
        // Set before closing again, since the crawl may still be active and `allows` would
        // otherwise ask once more.
        confirmed_ = true;
        window_.close();
    });
    question_->open();
    return false;
}

} // namespace talvix
