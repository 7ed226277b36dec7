#pragma once

#include <vector>

#include <QAbstractButton>
#include <QWidget>

#include "TalvixCore/Foundation/Formatting/TextFit.h"
#include "TalvixCore/Foundation/Records/IssueGroup.h"
#include "TalvixCore/Foundation/Records/SEOIssue.h"

namespace talvix {

class CrawlModel;
class StyledText;
class TextLink;

// One affected page under an issue: its address (shortened in the middle) and, in advanced
// detail, the evidence, which takes the row the address leaves; a click opens the page in the
// inspector by its full address.
class AffectedPageRow : public QAbstractButton {
    Q_OBJECT
public:
    AffectedPageRow(const SEOIssue& issue, bool advanced, QWidget* parent = nullptr);

    const std::string& url() const { return url_; }
    QString path() const { return path_; }
    QString evidence() const { return evidence_; }
    // The address and the evidence as the row shows them at its width: the evidence shortened in
    // its words, never in a number, and a duplicated title or description cut at its end.
    QString shownPath() const;
    QString shownEvidence() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The widths the address and the evidence are shown in.
    TextFit::Split rooms() const;

    std::string url_;
    QString path_;
    QString evidence_;
    bool pageText_;
    bool advanced_;
};

// What unfolds under the selected issue: the stored explanation, the first affected pages the
// model has loaded, and a link to every page with the issue in the pages browser.
class IssueDetail : public QWidget {
    Q_OBJECT
public:
    IssueDetail(CrawlModel& model, IssueGroup group, bool advanced, QWidget* parent = nullptr);

    // The affected pages the model holds for the group (none while they load).
    void setPages(const std::vector<SEOIssue>& pages);

    const IssueGroup& group() const { return group_; }
    QString explanation() const;
    const std::vector<AffectedPageRow*>& rows() const { return rows_; }
    TextLink& openAll() const { return *openAll_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CrawlModel& model_;
    IssueGroup group_;
    bool advanced_;
    std::vector<SEOIssue> shown_;
    StyledText* explanation_ = nullptr;   // child widget
    QWidget* pages_ = nullptr;            // child widget
    std::vector<AffectedPageRow*> rows_;  // children of pages_
    TextLink* openAll_ = nullptr;         // child widget
};

} // namespace talvix
