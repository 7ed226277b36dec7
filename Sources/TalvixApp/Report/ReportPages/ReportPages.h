#pragma once

#include "TalvixApp/Report/ReportPages/ReportPagePainter.h"

namespace talvix {

// A page drawn from the plan alone.
class PlanPage : public ReportPagePainter {
public:
    explicit PlanPage(const ReportPlan& plan) : plan_(plan) {}

protected:
    const ReportPlan& plan_;
};

class CoverPage final : public PlanPage {
public:
    using PlanPage::PlanPage;
    void paint(QPainter& painter) const override;
};

class SummaryPage final : public PlanPage {
public:
    using PlanPage::PlanPage;
    void paint(QPainter& painter) const override;
};

class FixFirstPage final : public PlanPage {
public:
    using PlanPage::PlanPage;
    void paint(QPainter& painter) const override;
};

class CoveragePage final : public PlanPage {
public:
    using PlanPage::PlanPage;
    void paint(QPainter& painter) const override;
};

class MethodPage final : public PlanPage {
public:
    using PlanPage::PlanPage;
    void paint(QPainter& painter) const override;
};

// The head of one problem's list: count, why, how to fix, example, practice and list intro.
class ProblemHead final : public PlanPage {
public:
    ProblemHead(const ReportPlan& plan, const IssueGroup& group, const ReportList& list);
    double height(double width) const override;
    void paint(QPainter& painter) const override;

private:
    double layout(QPainter* painter) const;
    IssueGroup group_;
    const ReportList& list_;
};

// A band with a line below it: the heads of the notices and of the pages to look at.
class BandHead final : public ReportPagePainter {
public:
    BandHead(QString title, QString lead, InkColor color, QString note);
    double height(double width) const override;
    void paint(QPainter& painter) const override;

private:
    QString title_;
    QString lead_;
    InkColor color_;
    QString note_;
};

// SEAM: a page whose drawing waits on models built elsewhere (previews, authority flow, the
// strategy's funnel) or on figures not drawn yet; it prints its band so the page, its number,
// its destination and its bookmark already stand where the finished page goes.
class PendingPage final : public ReportPagePainter {
public:
    PendingPage(QString title, InkColor color) : title_(std::move(title)), color_(color) {}
    double height(double width) const override;
    void paint(QPainter& painter) const override;

private:
    QString title_;
    InkColor color_;
};

} // namespace talvix
