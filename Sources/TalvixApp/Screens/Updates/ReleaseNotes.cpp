/*
 * Turns Markdown notes into a column of rich-text labels. build() splits the text into blocks,
 * richText() converts the inline styles of each block to HTML, and label() makes the widget with
 * its font, colour and link handling. Everything is built once in the constructor, with colours
 * resolved for the appearance at that moment. Notes without blocks give a single placeholder
 * label.
 */
#include "TalvixApp/Screens/Updates/ReleaseNotes.h"

#include "TalvixApp/Screens/Common/Dot.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Screens/Updates/InlineMarkdown.h"
#include "TalvixCore/Screens/Updates/ReleaseNotesBlocks.h"
#include "TalvixCore/Screens/Updates/UpdateTexts.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace talvix {

namespace {

constexpr double bodySize = 12.5;

QLabel* label(const QString& text, const QFont& font, DynamicColor color, Appearance appearance, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setWordWrap(true);
    // A row taller than its text keeps the text at its top, level with the bullet's dot.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Rich text is set outright rather than detected, so callers must pass text that is already
    // escaped.
    label->setTextFormat(Qt::RichText);
    label->setText(text);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    // With automatic opening off, QLabel emits linkActivated instead, which lets the handler below
    // check the address first.
    label->setOpenExternalLinks(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color.resolve(appearance));
    label->setPalette(palette);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    policy.setHeightForWidth(true); // wrapped lines: the height follows the width
    label->setSizePolicy(policy);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString& link) {
        // Only what the inline reader let through as a web address opens.
        if (isWebAddress(link.toStdString())) QDesktopServices::openUrl(QUrl(link));
    });
    return label;
}

} // namespace

ReleaseNotes::ReleaseNotes(const QString& markdown, QWidget* parent) : QWidget(parent), markdown_(markdown)
{
    build();
}

QString ReleaseNotes::richText(const QString& line, const QColor& linkColor)
{
    const std::string text = line.toStdString();
    const auto runs = readInlineMarkdown(text);
    // pre-wrap keeps runs of spaces that HTML would otherwise fold into one.
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    if (!runs) return html + line.toHtmlEscaped() + QStringLiteral("</span>");
    for (const InlineRun& run : *runs) {
        // Escaping comes before any tag is added; done later, it would turn the tags themselves
        // into visible text.
        QString piece = QString::fromStdString(run.text).toHtmlEscaped();
        if (run.code)
            piece = QStringLiteral("<span style=\"font-family:'%1'\">%2</span>").arg(Studio::monoFamily(), piece);
        // Each style wraps what is there already, so code is innermost and a link outermost: a run
        // \"x\" with emphasis and strong becomes <b><i>x</i></b>.
        if (run.emphasis) piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
        if (run.strong) piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
        if (run.strike) piece = QStringLiteral("<s>") + piece + QStringLiteral("</s>");
        // The address is escaped too, so a quote in it can't end the href attribute. Passing all
        // the values to one arg() call fills them in together, so a %1 inside the notes stays as
        // written.
        if (run.link)
            piece = QStringLiteral("<a href=\"%1\" style=\"color:%2\">%3</a>")
                        .arg(QString::fromStdString(*run.link).toHtmlEscaped(), linkColor.name(), piece);
        html += piece;
    }
    return html + QStringLiteral("</span>");
}

QList<QLabel*> ReleaseNotes::blockLabels() const
{
    // The labels are direct children created in block order, which is the order findChildren gives
    // them in.
    return findChildren<QLabel*>();
}

void ReleaseNotes::build()
{
    const Appearance appearance = Theme::appearanceOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    const auto blocks = releaseNotesBlocks(markdown_.toStdString());
    if (blocks.empty()) {
        column->addWidget(label(QString::fromUtf8(UpdateTexts::noNotesText).toHtmlEscaped(), Studio::font(bodySize),
                                Studio::ink3, appearance, this));
        return;
    }
    const QColor linkColor = Studio::red.accent.resolve(appearance);
    bool first = true;
    for (const ReleaseNotesBlock& block : blocks) {
        const QString rich = richText(QString::fromStdString(block.text), linkColor);
        switch (block.kind) {
        case ReleaseNotesBlock::Kind::heading:
            // Extra room sets a heading off from the block before it; a heading that opens the
            // notes needs none.
            if (!first) column->addSpacing(8);
            column->addWidget(label(rich, Studio::font(13, QFont::DemiBold), Studio::ink, appearance, this));
            break;
        case ReleaseNotesBlock::Kind::paragraph:
            column->addWidget(label(rich, Studio::font(bodySize), Studio::ink2, appearance, this));
            break;
        case ReleaseNotesBlock::Kind::bullet: {
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            QLabel* text = label(rich, Studio::font(bodySize), Studio::ink2, appearance, this);
            auto* dot = new Dot(4.5, Studio::red.accent, this);
            // The dot's bottom edge sits 3.5 points above the text's first baseline.
            const int top = std::max(0, QFontMetrics(text->font()).ascent() - 3 - dot->height());
            auto* dotColumn = new QVBoxLayout;
            dotColumn->setContentsMargins(0, top, 0, 0);
            dotColumn->addWidget(dot);
            // The stretch takes up the height of wrapped lines, keeping the dot beside the first
            // one.
            dotColumn->addStretch();
            row->addLayout(dotColumn);
            row->addWidget(text, 1);
            column->addLayout(row);
            break;
        }
        }
        first = false;
    }
}

} // namespace talvix
