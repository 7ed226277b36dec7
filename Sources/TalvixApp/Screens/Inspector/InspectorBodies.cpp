/*
 * Fills the inspector's sections: each public function takes a section's column layout and page
 * data, gets worded rows from the InspectorFacts, InspectorTechnical or InspectorEvidence helpers,
 * and appends widgets for them. The layout must already sit on a widget, since body.parentWidget()
 * becomes the parent and so the owner of what is built. Nothing is cleared or remembered here, so
 * a second call on the same layout appends a second set. Clicks leave through the callbacks of
 * InspectorActions, copied into the connections. Painted parts resolve their colours at each
 * paint, so they follow the appearance.
 */
#include "TalvixApp/Screens/Inspector/InspectorBodies.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/Dot.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Screens/Inspector/InspectorParts.h"
#include "TalvixApp/Screens/Inspector/PlainButtons.h"
#include "TalvixApp/Studio/CodeBlock.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Meter.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/GroupedCounts.h"
#include "TalvixCore/Foundation/Formatting/Percent.h"
#include "TalvixCore/Insights/SiteReports/CrawlReport.h"
#include "TalvixCore/Screens/Inspector/InspectorFacts.h"
#include "TalvixCore/Screens/Inspector/InspectorTechnical.h"

namespace talvix::InspectorBodies {

namespace {

// A link found on the page: its address and outcome, and its anchor text on the same line where
// all three fit whole, on a line of its own under them otherwise, so that the address keeps its
// ends ("/license.html", never "/l…ml").
class LinkEvidence : public QWidget {
public:
    explicit LinkEvidence(QWidget* parent) : QWidget(parent)
    {
        auto* lines = Boxes::column(this, 2);
        top_ = new QHBoxLayout;
        top_->setContentsMargins(0, 0, 0, 0);
        top_->setSpacing(8);
        lines->addLayout(top_);
        below_ = new QHBoxLayout;
        below_->setContentsMargins(0, 0, 0, 0);
        lines->addLayout(below_);
    }
    // Call this once, after construction: it puts all three texts in the upper row, and
    // resizeEvent moves nothing until anchor_ is set. The address gets the stretch, so spare width
    // goes to it. The texts are expected to be children of this widget already.
    void set(StyledText* target, StyledText* outcome, StyledText* anchor)
    {
        target_ = target;
        anchor_ = anchor;
        top_->addWidget(target, 1);
        top_->addWidget(outcome);
        top_->addWidget(anchor);
        outcome_ = outcome;
    }

protected:
    // Compares the width the three texts want with the width there is, and moves the anchor
    // between the rows to suit. With hints of 200, 40 and 120 and two gaps of 8, 376 is needed: a
    // widget 400 wide keeps one line, one 360 wide puts the anchor below.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (!anchor_) return;
        const int needed = target_->sizeHint().width() + outcome_->sizeHint().width() + anchor_->sizeHint().width() +
                           2 * top_->spacing();
        // An empty anchor counts as fitting, so it never opens a second row.
        const bool oneLine = anchor_->text().isEmpty() || needed <= width();
        // indexOf gives -1 when the anchor isn't in the upper row. Leaving when the place is
        // already right matters, as each move triggers a new layout pass that can resize this
        // widget again.
        if (oneLine == (top_->indexOf(anchor_) >= 0)) return;
        if (oneLine) {
            below_->removeWidget(anchor_);
            top_->addWidget(anchor_);
        } else {
            top_->removeWidget(anchor_);
            below_->addWidget(anchor_, 1);
        }
    }

private:
    QHBoxLayout* top_ = nullptr;   // in the widget's layout
    QHBoxLayout* below_ = nullptr; // in the widget's layout
    StyledText* target_ = nullptr; // child widgets
    StyledText* outcome_ = nullptr;
    StyledText* anchor_ = nullptr;
};

// Two lists side by side where each keeps room for an address, one under the other in a narrow
// section, so that the addresses show their ends.
class SideBySide : public QWidget {
public:
    SideBySide(double leastColumn, int gap, QWidget* parent) : QWidget(parent), leastColumn_(leastColumn)
    {
        box_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
        box_->setContentsMargins(0, 0, 0, 0);
        box_->setSpacing(gap);
    }
    QBoxLayout& box() const { return *box_; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // With a least column of 230 and a gap of 20 the lists sit side by side from 480 up; at
        // 479 they stack.
        const bool beside = width() >= 2 * leastColumn_ + box_->spacing();
        const auto direction = beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (box_->direction() != direction) box_->setDirection(direction);
    }

private:
    double leastColumn_;
    QBoxLayout* box_ = nullptr; // the widget's layout
};


StyledText* wrapped(const QString& value, double size, DynamicColor color, QWidget* parent, bool mono = false)
{
    auto* shown = InspectorParts::text(value, size, color, parent, mono);
    shown->setWrapping(true);
    return shown;
}

// A rounded box drawn behind its children.
class Box : public QWidget {
public:
    Box(DynamicColor fill, double radius, std::optional<DynamicColor> border = std::nullopt, double borderWidth = 1)
        : fill_(fill), radius_(radius), border_(border), borderWidth_(borderWidth)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance look = Theme::appearanceOf(this);
        // A pen is centred on its path, so the shape moves in by half the border: 1.5 wide means
        // 0.75 on each side, and the outline isn't clipped by the widget's edge.
        const double inset = border_ ? borderWidth_ / 2 : 0;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius_, radius_);
        painter.fillPath(shape, fill_.resolve(look));
        if (border_) {
            painter.setPen(QPen(border_->resolve(look), borderWidth_));
            painter.drawPath(shape);
        }
    }

private:
    DynamicColor fill_;
    double radius_;
    std::optional<DynamicColor> border_;
    double borderWidth_;
};

// A painted figure of fixed height that fills its width.
class Painted : public QWidget {
public:
    // paint runs at every repaint, long after the function that built the figure has returned, so
    // its lambda must capture by value. It receives the whole widget area and the current
    // appearance.
    Painted(int height, std::function<void(QPainter&, const QRectF&, Appearance)> paint) : paint_(std::move(paint))
    {
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paint_(painter, QRectF(rect()), Theme::appearanceOf(this));
    }

private:
    std::function<void(QPainter&, const QRectF&, Appearance)> paint_;
};

// Scales both opacities rather than replacing them, so a colour that is already translucent stays
// in proportion: 0.5 with alpha 0.12 becomes 0.06.
DynamicColor withAlpha(DynamicColor color, double alpha)
{
    return DynamicColor{color.dark, color.darkAlpha * alpha, color.light, color.lightAlpha * alpha};
}

// Adding to an installed layout also gives the widget the layout's host as parent, which is how
// boxes created without one get an owner.
void add(QVBoxLayout& body, QWidget* widget)
{
    body.addWidget(widget);
}

void factRows(QVBoxLayout& body, const std::vector<FactRow>& rows)
{
    for (const auto& row : rows)
        add(body, InspectorParts::factRow(row, body.parentWidget()));
}

// Picks the widget for one piece of evidence by its kind: wrapped text for quote, explain and
// note, selectable monospaced text for evidence and problem, a clickable address for page, and a
// LinkEvidence for link. The result is never null, so issueCard can add it without a check.
QWidget* evidenceLine(const InspectorEvidence::Line& line, const InspectorActions& actions, QWidget* parent)
{
    using Kind = InspectorEvidence::Line::Kind;
    switch (line.kind) {
    case Kind::quote:
        return wrapped(qtText(line.text), 12, Studio::ink, parent);
    case Kind::explain:
        return wrapped(qtText(line.text), 11.5, Studio::ink2, parent);
    case Kind::note:
        return wrapped(qtText(line.text), 11, Studio::ink3, parent);
    case Kind::evidence:
    case Kind::problem: {
        // The evidence as found can be selected and copied.
        auto* shown =
            wrapped(qtText(line.text), 11.5, line.kind == Kind::problem ? Studio::warning : Studio::ink2, parent, true);
        shown->setSelectable(true);
        return shown;
    }
    case Kind::page: {
        auto* link = new PlainLink(qtText(line.text), qtText(line.url), 11.5, Studio::ruby, true, parent);
        // The callback and the address are copied, as line may be gone by the time of a click.
        // Using link as context ends the connection with the widget.
        QObject::connect(link, &QAbstractButton::clicked, link, [open = actions.openPage, url = line.url] { open(url); });
        return link;
    }
    case Kind::address:
        return InspectorParts::address(qtText(line.text), 11.5, Studio::ink2, parent);
    case Kind::link: {
        auto* holder = new LinkEvidence(parent);
        auto* target = InspectorParts::address(qtText(line.text), 11.5, Studio::ink, holder);
        target->setToolTip(plainToolTip(qtText(line.url)));
        holder->set(target, InspectorParts::text(qtText(line.outcome), 11, toneColor(line.outcomeTone), holder, true),
                    InspectorParts::text(qtText(line.anchor), 11.5, Studio::ink3, holder));
        return holder;
    }
    }
    return new QWidget(parent);
}

// Builds a card of a severity dot beside a column with the title and explanation, then the
// evidence if a page is given, then the advice if there is any. Each part is its own widget, so
// the 8 points between parts and the tighter spacing inside them stay independent.
QWidget* issueCard(const SEOIssue& issue, const IssueInputs& inputs, const InspectorActions& actions, QWidget* parent)
{
    auto* card = new Box(Studio::track, 12);
    card->setParent(parent);
    card->setObjectName(QStringLiteral("issueCard"));
    auto* line = Boxes::row(card, 10, {12, 12, 12, 12});
    const DynamicColor dot = issue.severity == Severity::critical ? Studio::critical
                             : issue.severity == Severity::warning ? Studio::warning
                                                                   : Studio::info;
    auto* dotHolder = new QWidget(card);
    // The 5 above the dot lowers it towards the middle of the title's first line, and the top
    // alignment keeps it there when the card grows.
    Boxes::column(dotHolder, 0, {0, 5, 0, 0})->addWidget(new Dot(8, dot, dotHolder));
    line->addWidget(dotHolder, 0, Qt::AlignTop);
    auto* blocks = new QWidget(card);
    auto* column = Boxes::column(blocks, 8);
    auto* titleBlock = new QWidget(blocks);
    auto* titles = Boxes::column(titleBlock, 3);
    titles->addWidget(InspectorParts::text(qtText(issue.type), 12.5, Studio::ink, titleBlock, false, QFont::DemiBold));
    titles->addWidget(wrapped(qtText(issue.explanation), 12, Studio::ink2, titleBlock));
    column->addWidget(titleBlock);
    if (inputs.page) {
        auto* found = new QWidget(blocks);
        found->setObjectName(QStringLiteral("evidence"));
        auto* lines = Boxes::column(found, 4);
        lines->addWidget(InspectorParts::caption(QStringLiteral("FOUND ON THIS PAGE"), found));
        for (const auto& evidence :
             InspectorEvidence::lines(issue, *inputs.page, inputs.sharing, inputs.details, groupingLocale()))
            lines->addWidget(evidenceLine(evidence, actions, found));
        column->addWidget(found);
    }
    if (!issue.fix.empty()) {
        auto* fix = new QWidget(blocks);
        auto* lines = Boxes::column(fix, 3);
        lines->addWidget(InspectorParts::caption(QStringLiteral("WHAT TO DO"), fix));
        lines->addWidget(wrapped(qtText(issue.fix), 12, Studio::ink, fix));
        column->addWidget(fix);
    }
    line->addWidget(blocks, 1);
    return card;
}

// The chevron and the notices line; the whole label is the button.
class NoticesToggle : public QAbstractButton {
public:
    // open only picks the chevron's direction and is never changed by a click: the click runs
    // toggleNotices, and a new state is shown by building the toggle again with the other value.
    NoticesToggle(QString label, bool open, QWidget* parent) : QAbstractButton(parent), open_(open)
    {
        setText(std::move(label));
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("noticesToggle"));
    }
    // Leaves 16 for the chevron, the same offset paintEvent gives the text. The cast drops a
    // fraction and the 2 makes up for it: a label of 100.7 gives 116 + 2 = 118.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(Studio::font(12, QFont::Medium, this));
        return {static_cast<int>(16 + metrics.horizontalAdvance(text())) + 2, 22};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = Studio::ink2.resolve(Theme::appearanceOf(this));
        painter.save();
        // The origin moves to the chevron's middle before the rotation, so it turns in place:
        // pointing right when closed, down when open.
        painter.translate(5, height() / 2.0);
        if (open_) painter.rotate(90);
        QPainterPath chevron;
        chevron.moveTo(-2, -4);
        chevron.lineTo(2.5, 0);
        chevron.lineTo(-2, 4);
        painter.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(chevron);
        painter.restore();
        painter.setFont(Studio::font(12, QFont::Medium, this));
        painter.setPen(colour);
        painter.drawText(rect().adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    bool open_;
};

} // namespace

// Splits the issues by severity, keeping their order: those above info become cards at once, info
// ones are notices behind a toggle line. The toggle shows their number even when closed, and their
// cards follow it only when showNotices is set.
void issues(QVBoxLayout& body, const IssueInputs& inputs, const InspectorActions& actions)
{
    QWidget* parent = body.parentWidget();
    std::vector<const SEOIssue*> counted;
    std::vector<const SEOIssue*> notices;
    // The lists hold pointers into inputs.issues, so that list must not change while the cards are
    // built; nothing keeps them after the return.
    for (const auto& issue : inputs.issues)
        (issue.severity == Severity::info ? notices : counted).push_back(&issue);
    // The sentence depends on both lists: no issues and no notices says none were found, while no
    // issues and three notices says there are only notices.
    if (counted.empty())
        add(body, InspectorParts::text(notices.empty() ? QStringLiteral("No issues found on this page.")
                                                       : QStringLiteral("No issues on this page, only notices."),
                                       12.5, Studio::ink3, parent));
    for (const auto* issue : counted)
        add(body, issueCard(*issue, inputs, actions, parent));
    if (notices.empty()) return;
    // count also picks the plural: 1 gives "1 notice", 2 gives "2 notices". It can't be 0 here
    // because of the return above.
    const auto count = static_cast<std::int64_t>(notices.size());
    auto* holder = new QWidget(parent);
    auto* line = Boxes::row(holder, 0, {0, 4, 0, 0});
    auto* toggle = new NoticesToggle(qtText(grouped(count, groupingLocale()) + " notice" + (count == 1 ? "" : "s") +
                                            " \u00B7 not counted as issues"),
                                     inputs.showNotices, holder);
    QObject::connect(toggle, &QAbstractButton::clicked, toggle, [flip = actions.toggleNotices] { flip(); });
    line->addWidget(toggle);
    line->addStretch(1);
    add(body, holder);
    if (inputs.showNotices)
        for (const auto* issue : notices)
            add(body, issueCard(*issue, inputs, actions, parent));
}

// Rows without a bar become plain fact rows. With a bar, the value is a stack of the wrapped text,
// an optional gauge and a caption, placed beside the label by InspectorParts::row.
void metadata(QVBoxLayout& body, const PageRecord& page)
{
    QWidget* parent = body.parentWidget();
    for (const auto& meta : InspectorFacts::metadata(page, groupingLocale())) {
        if (!meta.bar) {
            add(body, InspectorParts::factRow(meta.row, parent));
            continue;
        }
        auto* value = new QWidget;
        auto* stack = Boxes::column(value, 6);
        stack->addWidget(wrapped(qtText(meta.row.value()), 12.5, Studio::ink, value));
        // A copy, as the gauge's lambda keeps it beyond this loop pass.
        const auto bar = *meta.bar;
        auto* gauge = new QWidget(value);
        auto* parts = Boxes::column(gauge, 7, {0, 4, 0, 0});
        if (bar.gauge) {
            auto* drawn = new Painted(9, [bar](QPainter& painter, const QRectF& area, Appearance look) {
                const double width = std::min(320.0, area.width());
                const QColor tone = toneColor(bar.tone).resolve(look);
                QPainterPath track;
                track.addRoundedRect(QRectF(0, 3, width, 3), 1.5, 1.5);
                painter.fillPath(track, Studio::track.resolve(look));
                // At least 3, the width of the two rounded ends of radius 1.5: a fill of 0 still
                // shows a dot, and 0.5 of 320 draws 160. Nothing here caps the other end, so fill
                // is expected to be at most 1.
                const double fill = std::max(3.0, bar.fill * width);
                QLinearGradient gradient(0, 0, fill, 0);
                QColor faint = tone;
                faint.setAlphaF(0.55);
                gradient.setColorAt(0, faint);
                gradient.setColorAt(1, tone);
                QPainterPath filled;
                filled.addRoundedRect(QRectF(0, 3, fill, 3), 1.5, 1.5);
                painter.fillPath(filled, gradient);
                QColor mark = Studio::ink3.resolve(look);
                mark.setAlphaF(mark.alphaF() * 0.7);
                QPainterPath limit;
                // The mark is centred at 1/1.2 of the track, five sixths of it: at 320 wide that
                // is 266.7, so the 1.5 wide bar starts at about 265.9.
                limit.addRoundedRect(QRectF(width / 1.2 - 0.75, 0, 1.5, 9), 0.75, 0.75);
                painter.fillPath(limit, mark);
            });
            drawn->setObjectName(QStringLiteral("widthGauge"));
            drawn->setMaximumWidth(320);
            parts->addWidget(drawn);
        }
        // One sentence of runs that wraps in a narrow column rather than cutting each piece.
        std::vector<TextRun> runs;
        // The separator comes with the figure, so a missing figure doesn't leave the caption
        // starting with a dot.
        if (!bar.figure.empty()) {
            runs.push_back({qtText(bar.figure), toneColor(bar.tone), QFont::Medium, true});
            runs.push_back({QStringLiteral(" \u00B7 ")});
        }
        runs.push_back({qtText(bar.characters)});
        if (bar.shortened) runs.push_back({QStringLiteral(" \u00B7 may be shortened in results"), Studio::critical});
        auto* captionLine = InspectorParts::text({}, 11, Studio::ink3, gauge);
        captionLine->setObjectName(QStringLiteral("widthCaption"));
        captionLine->setRuns(std::move(runs));
        captionLine->setWrapping(true);
        parts->addWidget(captionLine);
        stack->addWidget(gauge);
        add(body, InspectorParts::row(qtText(meta.row.label), value, parent));
    }
}

// Shows the outline from top to bottom: a warning if there are no headings, a summary line, one
// row per listed heading, a note on further ones, and the words line. Every part but the last is
// conditional, so a page with no headings still ends with its words line.
void headings(QVBoxLayout& body, const PageRecord& page)
{
    QWidget* parent = body.parentWidget();
    const auto outline = InspectorFacts::outline(page, groupingLocale());
    if (outline.none)
        add(body, InspectorParts::text(QStringLiteral("No headings found in the delivered HTML."), 12.5,
                                       Studio::warning, parent));
    if (!outline.summary.empty()) {
        auto* line = new QWidget(parent);
        auto* pieces = Boxes::row(line, 6, {0, 0, 0, 4});
        auto* icon = new IconView(Icon::Name::alert, 12, line);
        icon->setColor(outline.summaryWarning ? Studio::warning : Studio::ink3);
        pieces->addWidget(icon);
        pieces->addWidget(InspectorParts::text(qtText(outline.summary), 12, Studio::ink, line, false, QFont::DemiBold));
        pieces->addStretch(1);
        add(body, line);
    }
    for (const auto& heading : outline.rows) {
        auto* outer = new QWidget(parent);
        // The outline's own column starts 8 points left of the badges, so an H1's box reaches 8
        // points beyond the section's content edge only in relation to the other levels.
        const int indent = static_cast<int>(heading.indent()) + 8;
        auto* place = Boxes::row(outer, 0, {indent, heading.empty ? 3 : 0, 0, heading.empty ? 3 : 0});
        // Empty is tested before skipsFrom, so a heading that is both gets the warning look, and
        // only empty ones have a border. Ordinary headings use a fully transparent fill but the
        // same box, so their contents line up with the others.
        auto* box = new Box(heading.empty ? Studio::warningSoft : heading.skipsFrom ? Studio::infoSoft : DynamicColor{0, 0, 0, 0},
                            7, heading.empty ? std::optional(Studio::warning) : std::nullopt, 1.5);
        const int vertical = heading.empty ? 8 : heading.skipsFrom ? 5 : 2;
        auto* pieces = Boxes::row(box, 8, {8, vertical, 8, vertical});
        const bool first = heading.level == 1;
        auto* badge = new Box(first ? Studio::rubySoft : Studio::track, 4);
        Boxes::row(badge, 0, {5, 1, 5, 1})
            ->addWidget(InspectorParts::text(QStringLiteral("H%1").arg(heading.level), 10,
                                             first ? Studio::rubyInk : Studio::ink2, badge, true, QFont::DemiBold));
        pieces->addWidget(badge);
        if (heading.empty) {
            auto* icon = new IconView(Icon::Name::alert, 13, box);
            icon->setColor(Studio::warning);
            pieces->addWidget(icon);
            pieces->addWidget(
                InspectorParts::text(QStringLiteral("Empty heading"), 12.5, Studio::ink, box, false, QFont::Bold));
            pieces->addWidget(InspectorParts::text(QStringLiteral("this H%1 has no text").arg(heading.level), 12.5,
                                                   Studio::ink2, box));
        } else {
            auto* shown = InspectorParts::text(qtText(heading.text), 12.5, Studio::ink, box);
            shown->setElideMode(Qt::ElideRight);
            // Ignoring the text's size hint lets a long heading shrink and be elided instead of
            // widening the whole section.
            shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            pieces->addWidget(shown, 1);
        }
        // An empty heading's labels have no stretch of their own, so this pushes the note after
        // them to the right edge; otherwise the heading text already takes the room.
        pieces->addStretch(heading.empty ? 1 : 0);
        pieces->addSpacing(8);
        if (heading.skipsFrom)
            pieces->addWidget(
                InspectorParts::text(QStringLiteral("skips from H%1").arg(*heading.skipsFrom), 11, Studio::ink2, box));
        if (!heading.tooltip.empty()) box->setToolTip(plainToolTip(qtText(heading.tooltip)));
        place->addWidget(box, 1);
        add(body, outer);
    }
    if (!outline.more.empty()) add(body, InspectorParts::text(qtText(outline.more), 11, Studio::ink3, parent));
    auto* words = new QWidget(parent);
    Boxes::column(words, 0, {0, 6, 0, 0})->addWidget(wrapped(qtText(outline.words), 12, Studio::ink3, words));
    add(body, words);
}

// Lists the signals as fact rows, then sums them up in a tinted box. The verdict comes from
// page.potentiallyIndexable(), not from the rows, so the two have to agree on what counts as a
// signal.
void indexability(QVBoxLayout& body, const PageRecord& page)
{
    QWidget* parent = body.parentWidget();
    factRows(body, InspectorFacts::indexability(page));
    const bool indexable = page.potentiallyIndexable();
    const DynamicColor tone = indexable ? Studio::ok : Studio::warning;
    auto* outer = new QWidget(parent);
    auto* place = Boxes::column(outer, 0, {0, 4, 0, 0});
    auto* box = new Box(withAlpha(tone, 0.12), 12);
    box->setObjectName(QStringLiteral("verdict"));
    auto* pieces = Boxes::row(box, 12, {12, 12, 12, 12});
    pieces->addWidget(InspectorParts::text(indexable ? QStringLiteral("Potentially indexable")
                                                     : QStringLiteral("Not indexable from these signals"),
                                           13, tone, box, false, QFont::DemiBold),
                      0, Qt::AlignVCenter);
    pieces->addWidget(wrapped(QStringLiteral("Inferred from the signals above. Whether a search engine has indexed "
                                             "this page can\u2019t be known from a crawl."),
                              12, Studio::ink2, box),
                      1);
    place->addWidget(box);
    add(body, outer);
}

// Builds the two link lists with one lambda, so they can't drift apart in look or behaviour, and
// puts the button for the full list under them. Only openPage and showLinks are used from actions.
void links(QVBoxLayout& body, const PageRecord& page, const std::vector<PageLink>& incoming,
           const std::vector<PageLink>& outgoing, const std::function<int(const std::string&)>& status,
           const InspectorActions& actions)
{
    QWidget* parent = body.parentWidget();
    auto* columns = new SideBySide(230, 20, parent);
    QBoxLayout* side = &columns->box();
    // Captures by reference, which holds only because it runs within this function; the click
    // handler inside copies what it needs. linkColumn gets both the list at hand and the page's
    // own total, and answers the rows and a possible closing note.
    const auto column = [&](const QString& title, const std::vector<PageLink>& list, std::int64_t total) {
        auto* holder = new QWidget(columns);
        holder->setObjectName(title);
        auto* stack = Boxes::column(holder, 0);
        stack->addWidget(InspectorParts::text(title, 11, Studio::ink3, holder, false, QFont::Medium));
        stack->addSpacing(4);
        const auto listed = InspectorFacts::linkColumn(list, total, status, groupingLocale());
        if (listed.rows.empty())
            stack->addWidget(InspectorParts::text(QStringLiteral("None"), 12, Studio::ink3, holder));
        for (const auto& row : listed.rows) {
            auto* button = new ListedLinkButton(row, holder);
            QObject::connect(button, &QAbstractButton::clicked, button, [open = actions.openPage, url = row.url] { open(url); });
            stack->addWidget(button);
        }
        if (!listed.more.empty()) {
            stack->addSpacing(4);
            stack->addWidget(InspectorParts::text(qtText(listed.more), 11.5, Studio::ink3, holder));
        }
        stack->addStretch(1);
        // Equal stretch gives both lists the same share of the width; the top alignment keeps a
        // short list from being centred against a long one.
        side->addWidget(holder, 1, Qt::AlignTop);
    };
    column(QStringLiteral("Linked from"), incoming, page.inbound);
    column(QStringLiteral("Links to"), outgoing, page.outbound);
    add(body, columns);
    auto* all = new PlainLink(QStringLiteral("Show all inbound and outbound links \u2192"), {}, 12, Studio::ruby, false, parent);
    all->setToolTip({});
    all->setObjectName(QStringLiteral("showAllLinks"));
    QObject::connect(all, &QAbstractButton::clicked, all, [show = actions.showLinks] { show(); });
    auto* line = new QWidget(parent);
    auto* pieces = Boxes::row(line, 0);
    pieces->addWidget(all);
    // Takes the free width, so the clickable area ends with the text.
    pieces->addStretch(1);
    add(body, line);
}

// One row of fixed height per image, address left and verdict right, each followed by a hairline.
// They share one holder with no spacing, so the rules sit flush and the section's own spacing
// applies only around the list.
void images(QVBoxLayout& body, const PageRecord& page)
{
    QWidget* parent = body.parentWidget();
    if (page.images.empty()) {
        add(body, InspectorParts::text(QStringLiteral("No images referenced."), 12.5, Studio::ink3, parent));
        return;
    }
    auto* list = new QWidget(parent);
    auto* stack = Boxes::column(list, 0);
    for (const auto& image : InspectorFacts::images(page)) {
        auto* line = new QWidget(list);
        line->setFixedHeight(26);
        auto* pieces = Boxes::row(line, 10, {0, 0, 0, 1});
        // The address gets all the stretch, and the verdict is held to 260 and elided, so a long
        // verdict can't push the address out.
        pieces->addWidget(InspectorParts::address(qtText(image.path), 11.5, Studio::ink, line), 1);
        pieces->addSpacing(8);
        auto* verdict = InspectorParts::text(qtText(image.verdict), 11.5, toneColor(image.tone), line);
        verdict->setElideMode(Qt::ElideRight);
        verdict->setMaximumWidth(260);
        pieces->addWidget(verdict);
        stack->addWidget(line);
        auto* rule = new Painted(1, [](QPainter& painter, const QRectF& area, Appearance look) {
            painter.fillRect(area, Studio::line.resolve(look));
        });
        stack->addWidget(rule);
    }
    add(body, list);
}

// Adds up to four parts: the speed check, the fact rows, the weight with download estimates, and
// the request timing. The check is left out while a crawl is active, the estimates without a page
// weight, and the timing unless advanced is set and the page has one. The timing must stay last,
// since its conditions are early returns that would skip whatever follows.
void performance(QVBoxLayout& body, const PerformanceInputs& inputs, const InspectorActions& actions)
{
    QWidget* parent = body.parentWidget();
    const PageRecord& page = inputs.page;
    if (!inputs.crawlActive) {
        auto* box = new Box(Studio::track, 10);
        box->setObjectName(QStringLiteral("speedTest"));
        auto* pieces = Boxes::row(box, 12, {12, 12, 12, 12});
        auto* words = new QWidget(box);
        auto* lines = Boxes::column(words, 2);
        auto* question = InspectorParts::text(QStringLiteral("How fast does it load for a visitor?"), 12.5, Studio::ink,
                                              words, false, QFont::Medium);
        question->setWrapping(true);
        lines->addWidget(question);
        lines->addWidget(wrapped(QStringLiteral("Times the page in a browser on a slower connection, and suggests fixes."),
                                 11.5, Studio::ink3, words));
        pieces->addWidget(words, 1);
        pieces->addSpacing(8);
        auto* check = new StudioButton(QStringLiteral("Check speed"), StudioButton::Kind::normal, false, box);
        check->setIcon(Icon::Name::speed, 15);
        // finalURL if it is filled, otherwise url. The button keeps its own copy, so it doesn't
        // depend on the page record staying alive.
        const std::string address = page.finalURL.empty() ? page.url : page.finalURL;
        QObject::connect(check, &QAbstractButton::clicked, check, [run = actions.checkSpeed, address] { run(address); });
        pieces->addWidget(check, 0, Qt::AlignVCenter);
        add(body, box);
    }
    factRows(body, InspectorTechnical::performance(page, groupingLocale()));
    // The estimates below dereference inputs.metric, so this relies on pageWeight giving a row
    // only when there is a metric.
    if (const auto weight = InspectorTechnical::pageWeight(inputs.metric, groupingLocale())) {
        add(body, InspectorParts::factRow(*weight, parent));
        auto* block = new QWidget(parent);
        block->setObjectName(QStringLiteral("estimate"));
        auto* stack = Boxes::column(block, 8, {0, 10, 0, 0});
        stack->addWidget(InspectorParts::text(QStringLiteral("Estimated download time"), 11, Studio::ink3, block, false,
                                              QFont::Medium));
        for (const auto& estimate : InspectorTechnical::estimates(*inputs.metric, CrawlReport::networks(), groupingLocale())) {
            auto* line = new QWidget(block);
            auto* pieces = Boxes::row(line, 10);
            auto* name = InspectorParts::text(qtText(estimate.name), 11.5, Studio::ink, line, true, QFont::Medium);
            // Fixed widths for the name and, below, the time make the bars start and end alike in
            // every row, so their lengths compare directly.
            name->setFixedWidth(26);
            pieces->addWidget(name);
            // Captured by value below, as both the meter and the estimate go out of scope after
            // this pass. Slow networks turn to the warning colour.
            const Meter meter{estimate.fraction, estimate.slow ? Studio::warning : Studio::ruby, std::nullopt, 3};
            pieces->addWidget(new Painted(7, [meter](QPainter& painter, const QRectF& area, Appearance look) {
                                  meter.paint(painter, area, look);
                              }),
                              1);
            auto* time = InspectorParts::text(qtText(estimate.time), 11.5, Studio::ink, line, true);
            time->setFixedWidth(60);
            time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            pieces->addWidget(time);
            stack->addWidget(line);
        }
        stack->addWidget(wrapped(qtText(shownDecimals("Estimate, not a measured load: rounds of six parallel requests "
                                                      "\u00D7 round-trip time, plus bytes \u00F7 bandwidth. 3G 1.6 "
                                                      "Mbps/300 ms, 4G 9 Mbps/170 ms, 5G 50 Mbps/40 ms. Third-party "
                                                      "files aren\u2019t included.",
                                                      groupingLocale())),
                                 11, Studio::ink3, block));
        add(body, block);
    }
    if (!inputs.advanced) return;
    const auto timing = InspectorTechnical::timing(page, groupingLocale());
    if (!timing) return;
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("requestTiming"));
    auto* stack = Boxes::column(block, 6, {0, 10, 0, 0});
    stack->addWidget(
        InspectorParts::text(QStringLiteral("Request timing"), 11, Studio::ink3, block, false, QFont::Medium));
    // waiting is the first part's share of the bar: 0.75 over 400 gives 300 in ruby and 100 in ok.
    // It is copied out so the painting lambda holds no reference to timing.
    const double waiting = timing->waiting;
    stack->addWidget(new Painted(14, [waiting](QPainter& painter, const QRectF& area, Appearance look) {
        QPainterPath shape;
        shape.addRoundedRect(area, 5, 5);
        // Two plain rectangles meet in a straight edge at the split; the clip rounds only the
        // outer corners.
        painter.setClipPath(shape);
        const double split = area.width() * waiting;
        painter.fillRect(QRectF(area.left(), area.top(), split, area.height()), Studio::ruby.resolve(look));
        painter.fillRect(QRectF(area.left() + split, area.top(), area.width() - split, area.height()), Studio::ok.resolve(look));
    }));
    auto* legend = new QWidget(block);
    auto* pieces = Boxes::row(legend, 14);
    // Same colours in the same order as the bar: waiting first, download second.
    for (const auto& [colour, label] : {std::pair{Studio::ruby, timing->waitingText}, std::pair{Studio::ok, timing->downloadText}}) {
        auto* entry = new QWidget(legend);
        auto* parts = Boxes::row(entry, 5);
        auto* square = new Box(colour, 2);
        square->setFixedSize(8, 8);
        parts->addWidget(square);
        parts->addWidget(InspectorParts::text(qtText(label), 11, Studio::ink3, entry, true));
        pieces->addWidget(entry);
    }
    pieces->addStretch(1);
    stack->addWidget(legend);
    add(body, block);
}

// Fact rows first, then one code block per JSON text if there are titles, otherwise a note if
// microdataNote is set. The JSON itself is read straight from page.extras.
void structured(QVBoxLayout& body, const PageRecord& page)
{
    QWidget* parent = body.parentWidget();
    const auto data = InspectorTechnical::structured(page, groupingLocale());
    factRows(body, data.rows);
    if (!data.blockTitles.empty()) {
        auto* blocks = new QWidget(parent);
        auto* stack = Boxes::column(blocks, 10);
        const auto& json = page.extras->schemaJSON;
        // blockTitles must run parallel to schemaJSON, one title per text, and a non-empty list
        // has to mean that page.extras is set; InspectorTechnical::structured is relied on for
        // both.
        for (std::size_t index = 0; index < json.size(); ++index) {
            CodeBlock::Options options;
            options.title = qtText(data.blockTitles[index]);
            options.maxHeight = 360;
            auto* code = new CodeBlock(qtText(json[index]), options, blocks);
            code->setObjectName(QStringLiteral("jsonLD"));
            stack->addWidget(code);
        }
        add(body, blocks);
    } else if (data.microdataNote) {
        add(body, wrapped(QStringLiteral("This page uses microdata or RDFa rather than JSON-LD, so there is no JSON to show."),
                          12, Studio::ink3, parent));
    }
}

// With no rows only the sentence is added, as factRows does nothing for an empty list.
void social(QVBoxLayout& body, const PageRecord& page)
{
    const auto rows = InspectorFacts::social(page);
    if (rows.empty())
        add(body, wrapped(QStringLiteral("No Open Graph or X tags. Shared links will show a plain or guessed preview."),
                          12.5, Studio::ink3, body.parentWidget()));
    factRows(body, rows);
}

// InspectorFacts::international combines the page with hreflangRows into one row per alternate:
// language as label, then status, address and a mark for invalid codes. An empty result leaves
// only the sentence, since the loop has nothing to run over.
void international(QVBoxLayout& body, const PageRecord& page, const std::vector<LinkRow>& hreflangRows)
{
    QWidget* parent = body.parentWidget();
    const auto rows = InspectorFacts::international(page, hreflangRows);
    if (rows.empty())
        add(body,
            InspectorParts::text(QStringLiteral("No hreflang alternates on this page."), 12.5, Studio::ink3, parent));
    for (const auto& alternate : rows) {
        auto* value = new QWidget;
        auto* pieces = Boxes::row(value, 8);
        auto* status = InspectorParts::text(qtText(alternate.status), 11, toneColor(alternate.tone), value, true);
        // A fixed width for the status makes the addresses start at the same place in every row.
        status->setFixedWidth(30);
        pieces->addWidget(status);
        pieces->addWidget(InspectorParts::address(qtText(alternate.target), 12, Studio::ink, value), 1);
        if (alternate.invalid)
            pieces->addWidget(InspectorParts::text(QStringLiteral("invalid code"), 11, Studio::warning, value));
        add(body, InspectorParts::row(qtText(alternate.lang), value, parent));
    }
}

void security(QVBoxLayout& body, const PageRecord& page)
{
    factRows(body, InspectorTechnical::security(page));
}

// No rows is read as no rules having run, and the sentence says how to add some.
void customResults(QVBoxLayout& body, const PageRecord& page)
{
    const auto rows = InspectorTechnical::customResults(page);
    if (rows.empty())
        add(body, wrapped(QStringLiteral("No custom rules ran on this crawl. Add search or extraction rules in Settings "
                                         "\u203A Custom, then crawl again."),
                          12.5, Studio::ink3, body.parentWidget()));
    factRows(body, rows);
}

// The rows depend on the page, the closing note doesn't: it is added every time.
void rendering(QVBoxLayout& body, const PageRecord& page)
{
    factRows(body, InspectorTechnical::rendering(page, groupingLocale()));
    auto* note = new QWidget(body.parentWidget());
    Boxes::column(note, 0)
        ->addWidget(wrapped(QStringLiteral("Search engines that don\u2019t run JavaScript, and most AI crawlers, see "
                                           "only the server HTML."),
                            12, Studio::ink3, note));
    add(body, note);
}

} // namespace talvix::InspectorBodies
