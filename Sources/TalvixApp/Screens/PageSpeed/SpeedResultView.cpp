/*
 * Builds the page for one finished result as a column of cards, in reading order. Everything is
 * made in the constructor from that result; afterwards only the open state of the fixes changes,
 * through setOpen(). Sections that do not apply are never created, and their pointers stay null.
 * The user's toggles go out through the callback handed to the fixes card.
 */
#include "TalvixApp/Screens/PageSpeed/SpeedResultView.h"

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/PageSpeed/FilmstripCard.h"
#include "TalvixApp/Screens/PageSpeed/FixesCard.h"
#include "TalvixApp/Screens/PageSpeed/MethodCard.h"
#include "TalvixApp/Screens/PageSpeed/PassedCard.h"
#include "TalvixApp/Screens/PageSpeed/SpeedScoreCard.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Theme.h"

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

#include <QLocale>
#include <QPainter>

namespace talvix {

namespace {

// The note on an address the link could not slow down, on the accent's soft tint.
class LocalNote : public QWidget {
public:
    // The icon sits at the top so that it stays beside the first line when the note wraps.
    explicit LocalNote(QWidget* parent) : QWidget(parent)
    {
        auto* row = Boxes::row(this, 10, {12, 12, 12, 12});
        auto* icon = new IconView(Icon::Name::info, 16, this);
        icon->setColor(Studio::red.accent);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* text = new StyledText(12.5, Studio::ink, this);
        text->setWrapping(true);
        text->setText(qtText(SpeedScreenTexts::localNote));
        row->addWidget(text, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The tint is resolved at each paint, so the note keeps no colour that could go stale.
        painter.fillPath(Studio::continuousRect(QRectF(rect()), 12),
                         Studio::red.soft.resolve(Theme::appearanceOf(this)));
    }
};

} // namespace

SpeedResultView::SpeedResultView(const SpeedResult& result, const std::set<std::string>& open,
                                 std::function<void(std::string)> toggle, const std::locale& locale, QWidget* parent)
    : QWidget(parent), id_(result.id)
{
    namespace T = SpeedScreenTexts;
    auto* column = Boxes::column(this, 14, {0, 4, 0, 0});
    summary_ = new StyledText(11.5, Studio::ink3, this);
    summary_->setWrapping(true);
    // Two locales meet here: the date's wording follows Qt's default locale, while the summary is
    // formatted with the std::locale passed in.
    summary_->setText(qtText(T::summary(result, T::dateText(result.date, QLocale().name().toStdString()), locale)));
    column->addWidget(summary_);
    // With no slowdown the note goes in directly under the summary, and showsLocalNote() reads its
    // presence from the pointer.
    if (!result.slowed) {
        localNote_ = new LocalNote(this);
        column->addWidget(localNote_);
    }
    score_ = new SpeedScoreCard(result, locale, this);
    column->addWidget(score_);
    // The card's own test decides, so filmstrip() is null when it says no, and callers must check
    // for that.
    if (FilmstripCard::shows(result)) {
        film_ = new FilmstripCard(result, this);
        column->addWidget(film_);
    }
    // Made for every result, unlike its neighbours, which lets setOpen() use it without a null
    // check. The callback is moved in, so toggle must not be used below this point.
    fixes_ = new FixesCard(result, open, std::move(toggle), locale, this);
    column->addWidget(fixes_);
    // An empty list leaves no card and no gap, and passed() returns null.
    if (!result.passed.empty()) {
        passed_ = new PassedCard(result, locale, this);
        column->addWidget(passed_);
    }
    method_ = new MethodCard(result, this);
    column->addWidget(method_);
}

void SpeedResultView::setOpen(const std::set<std::string>& open)
{
    // Only the fixes card is told; the other sections are left untouched.
    fixes_->setOpen(open);
}

QString SpeedResultView::summaryText() const
{
    return summary_->text();
}

} // namespace talvix
