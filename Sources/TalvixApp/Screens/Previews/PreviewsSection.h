#pragma once

#include <QWidget>

#include "TalvixApp/Screens/Previews/SocialCard.h"
#include "TalvixCore/Foundation/Records/PageRecord.h"
#include "TalvixCore/Screens/Previews/PreviewInfo.h"

class QBoxLayout;

namespace talvix {

class CardCanvas;
class PreviewImages;
class Segmented;

// How the inspected page would look when found and when shared: the search result (desktop or
// phone) above the card of one app, chosen with a picker, and a note on how close these are. The
// share image and favicon are asked of the image cache when the section comes on screen, and
// again while it shows when the cache has let them go; an arriving picture repaints the section,
// and one that failed shows the card's "didn't load" placeholder.
class PreviewsSection : public QWidget {
    Q_OBJECT
public:
    PreviewsSection(PageRecord page, PreviewImages& images, QWidget* parent = nullptr);

    const PreviewInfo& info() const { return info_; }
    SocialCard::App app() const { return app_; }
    bool mobile() const { return mobile_; }
    void setApp(SocialCard::App app);
    void setMobile(bool mobile);
    // The card's backdrop colour for the chosen app.
    QColor backdrop() const;
    // Whether the apps header is stacked (label above a full-width picker).
    bool stackedHeader() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void askAgainForDropped();

    PageRecord page_;
    PreviewImages& images_;
    PreviewInfo info_;
    SocialCard::App app_ = SocialCard::App::whatsapp;
    bool mobile_ = false;
    Segmented* device_ = nullptr;
    Segmented* apps_ = nullptr;
    QBoxLayout* appsHeader_ = nullptr;
    CardCanvas* result_ = nullptr;
    CardCanvas* card_ = nullptr;
};

} // namespace talvix
