/*
 * Builds the top card of the inspector for one page: address, title and a row of tags on the left,
 * a grid of clickable key numbers on the right. Each call to show() discards the previous card and
 * builds a new one from the record and the loaded data, so no widget is updated in place. A click
 * on a number passes its label to the callback given at construction. tile() and tagTexts() read
 * back what the latest show() built, and before the first one they give null and an empty list.
 */
#include "TalvixApp/Screens/Inspector/InspectorHeader.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/IndexabilityLabel.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Screens/Inspector/InspectorParts.h"
#include "TalvixApp/Studio/Card.h"
#include "TalvixApp/Studio/Drill.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Pages/PageRow.h"

namespace talvix {

namespace {

// The indexability verdict on its grey pill.
class VerdictPill : public QWidget {
public:
    VerdictPill(const PageRecord& page, QWidget* parent) : QWidget(parent)
    {
        auto* line = Boxes::row(this, 0, {7, 2, 7, 2});
        line->addWidget(new IndexabilityLabel(PageRow::of(page), this));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 6, 6);
        // The colour is resolved at every paint, so a repaint after an appearance change picks up
        // the new shade.
        painter.fillPath(shape, Studio::track.resolve(Theme::appearanceOf(this)));
    }
};

} // namespace

// `open` must be callable, since a click on a tile invokes it without a check.
InspectorHeader::InspectorHeader(std::function<void(const std::string&)> open, QWidget* parent)
    : QWidget(parent), open_(std::move(open))
{
    // show() relies on this layout: it swaps the cards through layout(), which would be null
    // without it.
    Boxes::column(this, 0);
}

void InspectorHeader::show(const PageRecord& page, const InspectorSections::Loaded& loaded)
{
    if (content_) {
        // The old card is hidden at once but deleted later. If a tile's click leads back here, an
        // immediate delete would destroy the sender in the middle of its own signal.
        content_->hide();
        layout()->removeWidget(content_);
        content_->deleteLater();
    }
    numbers_ = InspectorSections::keyNumbers(page, loaded, groupingLocale());
    auto* card = new Card(this, 16, 16);
    content_ = card;
    layout()->addWidget(card);
    auto* holder = new QWidget(card);
    auto* line = Boxes::row(holder, 18);
    auto* lines = new QWidget(holder);
    auto* column = Boxes::column(lines, 4);
    const auto [host, path] = InspectorSections::addressLine(page.url);
    auto* address = new StyledText(19, Studio::ink, lines);
    address->setMono(true);
    address->setWeight(QFont::Medium);
    address->setRuns({TextRun{qtText(host), Studio::ink3}, TextRun{qtText(path)}});
    address->setElideMode(Qt::ElideMiddle);
    // Ignoring the width hint stops a long address from forcing the header wider; it is elided in
    // the middle instead, and the tooltip keeps the full text.
    address->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    address->setToolTip(plainToolTip(qtText(page.url)));
    column->addWidget(address);
    if (!page.title.empty()) {
        auto* title = InspectorParts::text(qtText(page.title), 13, Studio::ink2, lines);
        title->setElideMode(Qt::ElideRight);
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(title);
    }
    column->addSpacing(6);
    auto* tagRow = new QWidget(lines);
    auto* tags = Boxes::row(tagRow, 6);
    tags_.clear();
    const auto status = InspectorSections::statusTag(page);
    // The tint is dereferenced unchecked, so statusTag() has to set one for every page; the
    // trailing tags below may come without.
    tags->addWidget(new TagView(Tag{qtText(status.text), std::nullopt, toneColor(*status.tint)}, tagRow));
    tags_ << qtText(status.text);
    // The verdict is not added to tags_, so tagTexts() leaves it out.
    tags->addWidget(new VerdictPill(page, tagRow));
    for (const auto& tag : InspectorSections::trailingTags(page, loaded.issues, groupingLocale())) {
        tags->addWidget(new TagView(
            Tag{qtText(tag.text), std::nullopt, tag.tint ? std::optional(toneColor(*tag.tint)) : std::nullopt},
            tagRow));
        tags_ << qtText(tag.text);
    }
    tags->addStretch(1);
    column->addWidget(tagRow);
    line->addWidget(lines, 1);
    line->addSpacing(16);

    auto* grid = new QWidget(holder);
    grid->setToolTip(QStringLiteral("Link score: internal PageRank on a 0\u2013100 log scale; 100 is the most linked-to "
                                    "page in this crawl. Page weight: this page plus its images, CSS and JavaScript."));
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setHorizontalSpacing(20);
    cells->setVerticalSpacing(8);
    for (std::size_t index = 0; index < numbers_.size(); ++index) {
        const auto& number = numbers_[index];
        auto* tile = new QWidget(grid);
        // tile() finds the widget by this name, so the prefix must match there and labels must be
        // unique within a page.
        tile->setObjectName(qtText("key-" + number.label));
        auto* stack = Boxes::column(tile, 1, {4, 4, 4, 4});
        auto* label = InspectorParts::text(qtText(number.label), 10.5, Studio::ink3, tile, false, QFont::Medium);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        stack->addWidget(label, 0, Qt::AlignRight);
        auto* value = InspectorParts::text(
            qtText(number.value), 15, number.tone ? toneColor(*number.tone) : Studio::ink, tile, true, QFont::Medium);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        stack->addWidget(value, 0, Qt::AlignRight);
        auto* drill = Drill::attach(tile, 4);
        // The label is copied into the handler because `number` refers into numbers_, which the
        // next show() replaces.
        connect(drill, &Drill::clicked, this, [this, label = number.label] { open_(label); });
        // Tiles fill rows of four: index 5 lands in row 1, column 1.
        cells->addWidget(tile, static_cast<int>(index / 4), static_cast<int>(index % 4), Qt::AlignRight);
    }
    line->addWidget(grid, 0, Qt::AlignVCenter);
    card->content()->addWidget(holder);
}

// The search starts at the current card, so a replaced one still awaiting deletion is not found.
// An unknown label gives null, and a returned tile lasts only until the next show() discards it.
QWidget* InspectorHeader::tile(const std::string& label) const
{
    return content_ ? content_->findChild<QWidget*>(qtText("key-" + label)) : nullptr;
}

QStringList InspectorHeader::tagTexts() const
{
    return tags_;
}

} // namespace talvix
