/*
 * Turns a StartProblem into a coloured card with an icon, a title, an explanation and, if there is
 * one, a technical detail line. lookOf() picks the wording and colour from the kind of problem,
 * the constructor builds the labels from it once, and paintEvent() draws the frame in the same
 * colour. The box has no way to change its problem afterwards, so a new problem needs a new box.
 * Long addresses and details are shortened for display only.
 */
#include "TalvixApp/Screens/NewCrawl/ProblemBox.h"

#include <algorithm>

#include <QPainter>
#include <QVBoxLayout>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Formatting/TextFit.h"

namespace talvix {

namespace {

// What the box shows of a typed address and of the detail line: a card, not the text itself,
// so a pasted page of text does not make it screens tall. The address keeps its start and end.
constexpr double shownAddress = 120;
constexpr double shownDetail = 300;

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. An é is
// stored as the two bytes C3 A9 and counts as 1, so the limits above do not shrink for text
// outside ASCII.
double characters(std::string_view text)
{
    return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Works on its own copy, so the caller's problem keeps the full text. A detail of exactly 300
// characters stays whole; one of 301 is shortened.
StartProblem shortened(StartProblem problem)
{
    problem.host = TextFit::address(problem.host, shownAddress, characters);
    if (characters(problem.detail) > shownDetail) problem.detail = TextFit::shortened(problem.detail, shownDetail, characters);
    return problem;
}

} // namespace

// Puts the host into the title just as it is given, so a caller that wants a short title shortens
// the problem first, as the constructor does. Each of the first three tests returns, and any other
// kind falls through to the unreachable-site text at the end.
ProblemBox::Look ProblemBox::lookOf(const StartProblem& problem)
{
    if (problem.kind == StartProblem::Kind::robotsBlocked)
        return {Icon::Name::robot, Studio::warning, QStringLiteral("robots.txt doesn’t allow this crawl"),
                QStringLiteral("Kelmar read robots.txt first. It disallows the starting page for Kelmar, so no pages "
                               "were requested. If you own this site and want to audit it anyway, turn off Respect "
                               "robots.txt.")};
    if (problem.kind == StartProblem::Kind::errorsOnly)
        return {Icon::Name::alert, Studio::critical,
                QString::fromStdString(problem.host) + QStringLiteral(" answered only with errors"),
                QStringLiteral("No page could be read: the site answered with an error status. Check the address, "
                               "or try again later.")};
    if (problem.kind == StartProblem::Kind::invalidAddress)
        return {Icon::Name::globe, Studio::critical,
                QStringLiteral("Not a web address: ") + QString::fromStdString(problem.host),
                QStringLiteral("Enter a valid HTTP or HTTPS website address, or a site name such as example.com. "
                               "Nothing was crawled.")};
    // A refused connection is an answer: the computer is online and the host is there, but no
    // server listens on that port.
    const bool refused = problem.detail.find("refused the connection") != std::string::npos;
    // The explanation depends on the wording of the detail, not on a kind of its own: text
    // containing "refused the connection" gives the port advice, and any other or empty detail
    // gives the general one. Whoever rewords that message must change the search with it.
    return {Icon::Name::offline, Studio::critical,
            QStringLiteral("Couldn’t reach ") + QString::fromStdString(problem.host),
            refused ? QStringLiteral("The connection was refused: nothing answers on this address and port. Check "
                                     "the port, or start the site\u2019s server, and try again.")
                    : QStringLiteral("No page was fetched. Check the spelling, or try again if this computer is "
                                     "offline.")};
}

// problem_ keeps the problem unshortened for problem(), while the labels show the shortened form.
ProblemBox::ProblemBox(const StartProblem& problem, QWidget* parent) : QWidget(parent), problem_(problem)
{
    const Look look = lookOf(shortened(problem));
    // Kept because the frame is painted later, when the look is gone.
    color_ = look.color;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = Boxes::row(this, 14, {16, 16, 16, 16});
    auto* icon = new IconView(look.icon, 24, this);
    icon->setColor(look.color);
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    title_ = new StyledText(13.5, Studio::ink, this);
    title_->setWeight(QFont::DemiBold);
    title_->setWrapping(true);
    title_->setText(look.title);
    lines->addWidget(title_);
    explanation_ = new StyledText(12.5, Studio::ink2, this);
    explanation_->setWrapping(true);
    explanation_->setText(look.explanation);
    lines->addWidget(explanation_);
    // Without a detail no label is made and detail_ stays null, which detailText() reports as an
    // empty string.
    if (!problem.detail.empty()) {
        const std::string detail = shortened(problem).detail;
        lines->addSpacing(4);
        detail_ = new StyledText(11.5, Studio::ink3, this);
        detail_->setMono(true);
        detail_->setWrapping(true);
        detail_->setText(QString::fromStdString(detail));
        lines->addWidget(detail_);
    }
    // The stretch gives the text all the width the icon leaves, which the wrapping labels need to
    // break their lines well.
    layout->addLayout(lines, 1);
    // Screen readers get the title and explanation as one name; the detail line is not part of it.
    setAccessibleName(look.title + QStringLiteral(". ") + look.explanation);
}

QString ProblemBox::titleText() const
{
    return title_->text();
}

QString ProblemBox::explanationText() const
{
    return explanation_->text();
}

QString ProblemBox::detailText() const
{
    return detail_ ? detail_->text() : QString();
}

void ProblemBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = Theme::appearanceOf(this);
    const QRectF frame(rect());
    painter.fillPath(Studio::continuousRect(frame, 14), Studio::redSurface.panel.resolve(appearance));
    // The border uses the problem's colour at 35 percent opacity, so it tints the panel more
    // softly than the icon does.
    painter.setPen(QPen(color_.opacity(0.35).resolve(appearance), 1));
    // The inset keeps the stroke inside the widget, where its outer half would otherwise be cut
    // off.
    painter.drawPath(Studio::continuousRect(Studio::insetForStroke(frame, 1), Studio::radiusForStroke(14, 1)));
}

} // namespace talvix
