#pragma once

#include "TalvixApp/Report/ReportPages/ReportPages.h"
#include "TalvixCore/Foundation/Support/DateStyle.h"

namespace talvix {

// Structured data in use and the start page's first JSON-LD block, coloured.
class StructuredDataPage final : public PlanPage {
public:
    using PlanPage::PlanPage;
    void paint(QPainter& painter) const override;
};

// A content-strategy page: the audited site's strategy, and a competitor's where the page uses one.
class StrategyPage : public ReportPagePainter {
public:
    StrategyPage(const ReportContent& content, const ContentStrategy& s, DateStyle dates)
        : content_(content), s_(s), dates_(std::move(dates))
    {
    }

protected:
    const ReportContent& content_;
    const ContentStrategy& s_;
    DateStyle dates_;
};

class TopicsPage final : public StrategyPage {
public:
    using StrategyPage::StrategyPage;
    void paint(QPainter& painter) const override;
};

class SectionsPage final : public StrategyPage {
public:
    using StrategyPage::StrategyPage;
    void paint(QPainter& painter) const override;
};

class PublishingPage final : public StrategyPage {
public:
    using StrategyPage::StrategyPage;
    void paint(QPainter& painter) const override;
};

class FunnelPage final : public StrategyPage {
public:
    FunnelPage(const ReportContent& content, const ContentStrategy& s, const ContentStrategy* other, DateStyle dates)
        : StrategyPage(content, s, std::move(dates)), other_(other)
    {
    }
    void paint(QPainter& painter) const override;

private:
    const ContentStrategy* other_;
};

class GapsPage final : public StrategyPage {
public:
    GapsPage(const ReportContent& content, const ContentStrategy& s, const ContentStrategy& other, const ContentGaps& gaps,
             DateStyle dates)
        : StrategyPage(content, s, std::move(dates)), other_(other), gaps_(gaps)
    {
    }
    void paint(QPainter& painter) const override;

private:
    const ContentStrategy& other_;
    const ContentGaps& gaps_;
};

} // namespace talvix

namespace talvix {

// The painter of the structured-data or a content-strategy page; none for another view or when
// the content lacks what the page shows.
std::unique_ptr<ReportPagePainter> makeDataPagePainter(ReportView view, const ReportPlan& plan);

} // namespace talvix

namespace talvix {

// The head of the outbound-link list: the totals in the band, how the links are marked, whether
// they were checked, and the list's heading.
class OutboundHead final : public ReportPagePainter {
public:
    OutboundHead(const ReportContent& content, const OutboundReport& report) : content_(content), report_(report) {}
    double height(double width) const override;
    void paint(QPainter& painter) const override;

private:
    // Measures, and draws when given a painter, so the plan's height is the drawn one.
    double layout(QPainter* painter, double width) const;
    const ReportContent& content_;
    const OutboundReport& report_;
};

} // namespace talvix
