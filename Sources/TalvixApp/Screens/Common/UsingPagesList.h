#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "TalvixCore/Store/CrawlStore/CrawlStore.h"

class QVBoxLayout;

namespace talvix {

// The pages that use a file, under a heading that says how ("Pages using this image", "Pages
// referencing this file"): the first of them by path, cut in the middle where the panel is
// narrow, and how many more there are. It shows the pages that the panel's figure beside it
// counts; hidden until they are read, and when none use it.
class UsingPagesList : public QWidget {
    Q_OBJECT
public:
    explicit UsingPagesList(QWidget* parent = nullptr);

    void show(const QString& heading, const std::optional<CrawlStore::ReferringPages>& pages);
    // The lines as listed, the count of the rest last; empty while hidden.
    std::vector<QString> lines() const { return lines_; }

private:
    QVBoxLayout* column_ = nullptr; // owned by the widget
    std::vector<QString> lines_;
};

} // namespace talvix
