/*
 * Shows wrapping, selectable text whose colours are worked out again when the appearance or the
 * parent changes. The two setters choose the mode through code_. The base colour sits in the
 * palette, but the colour of code spans is written into the HTML, so recolour() rebuilds that
 * markup from source_.
 */
#include "TalvixApp/Screens/PageSpeed/SelectableText.h"

#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/QtText.h"
#include "TalvixApp/Studio/Theme.h"

#include "TalvixCore/Analysis/Speed/SpeedScreenTexts.h"

#include <QEvent>

namespace talvix {

SelectableText::SelectableText(double size, DynamicColor color, QWidget* parent) : QLabel(parent), color_(color)
{
    setFont(Studio::font(size, QFont::Normal, this));
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(&Theme::instance(), &Theme::appearanceChanged, this, &SelectableText::recolour);
    recolour();
}

void SelectableText::setPlain(const QString& text)
{
    // Cleared so that a later recolour() does not put the old source_ text back.
    code_ = false;
    setTextFormat(Qt::PlainText);
    setText(text);
}

void SelectableText::setWithCode(std::string_view text)
{
    code_ = true;
    source_ = std::string(text);
    recolour();
}

void SelectableText::setMaximumTextWidth(int width)
{
    setMaximumWidth(width);
}

void SelectableText::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // The appearance is looked up for this widget, so a new parent calls for a fresh look.
    if (event->type() == QEvent::ParentChange) recolour();
}

void SelectableText::recolour()
{
    const Appearance appearance = Theme::appearanceOf(this);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color_.resolve(appearance));
    setPalette(colours);
    if (!code_) return;
    // Rich text only to mark the code spans; every piece is escaped first.
    QString html;
    const QString mono = Studio::monoFamily().toHtmlEscaped();
    const QString ink = Studio::ink.resolve(appearance).name();
    for (const auto& span : SpeedScreenTexts::spans(source_)) {
        const QString piece = qtText(span.text).toHtmlEscaped();
        // The three-argument arg() fills its places in one pass, so a "%1" inside the page's own
        // words stays as it is.
        if (span.code)
            html += QStringLiteral("<span style=\"font-family:'%1'; font-size:12px; color:%2\">%3</span>")
                        .arg(mono, ink, piece);
        else
            html += piece;
    }
    setTextFormat(Qt::RichText);
    setText(html);
}

} // namespace talvix
