#pragma once

#include <memory>
#include <vector>

#include <QWidget>

#include "TalvixApp/Screens/Strategy/StrategyParts.h"
#include "TalvixCore/Screens/Strategy/PageTypesTab.h"
#include "TalvixCore/Screens/Strategy/PrioritiesTab.h"
#include "TalvixCore/Screens/Strategy/TechnicalTab.h"

namespace talvix {

class RowList;

// The Page types tab: the page types a site repeats (or, while comparing, only one site has), its
// formats and the depth of its sections.
class PageTypesTabView : public QWidget {
    Q_OBJECT
public:
    PageTypesTabView(const pagetypestab::Model& model, StrategyActions actions, QWidget* parent = nullptr);
    // The page-type lists, the other site's first while comparing.
    const std::vector<RowList*>& typeLists() const { return typeLists_; }

private:
    QWidget* templates(const pagetypestab::TemplatesCard& card);

    StrategyActions actions_;
    std::vector<RowList*> typeLists_;
};

// Where a page-type row's example link lies in a row `width` wide.
QRectF templateExampleArea(double width, double height);

// The Priorities tab: the most linked pages with their stages, the websites linked to and the
// declared languages, for one site or two.
class PrioritiesTabView : public QWidget {
    Q_OBJECT
public:
    PrioritiesTabView(const prioritiestab::Model& model, StrategyActions actions, QWidget* parent = nullptr);
    const std::vector<RowList*>& linkedLists() const { return linkedLists_; }

private:
    std::vector<RowList*> linkedLists_;
};

// The Technical tab: one table of each site's health and page shares.
class TechnicalTabView : public QWidget {
    Q_OBJECT
public:
    explicit TechnicalTabView(const technicaltab::Model& model, QWidget* parent = nullptr);
};


} // namespace talvix
