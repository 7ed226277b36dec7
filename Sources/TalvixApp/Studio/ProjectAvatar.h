#pragma once

#include "TalvixApp/Studio/ProjectMonogram.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <string>

class QPainter;

namespace talvix {

// A project's square picture: the client logo when it decodes, else the site's favicon from the
// shared image cache, else the project's initial on its colour. Redraws when the cache receives
// the favicon.
class ProjectAvatar : public QWidget {
    Q_OBJECT
public:
    ProjectAvatar(std::string key, std::optional<std::string> logo, std::optional<std::string> favicon, double size,
                  QWidget* parent = nullptr);

    void setLogo(std::optional<std::string> logo);
    void setFavicon(std::optional<std::string> favicon);

    // The picture shown, when there is one: the logo, else the cached favicon.
    std::optional<QImage> picture() const;

    // The avatar in the `size` × `size` square at `topLeft`: the picture on white, or the monogram.
    static void paint(QPainter& painter, const QPointF& topLeft, double size, const ProjectMonogram& monogram,
                      const std::optional<QImage>& picture);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string key_;
    ProjectMonogram monogram_;
    std::optional<QImage> logo_;
    std::optional<std::string> favicon_;
    double size_;
};

} // namespace talvix
