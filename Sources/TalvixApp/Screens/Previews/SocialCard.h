#pragma once

#include <array>
#include <optional>

#include <QImage>
#include <QPointF>
#include <QString>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixCore/Screens/Previews/PreviewInfo.h"

class QPainter;

namespace talvix {

// How a shared link to the page might look in six apps, each with its own width, crop, fonts, line
// limits and colours. The share image is passed in when the image cache holds it; until then the
// image area shows its placeholder. Paints on any QPainter; measuring and painting share one pass.
class SocialCard {
public:
    enum class App { whatsapp, telegram, x, linkedin, slack, imessage };
    static constexpr std::array<App, 6> allApps{App::whatsapp, App::telegram, App::x,
                                                App::linkedin, App::slack,    App::imessage};
    static QString name(App app);
    static std::optional<App> fromName(const QString& name);

    // `favicon` is the site icon the Slack layout shows, as the cache holds it.
    SocialCard(App app, PreviewInfo info, std::optional<QImage> image, bool printing,
               std::optional<QImage> favicon = std::nullopt);

    double width() const;
    double height() const;
    void paint(QPainter& painter, const QPointF& topLeft, Appearance appearance) const;

    // X draws its large card for any card type but "summary" when the page names an image.
    bool largeX() const;
    // The host line of the WhatsApp, X, LinkedIn and iMessage layouts.
    QString host() const;

private:
    double run(QPainter* painter, const QPointF& at, Appearance appearance) const;
    double art(QPainter* painter, const QRectF& box, double corner, Appearance appearance) const;

    App app_;
    PreviewInfo info_;
    std::optional<QImage> image_;
    bool printing_;
    std::optional<QImage> favicon_;
};

} // namespace talvix
