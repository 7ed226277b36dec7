/*
 * Shows the checks as a scrolling list of clickable rows, filtered by a bar of category chips.
 * show() takes in the groups, the selection and the wholes, and either repaints the selection on
 * the rows it has or has rebuild() make chips and rows anew. A click on a row changes nothing
 * here: it emits chosen(), and the row lights up once show() is called with the new selection. The
 * category, by contrast, is state of the list itself, changed in chooseCategory(). The header, row
 * and empty-message pointers all point into the current content widget, so they are replaced
 * together with it.
 */
#include "TalvixApp/Screens/Issues/CheckList.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/FilterChip.h"
#include "TalvixApp/Screens/Common/Hairline.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FlowRow.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/FindingCountText.h"
#include "TalvixCore/Screens/Issues/IssueDetailText.h"
#include "TalvixCore/Screens/Issues/IssueSections.h"

namespace talvix {

namespace {

// One check: its severity mark, type and category, and its count; the pale accent when selected.
class CheckRow : public QAbstractButton {
public:
    // The button has no text of its own, so the type is set as its accessible name. Its labels are
    // child widgets, and the mark and background are painted beneath them.
    CheckRow(const IssueGroup& group, bool selected, QWidget* parent)
        : QAbstractButton(parent), mark_(IssueSections::mark(group.severity)), selected_(selected)
    {
        setCursor(Qt::PointingHandCursor);
        setCheckable(true);
        setChecked(selected);
        setAccessibleName(qtText(group.type));
        auto* row = Boxes::row(this, 10, {10, 7, 10, 7});
        // Room for the painted mark; a box layout adds no spacing beside a spacer.
        row->addSpacing(8 + 10);
        auto* names = new QWidget(this);
        // Lets a press on the labels reach the row itself; otherwise the text would swallow
        // clicks. The attribute covers the children too, but the count sits outside this widget
        // and needs its own.
        names->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* column = Boxes::column(names, 1);
        auto* type = new StyledText(12.5, Studio::ink, names);
        type->setWeight(QFont::Medium);
        type->setText(qtText(group.type));
        auto* category = new StyledText(11, Studio::ink3, names);
        category->setText(qtText(group.category));
        column->addWidget(type);
        column->addWidget(category);
        row->addWidget(names, 1);
        auto* count = new StyledText(12, Studio::ink, this);
        count->setMono(true);
        count->setWeight(QFont::Medium);
        count->setText(qtText(FindingCountText::figure(group, groupingLocale())));
        count->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(count, 0, Qt::AlignVCenter);
    }

    // Keeps the checked state, which assistive tools read, in step with the flag that paintEvent()
    // reads.
    void setSelected(bool selected)
    {
        if (selected == selected_) return;
        selected_ = selected;
        setChecked(selected);
        update();
    }

protected:
    // A click must not toggle the row: QAbstractButton would otherwise check or uncheck it before
    // the selection has been decided. The state changes through setSelected() instead.
    void nextCheckState() override {}
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance look = Theme::appearanceOf(this);
        if (selected_) painter.fillPath(Studio::continuousRect(QRectF(rect()), 10), Studio::red.soft.resolve(look));
        // The mark spans x 10 to 18 and is centred vertically: in a row 40 high it runs from 16 to
        // 24. The constructor's left margin of 10 plus its spacing of 18 starts the names at 28,
        // so moving one means moving the other.
        const QRectF dot(10, height() / 2.0 - 4, 8, 8);
        if (mark_.fill) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toneColor(*mark_.fill).resolve(look));
            painter.drawEllipse(dot);
        }
        if (mark_.ring) {
            painter.setPen(QPen(toneColor(*mark_.ring).resolve(look), 1.5));
            painter.setBrush(Qt::NoBrush);
            // The pen straddles the outline, so the ellipse is drawn in by half the 1.5 stroke. A
            // diameter of 6.5 plus the stroke makes 8, the size of the filled dot.
            painter.drawEllipse(dot.adjusted(0.75, 0.75, -0.75, -0.75));
        }
    }

private:
    // Fill and ring are independent options, so a mark may have either or both.
    IssueSections::Mark mark_;
    bool selected_;
};

} // namespace

CheckList::CheckList(QWidget* parent) : RoundedPanel(parent, 16)
{
    setFixedWidth(listWidth);
    auto* column = Boxes::column(this, 0, {1, 1, 1, 1});
    chipArea_ = new QWidget(this);
    chipFlow_ = new FlowRow(chipArea_, 6, 6);
    chipFlow_->setContentsMargins(14, 14, 14, 14);
    column->addWidget(chipArea_);
    column->addWidget(new Hairline(Qt::Horizontal, 1, this));
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
}

void CheckList::show(const std::vector<IssueGroup>& groups, const std::optional<std::string>& selected,
                     const CrawlFigures::FindingWholes& wholes)
{
    // The wholes count as row content because the tooltips are made from them. Before the first
    // call content_ is null, so even an empty list of groups gets built and shows its message.
    const bool sameRows = groups == groups_ && wholes == wholes_ && content_;
    groups_ = groups;
    wholes_ = wholes;
    selected_ = selected;
    if (!sameRows) {
        rebuild();
        return;
    }
    // rebuild() puts nothing but CheckRow objects in rows_, which the cast relies on. With no
    // selection the comparison fails for each type and all rows go off.
    for (const auto& [type, row] : rows_)
        static_cast<CheckRow*>(row)->setSelected(selected_ == type);
}

void CheckList::chooseCategory(const std::optional<std::string>& category)
{
    if (category == category_) return;
    category_ = category;
    // The new rows must stand before chosen() goes out: a receiver that answers with show() and
    // the same groups then just moves the selection on them.
    rebuild();
    // A check the category hides would stay shown and lit beside a list with no row selected.
    const auto kept = IssueSections::selectionIn(selected_, groups_, category_);
    if (kept && kept != selected_) emit chosen(qtText(*kept));
}

void CheckList::rebuild()
{
    // Deleting a layout item leaves its widget alive; the chips themselves are dealt with below.
    while (QLayoutItem* item = chipFlow_->takeAt(0))
        delete item;
    // A chip may be the sender of the click that rebuilds the bar, so it goes later, hidden now.
    for (auto* chip : chips_) {
        chip->hide();
        chip->deleteLater();
    }
    chips_.clear();
    const auto addChip = [&](const QString& label, std::optional<std::string> category) {
        auto* chip = new FilterChip(label, chipArea_);
        chip->setOn(category_ == category);
        // The category is captured by value, since the connection outlives this call. No category
        // stands for the "All" chip.
        connect(chip, &QAbstractButton::clicked, this, [this, category] { chooseCategory(category); });
        chipFlow_->addWidget(chip);
        chips_.push_back(chip);
    };
    addChip(QStringLiteral("All"), std::nullopt);
    // Chips come from all groups, not from the filtered ones, so the other categories stay within
    // reach while one is chosen.
    for (const auto& category : IssueSections::categories(groups_))
        addChip(qtText(category), category);
    // The flow's height can change with the number of chips, so the column has to ask for it
    // again.
    chipArea_->updateGeometry();

    // These point into the old content widget, which is on its way out, and must not be read after
    // it goes.
    headers_.clear();
    rows_.clear();
    empty_ = nullptr;
    // Made without a parent; the scroll area takes ownership in setWidget() below.
    content_ = new QWidget;
    auto* list = Boxes::column(content_, 2, {8, 8, 8, 8});
    const auto visible = IssueSections::visible(groups_, category_);
    for (const auto& section : IssueSections::sections(visible, groupingLocale())) {
        auto* header = new QWidget(content_);
        auto* line = Boxes::row(header, 8, {10, 12, 10, 6});
        auto* title = new StyledText(11, Studio::ink3, header);
        title->setWeight(QFont::DemiBold);
        title->setText(qtText(section.title).toUpper());
        auto* note = new StyledText(11, Studio::ink3, header);
        note->setMono(true);
        note->setText(qtText(section.note));
        line->addWidget(title);
        line->addStretch(1);
        line->addWidget(note);
        list->addWidget(header);
        headers_.push_back(title);
        for (const auto& group : section.groups) {
            // Rows are created with the selection already applied, so rebuild() needs no second
            // pass over them.
            auto* row = new CheckRow(group, selected_ == group.type, content_);
            row->setToolTip(qtText(IssueDetailText::countCaption(group, wholes_, groupingLocale())));
            // The type is copied because the sections are a temporary that ends with the loop,
            // long before a click.
            connect(row, &QAbstractButton::clicked, this, [this, type = group.type] { emit chosen(qtText(type)); });
            list->addWidget(row);
            rows_.emplace_back(group.type, row);
        }
    }
    if (visible.empty()) {
        auto* empty = new QWidget(content_);
        auto* column = Boxes::column(empty, 8, {0, 40, 0, 40});
        auto* icon = new IconView(Icon::Name::passed, 28, empty);
        icon->setColor(Studio::ok);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        auto* title = new StyledText(13.5, Studio::ink, empty);
        title->setWeight(QFont::DemiBold);
        title->setText(QStringLiteral("Nothing here"));
        column->addWidget(title, 0, Qt::AlignHCenter);
        empty_ = new StyledText(12.5, Studio::ink2, empty);
        empty_->setWrapping(true);
        empty_->setAlignment(Qt::AlignHCenter);
        empty_->setText(qtText(IssueSections::emptyMessage(category_)));
        column->addWidget(empty_);
        list->addWidget(empty);
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    list->addStretch(1);
    // The list is read from where it was left: new counts do not send it back to the top.
    const int offset = scroll_->verticalScrollBar()->value();
    // Taking the old widget out first stops setWidget() from deleting it at once. Its deletion is
    // deferred because the rebuild may be running inside a click on one of its rows.
    QWidget* previous = scroll_->takeWidget();
    scroll_->setWidget(content_);
    if (previous) previous->deleteLater();
    // Gives the content its new size before the offset is put back, because the scroll bar clamps
    // values to its range. If the new list is shorter than the old offset, it ends up at its
    // bottom.
    content_->adjustSize();
    scroll_->verticalScrollBar()->setValue(offset);
}

// In bar order, with "All" first.
std::vector<std::pair<QString, bool>> CheckList::chips() const
{
    std::vector<std::pair<QString, bool>> shown;
    for (const auto* chip : chips_)
        shown.emplace_back(chip->label(), chip->isOn());
    return shown;
}

std::vector<QString> CheckList::sectionHeaders() const
{
    std::vector<QString> shown;
    for (const auto* header : headers_)
        shown.push_back(header->text());
    return shown;
}

std::vector<std::string> CheckList::rowTypes() const
{
    std::vector<std::string> shown;
    for (const auto& [type, row] : rows_)
        shown.push_back(type);
    return shown;
}

// Null for an unknown type and also for a check the current category hides.
QWidget* CheckList::row(const std::string& type) const
{
    for (const auto& [shown, row] : rows_)
        if (shown == type) return row;
    return nullptr;
}

// empty_ is set only when rebuild() found no visible group, so the result is empty while rows are
// shown.
QString CheckList::emptyMessage() const
{
    return empty_ ? empty_->text() : QString();
}

} // namespace talvix
