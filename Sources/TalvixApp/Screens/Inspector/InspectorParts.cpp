/*
 * Builds the inspector's texts, its label/value rows and the frames of its sections. `factRow`
 * turns a fact into a value widget shaped by the fact's form and passes it to `row`, which sets it
 * beside the label on a ruled line. `InspectorSection` lays out a heading line above an empty
 * body; callers fill that body and call `clear` before filling it again. The hairlines are not
 * widgets: each `paintEvent` draws its own along the bottom edge, with the colour resolved for the
 * widget's current appearance.
 */
#include "TalvixApp/Screens/Inspector/InspectorParts.h"

#include <QLayoutItem>
#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Dot.h"
#include "TalvixApp/Screens/Common/PlainToolTip.h"
#include "TalvixApp/Screens/Common/ScreenTitle.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/Common/ToneColor.h"
#include "TalvixApp/Studio/FigureView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {

namespace InspectorParts {

StyledText* text(const QString& value, double size, DynamicColor color, QWidget* parent, bool mono, QFont::Weight weight)
{
    auto* shown = new StyledText(size, color, parent);
    shown->setMono(mono);
    shown->setWeight(weight);
    shown->setText(value);
    return shown;
}

StyledText* address(const QString& value, double size, DynamicColor color, QWidget* parent)
{
    auto* shown = text(value, size, color, parent, true);
    shown->setSelectable(true);
    shown->setElideMode(Qt::ElideMiddle);
    shown->setToolTip(plainToolTip(value));
    // With a zero minimum and its size hint ignored, a long address cannot force its neighbours
    // aside: the layout hands it the room that is left and the elision shortens the text to fit.
    shown->setMinimumWidth(0);
    shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return shown;
}

StyledText* caption(const QString& value, QWidget* parent)
{
    return text(value, 10.5, Studio::ink3, parent, false, QFont::DemiBold);
}

QWidget* row(const QString& label, QWidget* value, QWidget* parent)
{
    auto* holder = new RuledRow(parent);
    auto* line = Boxes::row(holder, 12, {0, 7, 0, 8});
    auto* name = text(label, 12.5, Studio::ink3, holder);
    name->setWrapping(true);
    name->setFixedWidth(150);
    line->addWidget(name, 0, Qt::AlignTop);
    // `factRow` builds its values without a parent; from here the holder owns the value, which is
    // deleted along with the row.
    value->setParent(holder);
    line->addWidget(value, 1, Qt::AlignTop);
    return holder;
}

// The cases share one contract: each leaves a finished widget without a parent in `value`. A new
// form needs its own case, because `row` uses the pointer without checking it.
QWidget* factRow(const FactRow& fact, QWidget* parent)
{
    QWidget* value = nullptr;
    switch (fact.form) {
    case FactRow::Form::tag: {
        Tag tag{QString::fromStdString(fact.value()), std::nullopt,
                fact.tint ? std::optional(toneColor(*fact.tint)) : std::nullopt};
        auto* holder = new QWidget;
        auto* line = Boxes::row(holder, 0);
        line->addWidget(new TagView(tag, holder));
        // The stretch takes the spare width, so the tag keeps its own size at the left instead of
        // filling the value column.
        line->addStretch(1);
        value = holder;
        break;
    }
    case FactRow::Form::lines: {
        auto* holder = new QWidget;
        auto* column = Boxes::column(holder, 3);
        for (const auto& run : fact.runs) {
            auto* line = new QWidget(holder);
            auto* pieces = Boxes::row(line, 6);
            if (run.dot != FactRun::Dot::none)
                pieces->addWidget(new Dot(7, run.dot == FactRun::Dot::on ? Studio::ok : Studio::track, line), 0,
                                  Qt::AlignVCenter);
            // With `middleElide` the run is shown in the mono face whatever `run.mono` says; the
            // flag then only picks the size, 11.5 or 12.5.
            auto* shown = fact.middleElide ? address(QString::fromStdString(run.text), run.mono ? 11.5 : 12.5,
                                                     toneColor(run.tone), line)
                                           : text(QString::fromStdString(run.text), run.mono ? 11.5 : 12.5,
                                                  toneColor(run.tone), line, run.mono);
            if (!fact.middleElide) shown->setWrapping(true);
            // This comes after `address`, which has already made its text selectable, so the fact
            // has the last word in both branches.
            shown->setSelectable(fact.selectable);
            pieces->addWidget(shown, 1);
            column->addWidget(line);
        }
        value = holder;
        break;
    }
    // Unlike the `lines` form, which gives each run a line of its own, the runs here flow together
    // as one text with a colour per run.
    case FactRow::Form::text: {
        auto* shown = new StyledText(12.5, Studio::ink);
        std::vector<TextRun> runs;
        for (const auto& run : fact.runs)
            runs.push_back(TextRun{QString::fromStdString(run.text), toneColor(run.tone), std::nullopt,
                                   run.mono ? std::optional(true) : std::nullopt});
        // The size is set for the whole text, so the first run alone decides it: a mono run
        // followed by plain ones gives 12 throughout.
        if (!fact.runs.empty() && fact.runs.front().mono) shown->setSize(12);
        shown->setRuns(std::move(runs));
        if (fact.middleElide) {
            shown->setElideMode(Qt::ElideMiddle);
            shown->setToolTip(plainToolTip(QString::fromStdString(fact.value())));
            shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            shown->setWrapping(true);
            shown->setMaximumLines(fact.maxLines);
        }
        shown->setSelectable(fact.selectable);
        value = shown;
        break;
    }
    }
    return row(QString::fromStdString(fact.label), value, parent);
}

} // namespace InspectorParts

void RuledRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), Studio::line.resolve(Theme::appearanceOf(this)));
}

InspectorSection::InspectorSection(const InspectorSections::Entry& entry, QWidget* parent)
    : QWidget(parent), id_(entry.id), last_(entry.last)
{
    setObjectName(QString::fromStdString("section-" + entry.id));
    auto* column = Boxes::column(this, 12, {22, 18, 22, 18});
    auto* header = new QWidget(this);
    auto* line = Boxes::row(header, 8);
    // The section's heading shows whole; its subtitle takes the rest of the line and drops whole
    // parts where the section is narrow.
    auto* heading = InspectorParts::text(QString::fromStdString(entry.heading), 15, Studio::ink, header, false,
                                         QFont::DemiBold);
    keepWhole(*heading);
    line->addWidget(heading, 0, Qt::AlignBottom);
    subtitle_ = InspectorParts::text(QString::fromStdString(entry.subtitle), 11.5, Studio::ink3, header);
    subtitle_->setDropsParts(true);
    subtitle_->setAlignment(Qt::AlignRight);
    // Ignoring the width hint lets the subtitle shrink below its full text, which is what makes it
    // drop parts; the vertical policy stays as it was.
    subtitle_->setSizePolicy(QSizePolicy::Ignored, subtitle_->sizePolicy().verticalPolicy());
    line->addWidget(subtitle_, 1, Qt::AlignBottom);
    column->addWidget(header);
    auto* content = new QWidget(this);
    body_ = Boxes::column(content, 12);
    column->addWidget(content);
}

// Empties the body for refilling. `takeAt` hands over the layout item, which is deleted at once,
// but the widget is only hidden and deleted later: the refill may have been started by a click on
// a widget in this very body, whose handler is still running.
void InspectorSection::clear()
{
    while (QLayoutItem* item = body_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void InspectorSection::setSubtitle(const QString& subtitle)
{
    subtitle_->setText(subtitle);
}

QString InspectorSection::subtitle() const
{
    return subtitle_->text();
}

void InspectorSection::paintEvent(QPaintEvent*)
{
    if (last_) return;
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), Studio::line.resolve(Theme::appearanceOf(this)));
}

} // namespace talvix
