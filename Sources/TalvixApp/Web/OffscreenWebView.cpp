#include "TalvixApp/Web/OffscreenWebView.h"

#include "TalvixApp/Web/LoadedAddress.h"
#include "TalvixApp/Web/UntrustedWebPage.h"

#include <QWebEngineProfile>
#include <QWebEngineView>

namespace talvix {

OffscreenWebView::OffscreenWebView(QSize size, const std::optional<QString>& userAgent)
    : profile_(makeThrowawayProfile(userAgent)), view_(std::make_unique<QWebEngineView>())
{
    page_ = new UntrustedWebPage(profile_.get(), view_.get());
    view_->setPage(page_);
    view_->setAttribute(Qt::WA_DontShowOnScreen);
    view_->resize(size);
    // The page's first load gives the view its drawing surface, and on some desktops the window
    // is made again for it: a window that counts as shown by then is mapped on the screen, for all
    // the attribute says. So the view is shown only once the load has begun, and never mapped.
    QObject::connect(page_, &QWebEnginePage::loadStarted, view_.get(), [view = view_.get()] {
        if (!view->isVisible()) view->show();
    });
}

// The view (and with it the page) must go before the profile it uses.
OffscreenWebView::~OffscreenWebView()
{
    view_.reset();
}

void OffscreenWebView::load(const std::string& url)
{
    page_->load(QUrl(QString::fromStdString(loadedAddress(url))));
}

void OffscreenWebView::stop()
{
    page_->triggerAction(QWebEnginePage::Stop);
    view_->hide();
}

} // namespace talvix
