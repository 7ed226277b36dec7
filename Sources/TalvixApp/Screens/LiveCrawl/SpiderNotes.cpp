/*
 * Shows the newest note in a speech bubble and builds new content for it whenever the data differs
 * from the last. setData chooses between an invitation, when there is no note, and the note's
 * time, text and optional button. The two text getters read back from the bubble's widgets, not
 * from data_, so they report what was handed to the bubble.
 */
#include "TalvixApp/Screens/LiveCrawl/SpiderNotes.h"

#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/KelmarSays.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixCore/Foundation/Formatting/Formatters.h"

namespace talvix {

bool SpiderNotes::Data::offersStopRendering() const
{
    return newest && newest->action == SpiderNote::Action::stopRendering && rendering;
}

SpiderNotes::SpiderNotes(std::function<void()> stopRendering, QWidget* parent)
    : QWidget(parent), stopRendering_(std::move(stopRendering))
{
    auto* layout = Boxes::column(this, 0);
    bubble_ = new KelmarSays(true, this);
    bubble_->setEyebrow(QStringLiteral("Kelmar"));
    layout->addWidget(bubble_);
    setData({});
}

void SpiderNotes::setData(const Data& data)
{
    // The constructor passes default data, which equals the default data_. Without built_ that
    // first call would return here and leave the bubble without its invitation.
    if (built_ && data == data_) return;
    built_ = true;
    data_ = data;
    // Cleared before either branch, so stopButton() is null unless this very note offers the
    // button.
    button_ = nullptr;

    if (!data.newest) {
        bubble_->setTrailing(nullptr);
        auto* invitation = bubble_->speech({});
        invitation->setText(QStringLiteral("I’ll share what I notice about ") + QString::fromStdString(data.host) +
                            QStringLiteral(" as I go."));
        invitation->setColor(Studio::ink2);
        bubble_->setContent({}, invitation);
        return;
    }

    auto* time = new StyledText(11, Studio::ink3);
    time->setMono(true);
    time->setText(QString::fromStdString(Studio::clock(data.newest->at)));
    bubble_->setTrailing(time);

    auto* said = new QWidget;
    auto* lines = Boxes::column(said, 0);
    lines->addWidget(bubble_->speech(QString::fromStdString(data.newest->text), said));
    if (data.offersStopRendering()) {
        lines->addSpacing(4);
        button_ = new StudioButton(QStringLiteral("Turn off rendering"), StudioButton::Kind::primary, true, said);
        connect(button_, &QAbstractButton::clicked, this, [this] {
            if (stopRendering_) stopRendering_();
        });
        lines->addWidget(button_, 0, Qt::AlignLeft);
    }
    bubble_->setContent(QString::fromStdString(data.newest->id.text()), said);
}

QString SpiderNotes::saidText() const
{
    if (!bubble_->content()) return {};
    const auto texts = bubble_->content()->findChildren<StyledText*>();
    // findChildren does not return the widget it is called on. The invitation is itself the
    // content and needs this cast; a note's text sits inside a container, where the first text
    // found is taken.
    if (auto* direct = qobject_cast<StyledText*>(bubble_->content())) return direct->text();
    return texts.isEmpty() ? QString() : texts.front()->text();
}

QString SpiderNotes::timeText() const
{
    const auto* time = qobject_cast<const StyledText*>(bubble_->trailing());
    return time ? time->text() : QString();
}

} // namespace talvix
