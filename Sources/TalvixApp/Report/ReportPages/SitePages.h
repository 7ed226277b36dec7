#pragma once

#include "TalvixApp/Report/ReportPages/ReportPages.h"

namespace talvix {

// The start page's screenshots and how its search results can look.
class FirstImpressionsPage final : public PlanPage {
public:
    FirstImpressionsPage(const ReportPlan& plan, const ReportShots& shots) : PlanPage(plan), shots_(shots) {}
    void paint(QPainter& painter) const override;

private:
    const ReportShots& shots_;
};

// The start page's link-preview cards in four apps.
class SharingPage final : public PlanPage {
public:
    SharingPage(const ReportPlan& plan, const ReportShots& shots) : PlanPage(plan), shots_(shots) {}
    void paint(QPainter& painter) const override;

private:
    const ReportShots& shots_;
};

// The radial site map with its key and section legend.
class MapPage final : public PlanPage {
public:
    using PlanPage::PlanPage;
    void paint(QPainter& painter) const override;
};

// The authority flow between sections, scaled to span the column.
class AuthorityPage final : public PlanPage {
public:
    using PlanPage::PlanPage;
    void paint(QPainter& painter) const override;
};

class ResponsesPage final : public PlanPage {
public:
    using PlanPage::PlanPage;
    void paint(QPainter& painter) const override;
};

class WeightPage final : public PlanPage {
public:
    using PlanPage::PlanPage;
    void paint(QPainter& painter) const override;
};

class AnswersPage final : public PlanPage {
public:
    using PlanPage::PlanPage;
    void paint(QPainter& painter) const override;
};

} // namespace talvix
