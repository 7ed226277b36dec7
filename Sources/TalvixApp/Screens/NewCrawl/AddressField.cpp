#include "TalvixApp/Screens/NewCrawl/AddressField.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPainter>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/NewCrawl/FieldChrome.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/IconView.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"

#include "TalvixCore/Web/URLNormalizer/URLNormalizer.h"

namespace talvix {

namespace {

// The field turns critical when what it holds went nowhere: the site, or the text itself.
bool isCritical(const std::optional<StartProblem::Kind>& problem)
{
    // An empty optional compares unequal to a value, so having no problem gives the normal
    // colours.
    return problem == StartProblem::Kind::unreachable || problem == StartProblem::Kind::errorsOnly ||
           problem == StartProblem::Kind::invalidAddress;
}

} // namespace

AddressField::AddressField(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    halo_ = new FieldHalo(this);
    auto* layout = Boxes::row(this, 10, {18, 0, 8, 0});
    auto* globe = new IconView(Icon::Name::globe, 20, this);
    globe->setColor(Studio::ink3);
    layout->addWidget(globe, 0, Qt::AlignVCenter);
    prefix_ = new StyledText(15, Studio::ink3, this);
    prefix_->setMono(true);
    prefix_->setText(QStringLiteral("https://"));
    layout->addWidget(prefix_, 0, Qt::AlignVCenter);

    edit_ = new QLineEdit(this);
    edit_->setFrame(false);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit_->setFont(Studio::font(17, QFont::Medium, edit_));
    edit_->setPlaceholderText(QStringLiteral("example.com"));
    edit_->setAccessibleName(QStringLiteral("Website address"));
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    layout->addWidget(edit_, 1, Qt::AlignVCenter);
    // QLineEdit emits textEdited for the user's typing but not for setText, which is why setText
    // below refreshes the prefix itself.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        updatePrefix();
        emit edited(text);
    });
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        // Return reaches the line edit even while the button is disabled, so the test is needed
        // here too.
        if (state_.canStart) emit submitted();
    });

    button_ = new StudioButton({}, StudioButton::Kind::primary, false, this);
    button_->setContentsMargins(6, 0, 6, 0);
    button_->setOnePressPerDoubleClick(true);
    connect(button_, &QAbstractButton::clicked, this, [this] {
        if (state_.canStart) emit submitted();
    });
    layout->addWidget(button_, 0, Qt::AlignVCenter);
    // The default state equals state_ already; built_ is still false, which lets this first call
    // through to dress the button and halo.
    setState({});
}

void AddressField::setText(const QString& text)
{
    // QLineEdit::setText moves the caret to the end and clears the undo history, so text handed
    // back unchanged must not be set again.
    if (edit_->text() != text) edit_->setText(text);
    updatePrefix();
}

QString AddressField::text() const
{
    return edit_->text();
}

QString AddressField::buttonTitle(const State& state)
{
    // Stopping wins over a problem: with host "example.com:8080" the title is "Stopping
    // example.com:8080…" even after a failed start.
    if (state.stopping) return QStringLiteral("Stopping ") + state.host + QStringLiteral("…");
    if (state.problem == StartProblem::Kind::unreachable || state.problem == StartProblem::Kind::errorsOnly)
        return QStringLiteral("Try again");
    return QStringLiteral("Start crawl ⏎");
}

void AddressField::setState(const State& state)
{
    if (built_ && state == state_) return;
    built_ = true;
    state_ = state;
    button_->setTitle(buttonTitle(state));
    button_->setEnabled(state.canStart);
    auto* dim = qobject_cast<QGraphicsOpacityEffect*>(button_->graphicsEffect());
    if (!dim) {
        dim = new QGraphicsOpacityEffect(button_);
        button_->setGraphicsEffect(dim);
    }
    dim->setOpacity(state.canStart ? 1 : 0.45);
    const bool critical = isCritical(state.problem);
    halo_->setColor((critical ? Studio::critical : Studio::red.accent).opacity(0.14));
    // The border is drawn from state_ in paintEvent, so a change of problem needs a repaint.
    update();
}

bool AddressField::prefixShown() const
{
    // isVisibleTo answers for the label relative to this field, so the result holds even before
    // the window is shown.
    return prefix_->isVisibleTo(this);
}

void AddressField::updatePrefix()
{
    // Without a scheme the crawl starts at https://, as the prefix says.
    prefix_->setVisible(!URLNormalizer::namesScheme(edit_->text().toStdString()));
}

void AddressField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool critical = isCritical(state_.problem);
    paintFieldPanel(painter, QRectF(rect()), critical ? Studio::critical.opacity(0.55) : Studio::line2,
                    Theme::appearanceOf(this));
}

} // namespace talvix
