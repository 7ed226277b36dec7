/*
 * Takes a pasted list of addresses, parses it and shows what would be audited, what is refused and
 * whether a start is possible. An edit restarts the settle_ timer; when it runs out, readNow
 * parses the text into parsed_ and showParsed redraws the labels and button from it. A start click
 * reads again first, so the decision rests on the current text. Between an edit and the next
 * reading, parsed_ and the labels describe the older text. The static functions build the wording
 * from a ListInput alone.
 */
#include "TalvixApp/Screens/NewCrawl/ListField.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>

#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/Counts.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Screens/NewCrawl/FieldChrome.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"

namespace talvix {
namespace {

// The singular is used for exactly 1, so a zero count would take the plural.
QString counted(std::size_t count, const QString& one, const QString& many)
{
    return groupedCount(static_cast<std::int64_t>(count)) + QLatin1Char(' ') + (count == 1 ? one : many);
}

// Refused addresses are not counted: a list holding nothing else has a total of 0 and cannot be
// started.
std::size_t total(const ListInput& list)
{
    return list.pages.size() + list.sitemaps.size();
}

// "ftp://a.test/f (ftp: is not http: or https:)": the address as pasted and why it is left out.
QString refusal(const RefusedAddress& refused)
{
    QString line = QString::fromStdString(refused.address);
    if (!refused.reason.empty()) line += QStringLiteral(" (") + QString::fromStdString(refused.reason) + QStringLiteral(")");
    return line;
}

} // namespace

ListField::ListField(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* column = Boxes::column(this, 10, {14, 14, 14, 14});

    auto* area = new QWidget(this);
    area->setFixedHeight(150);
    placeholder_ = new StyledText(13, Studio::ink3, area);
    placeholder_->setMono(true);
    placeholder_->setWrapping(true);
    placeholder_->setText(QStringLiteral("Paste URLs or sitemaps, one per line, or a sitemap’s XML\n"
                                         "https://example.com/pricing\n"
                                         "https://example.com/sitemap.xml"));
    // Clicks and drags pass through the hint to the editor that shares its space.
    placeholder_->setAttribute(Qt::WA_TransparentForMouseEvents);
    editor_ = new QPlainTextEdit(area);
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setFont(Studio::monoFont(13, QFont::Normal, editor_));
    editor_->setAccessibleName(QStringLiteral("URLs to audit"));
    editor_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    editor_->viewport()->setAutoFillBackground(false);
    // A list of addresses has no use for a typed tab (a pasted spreadsheet keeps its own): Tab
    // moves on, so that the keyboard can leave the list for the mode switch and the options.
    editor_->setTabChangesFocus(true);
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(placeholder_, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    // Both widgets share one grid cell. The editor was created later, so it lies on top, and its
    // transparent background lets the hint show through.
    stack->addWidget(editor_, 0, 0);
    placeholder_->setContentsMargins(5, 8, 5, 8);
    column->addWidget(area);

    QHBoxLayout* row = nullptr;
    column->addWidget(Boxes::rowWidget(this, 8, &row));
    import_ = new StudioButton(QStringLiteral("Import .txt, .csv or .xml…"), StudioButton::Kind::normal, true, this);
    import_->setIcon(Icon::Name::importFile, 14);
    row->addWidget(import_, 0, Qt::AlignVCenter);
    summary_ = new StyledText(11.5, Studio::ink3, this);
    // The help for an empty list is a sentence; it wraps beside the buttons rather than being cut.
    summary_->setWrapping(true);
    // With an ignored width the sentence does not push the field wider; height-for-width gives it
    // the lines it needs when it wraps.
    QSizePolicy summaryPolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    summaryPolicy.setHeightForWidth(true);
    summary_->setSizePolicy(summaryPolicy);
    row->addWidget(summary_, 1, Qt::AlignVCenter);
    start_ = new StudioButton({}, StudioButton::Kind::primary, false, this);
    start_->setOnePressPerDoubleClick(true);
    row->addWidget(start_, 0, Qt::AlignVCenter);
    refused_ = new StyledText(11.5, Studio::critical, this);
    refused_->setElideMode(Qt::ElideMiddle);
    // A long refusal line must not set the field's minimum width either; it is elided to fit, and
    // the tooltip carries the rest.
    refused_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    refused_->hide();
    column->addWidget(refused_);

    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(settleMilliseconds);
    connect(settle_, &QTimer::timeout, this, &ListField::readNow);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        placeholder_->setVisible(editor_->document()->isEmpty());
        // Starting a running timer restarts it, so a burst of typing leads to one reading, 150 ms
        // after the last change.
        settle_->start();
        emit textChanged(text());
    });
    connect(import_, &QAbstractButton::clicked, this, &ListField::importRequested);
    connect(start_, &QAbstractButton::clicked, this, [this] {
        // The last edit may be less than 150 ms old. Reading now also covers a list just emptied:
        // the total becomes 0 and no start is requested.
        readNow();
        if (total(parsed_) > 0 && !stopping_) emit startRequested(text());
    });
    showParsed();
}

void ListField::setText(const QString& text)
{
    // setPlainText drops the undo history and the caret position, so equal text is left alone. New
    // text does fire textChanged, so it starts the timer and is reported just like typing.
    if (text != editor_->toPlainText()) editor_->setPlainText(text);
}

QString ListField::text() const
{
    return editor_->toPlainText();
}

void ListField::setStopping(bool stopping)
{
    stopping_ = stopping;
    showParsed();
}

void ListField::readNow()
{
    // Cancels a pending reading, which would otherwise parse the same text a second time.
    settle_->stop();
    parsed_ = AddressLists::parseList(text().toStdString());
    ++readings_;
    showParsed();
}

QString ListField::summary(const ListInput& list)
{
    // Empty groups are skipped: 2 pages and 1 sitemap give "2 URLs and 1 sitemap", no pages give
    // "1 sitemap".
    QStringList parts;
    if (!list.pages.empty()) parts << counted(list.pages.size(), QStringLiteral("URL"), QStringLiteral("URLs"));
    if (!list.sitemaps.empty())
        parts << counted(list.sitemaps.size(), QStringLiteral("sitemap"), QStringLiteral("sitemaps"));
    return parts.join(QStringLiteral(" and "));
}

QString ListField::summaryLine(const ListInput& list)
{
    if (total(list) == 0)
        return QStringLiteral(
            "Only these pages are audited; sitemaps are expanded and checked. Links are recorded, not followed.");
    return summary(list) + (list.isXML ? QStringLiteral(" from pasted XML") : QString()) +
           QStringLiteral(" · sitemaps are expanded and checked");
}

QString ListField::buttonTitle(const ListInput& list)
{
    // Any sitemap decides the title, since the number of pages it lists is not counted here. One
    // sitemap alone gives "Audit sitemap"; one sitemap with three pages gives "Audit sitemaps".
    if (!list.sitemaps.empty())
        return list.sitemaps.size() == 1 && list.pages.empty() ? QStringLiteral("Audit sitemap")
                                                               : QStringLiteral("Audit sitemaps");
    const std::size_t count = total(list);
    if (count >= 1) return QStringLiteral("Audit ") + counted(count, QStringLiteral("URL"), QStringLiteral("URLs"));
    return QStringLiteral("Audit list");
}

QString ListField::refusedLine(const ListInput& list)
{
    if (list.refused.empty()) return {};
    constexpr std::size_t named = 3;
    QStringList shown;
    // Five refused addresses are shown as the first three followed by "and 2 more"; with three or
    // fewer the ending is dropped.
    for (std::size_t index = 0; index < list.refused.size() && index < named; ++index)
        shown << refusal(list.refused[index]);
    QString line = QStringLiteral("Refused, cannot be crawled: ") + shown.join(QStringLiteral(", "));
    if (list.refused.size() > named)
        line += QStringLiteral(" and ") + groupedCount(static_cast<std::int64_t>(list.refused.size() - named)) +
                QStringLiteral(" more");
    return line;
}

QString ListField::summaryText() const
{
    return summary_->text();
}

bool ListField::placeholderShown() const
{
    return placeholder_->isVisibleTo(this);
}

// Run after each reading and each change of stopping_, so the labels and the button are set from
// the same parsed_.
void ListField::showParsed()
{
    const bool any = total(parsed_) > 0;
    summary_->setText(summaryLine(parsed_));
    const QString refused = refusedLine(parsed_);
    refused_->setText(refused);
    refused_->setVisible(!refused.isEmpty());
    // The whole list, for a line too long to show them all; plain text, as pasted.
    QStringList all;
    for (const auto& address : parsed_.refused)
        all << refusal(address).toHtmlEscaped();
    // The tags make Qt treat the tooltip as rich text, one address per line; this is why each
    // entry was escaped, or a pasted "<" would be read as markup.
    refused_->setToolTip(
        all.isEmpty() ? QString() : QStringLiteral("<p>") + all.join(QStringLiteral("<br>")) + QStringLiteral("</p>"));
    start_->setTitle(buttonTitle(parsed_));
    start_->setEnabled(any && !stopping_);
    // Dimmed only for an empty list: a stop in progress disables the button without fading it.
    auto* dim = qobject_cast<QGraphicsOpacityEffect*>(start_->graphicsEffect());
    // The effect is created on the first call, belongs to the button, and is found again on later
    // calls.
    if (!dim) {
        dim = new QGraphicsOpacityEffect(start_);
        start_->setGraphicsEffect(dim);
    }
    dim->setOpacity(any ? 1 : 0.45);
}

void ListField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintFieldPanel(painter, QRectF(rect()), Studio::line2, Theme::appearanceOf(this));
}

} // namespace talvix
