#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "TalvixApp/Report/PdfNavigation.h"
#include "TalvixApp/Report/PrintKit.h"
#include "TalvixApp/Report/ReportPages/ReportPagePainter.h"

class QPainter;
class QPdfWriter;

namespace talvix {

// The plan's text metrics with the printed faces, and list heads measured by their painters.
class PrintMeasure final : public PrintKit::RowMeasure {
public:
    // The plan and shots whose heads are measured; set before the plan's first step runs.
    void attach(const ReportPlan& plan, const ReportShots& shots);
    double headHeight(const ReportPage& page) const override;

private:
    const ReportPlan* plan_ = nullptr;
    const ReportShots* shots_ = nullptr;
};

// Draws the planned pages into an A4 PDF written to a temporary file beside the destination,
// then adds the document's destinations, links and outline and renames the complete file onto
// the destination. Until `close` returns, an older file at the destination stays as it was; a
// canvas dropped before that removes its temporary file. Errors are TalvixError::crawl. One
// thread at a time; pages are drawn in order.
class ReportCanvas {
public:
    ReportCanvas(const ReportPlan& plan, std::vector<ReportPage> pages, const ReportShots& shots,
                 std::filesystem::path destination);
    ~ReportCanvas();
    ReportCanvas(const ReportCanvas&) = delete;
    ReportCanvas& operator=(const ReportCanvas&) = delete;

    std::size_t pageCount() const { return pages_.size(); }
    void draw(std::size_t index);
    void close();

    // Page-view to PDF annotation rectangles: the sheet is 794 × 1123, the page 595 × 842.
    static PdfRect annotationRect(const ReportRect& rect);
    // The footer's page line: "Prepared by …  ·  " in white-label reports, the host, the number,
    // cut where a name ends to the line's width.
    static constexpr double pageLineWidth = 456;
    static QString pageLine(const ReportContent& content, std::size_t index, std::size_t count);

private:
    void drawRow(const PlacedRow& placed);
    void drawFooter(std::size_t index, bool dark);

    const ReportPlan& plan_;
    std::vector<ReportPage> pages_;
    const ReportShots& shots_;
    std::filesystem::path destination_;
    std::filesystem::path temporary_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::vector<PdfPageNavigation> navigation_;
    QImage mascot_;
    std::size_t drawn_ = 0;
    bool closed_ = false;
};

} // namespace talvix
