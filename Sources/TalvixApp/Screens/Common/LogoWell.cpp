#include "TalvixApp/Screens/Common/LogoWell.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <QVBoxLayout>

#include "TalvixApp/Model/BoundedImageDecoder.h"
#include "TalvixApp/Screens/Common/Boxes.h"
#include "TalvixApp/Screens/Common/LogoImage.h"
#include "TalvixApp/Screens/Common/StyledText.h"
#include "TalvixApp/Studio/ContinuousShape.h"
#include "TalvixApp/Studio/FileChooser.h"
#include "TalvixApp/Studio/FocusRing.h"
#include "TalvixApp/Studio/Fonts.h"
#include "TalvixApp/Studio/Icon.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/StudioButton.h"
#include "TalvixApp/Studio/Theme.h"
#include "TalvixCore/Foundation/Support/PictureCost.h"

namespace talvix {

namespace {

constexpr double wellRadius = 12;

// A chosen file's bytes, read whole up to what the memory bound holds. A picture the bound admits
// can be far larger on disk than its decode (16 bits a sample, interlaced, barely compressed), so
// only a file beyond the bound itself is refused for its size; its header decides the rest. The
// bytes are copied rather than mapped: a file cut short while it is read (a network folder, a
// download still being written) then reads as no picture instead of ending the process.
class ChosenFile {
public:
    explicit ChosenFile(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return;
        tooLarge_ = file.size() > static_cast<qint64>(pictureMemoryLimit);
        if (!tooLarge_) bytes_ = file.readAll();
    }

    const QByteArray& bytes() const { return bytes_; }
    bool tooLarge() const { return tooLarge_; }

private:
    QByteArray bytes_;
    bool tooLarge_ = false;
};

// A file as a refusal names it.
QString quoted(const QString& path)
{
    return QStringLiteral("\u201C") + QFileInfo(path).fileName() + QStringLiteral("\u201D");
}

} // namespace

class LogoWell::Well : public QWidget {
public:
    Well(LogoWell& owner, QSize size) : QWidget(&owner), owner_(owner) { setFixedSize(size); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const Appearance appearance = Theme::appearanceOf(this);
        const QRectF box(rect());
        painter.fillPath(Studio::continuousRect(box, wellRadius), Studio::track.resolve(appearance));
        QPen dashes((owner_.dropping() ? Studio::red.accent : Studio::line2).resolve(appearance), 1.5);
        dashes.setDashPattern({4 / 1.5, 3 / 1.5});
        painter.setPen(dashes);
        painter.drawPath(
            Studio::continuousRect(Studio::insetForStroke(box, 1.5), Studio::radiusForStroke(wellRadius, 1.5)));

        std::optional<QImage> image = owner_.png() ? decodeImage(*owner_.png()) : std::nullopt;
        if (image) {
            const QRectF room = box.adjusted(10, 10, -10, -10);
            QSizeF fitted = QSizeF(image->size()).scaled(room.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(room.center().x() - fitted.width() / 2, room.center().y() - fitted.height() / 2,
                                     fitted.width(), fitted.height()),
                              *image);
            return;
        }
        const QColor ink = Studio::ink3.resolve(appearance);
        const QFont font = Studio::font(11, QFont::Normal, this);
        const double textHeight = QFontMetricsF(font).height();
        const double top = (height() - 20 - 4 - textHeight) / 2;
        Icon::paint(painter, Icon::Name::image, QRectF((width() - 20) / 2.0, top, 20, 20), ink);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(QRectF(0, top + 24, width(), textHeight), Qt::AlignHCenter | Qt::AlignTop, owner_.prompt_);
    }

private:
    LogoWell& owner_;
};

LogoWell::LogoWell(QString prompt, QSize well, QWidget* parent) : QWidget(parent), prompt_(std::move(prompt))
{
    setAcceptDrops(true);
    auto* row = Boxes::row(this, 14);
    well_ = new Well(*this, well);
    row->addWidget(well_, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    choose_ = new StudioButton({}, StudioButton::Kind::normal, true, this);
    remove_ = new StudioButton(QStringLiteral("Remove"), StudioButton::Kind::quiet, true, this);
    help_ = new StyledText(11, Studio::ink3, this);
    help_->setWrapping(true);
    column->addWidget(choose_, 0, Qt::AlignLeft);
    column->addWidget(remove_, 0, Qt::AlignLeft);
    column->addWidget(help_);
    row->addLayout(column, 1);
    // Back from the file chooser the focus is on the button that opened it; Return then is the
    // sheet's default action (Save, Export), not a second chooser. Space still presses it.
    for (StudioButton* button : {choose_, remove_})
        if (FocusRing* ring = FocusRing::of(button)) ring->leaveReturnToForm();
    connect(choose_, &QAbstractButton::clicked, this, &LogoWell::choose);
    connect(remove_, &QAbstractButton::clicked, this, &LogoWell::remove);
    refresh();
}

LogoWell::~LogoWell()
{
    // A reading that has not reached its conversion yet need not run for nobody.
    if (running_) *running_ = true;
}

void LogoWell::setPNG(std::optional<QByteArray> png)
{
    forget();
    png_ = std::move(png);
    refresh();
    setConverting(false);
}

void LogoWell::assign(std::optional<QByteArray> png)
{
    refusal_.clear();
    refresh();
    if (png == png_) return;
    png_ = std::move(png);
    refresh();
    emit changed(png_);
}

void LogoWell::take(QByteArray bytes)
{
    start({std::move(bytes), {}, std::nullopt, {}});
}

void LogoWell::choose()
{
    const auto path =
        FileChooser::current().openFile(this, QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.svg *.pdf)"));
    if (!path) return;
    start({std::nullopt, {}, *path, quoted(*path)});
}

LogoImage::Converted LogoWell::converted(const Source& source, const Conversion& conversion, const Stop& stop)
{
    LogoImage::Converted result{std::nullopt, LogoImage::Converted::Refusal::notAPicture};
    if (*stop) return result;
    std::optional<QByteArray> bytes = source.bytes;
    if (!source.image.isNull()) {
        QByteArray encoded;
        QBuffer buffer(&encoded);
        if (buffer.open(QIODevice::WriteOnly) && source.image.save(&buffer, "PNG")) bytes = std::move(encoded);
    }
    if (bytes) result = conversion(*bytes);
    if (result.png || !source.path || *stop) return result;
    const ChosenFile file(*source.path);
    if (file.tooLarge()) return {std::nullopt, LogoImage::Converted::Refusal::tooLarge};
    if (file.bytes().isEmpty() || *stop) return {std::nullopt, LogoImage::Converted::Refusal::notAPicture};
    return conversion(file.bytes());
}

void LogoWell::setConverting(bool converting)
{
    if (converting == converting_) return;
    converting_ = converting;
    refresh();
    emit convertingChanged(converting_);
}

void LogoWell::start(Source source)
{
    const std::uint64_t ticket = ++ticket_;
    setConverting(true);
    if (!running_) return read(std::move(source), ticket);
    // A huge picture's decode cannot be cut short, and a second one beside it would double what
    // the readings hold: the one under way is told it no longer counts, and this choice waits for
    // its end. A choice already waiting is chosen over.
    *running_ = true;
    queued_.emplace(std::move(source), ticket);
}

void LogoWell::read(Source source, std::uint64_t ticket)
{
    running_ = std::make_shared<std::atomic<bool>>(false);
    QPointer<LogoWell> self(this);
    const Conversion conversion = conversion_ ? conversion_ : Conversion(&LogoImage::convert);
    // A huge picture takes seconds to shrink; the window goes on meanwhile. The result comes back
    // through the application object, as the well may be gone by then.
    QThreadPool::globalInstance()->start([self, ticket, source = std::move(source), conversion, stop = running_] {
        LogoImage::Converted result = converted(source, conversion, stop);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, ticket, name = source.name, result = std::move(result)]() mutable {
                if (self) self->finish(ticket, name, std::move(result));
            },
            Qt::QueuedConnection);
    });
}

void LogoWell::finish(std::uint64_t ticket, const QString& name, LogoImage::Converted result)
{
    running_.reset();
    if (queued_) {
        auto [source, next] = std::move(*queued_);
        queued_.reset();
        read(std::move(source), next);
    }
    // A later choice, Remove or a logo set from outside came first: this one no longer counts.
    if (ticket != ticket_) return;
    if (result.png)
        assign(std::move(result.png));
    else if (!name.isEmpty())
        refuse(name, result.refusal);
    setConverting(false);
}

void LogoWell::forget()
{
    ++ticket_;
    queued_.reset();
    if (running_) *running_ = true;
}

void LogoWell::refuse(const QString& what, LogoImage::Converted::Refusal why)
{
    refusal_ = why == LogoImage::Converted::Refusal::tooLarge
                   ? what + QStringLiteral(" is too large a picture for Kelmar to read. Try a smaller copy of it.")
                   : what + QStringLiteral(" isn\u2019t a picture Kelmar can read. Try a PNG, JPEG, SVG or PDF file.");
    refresh();
}

void LogoWell::remove()
{
    forget();
    assign(std::nullopt);
    setConverting(false);
}

QString LogoWell::helpLine() const
{
    // The reading under way is the latest news: it goes before an earlier pick's refusal.
    if (converting_) return QStringLiteral("Reading picture\u2026");
    return refusal_.isEmpty() ? QStringLiteral("PNG, JPEG, SVG or PDF. Scaled to 512 px.") : refusal_;
}

void LogoWell::refresh()
{
    choose_->setTitle(png_ ? QStringLiteral("Change\u2026") : QStringLiteral("Choose Image\u2026"));
    remove_->setVisible(png_.has_value());
    help_->setColor(!converting_ && !refusal_.isEmpty() ? Studio::critical : Studio::ink3);
    help_->setText(helpLine());
    well_->update();
}

void LogoWell::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls() && !event->mimeData()->hasImage()) return;
    event->acceptProposedAction();
    dropping_ = true;
    well_->update();
}

void LogoWell::dragLeaveEvent(QDragLeaveEvent* event)
{
    QWidget::dragLeaveEvent(event);
    dropping_ = false;
    well_->update();
}

void LogoWell::dropEvent(QDropEvent* event)
{
    dropping_ = false;
    well_->update();
    const QMimeData* data = event->mimeData();
    event->acceptProposedAction();
    // Only the first dragged item counts: its picture, else the file it names.
    Source source{std::nullopt, data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage(), std::nullopt,
                  QStringLiteral("That")};
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().front().isLocalFile()) {
        source.path = data->urls().front().toLocalFile();
        source.name = quoted(*source.path);
    }
    if (source.image.isNull() && !source.path) {
        forget();
        refuse(source.name, LogoImage::Converted::Refusal::notAPicture);
        setConverting(false);
        return;
    }
    start(std::move(source));
}

} // namespace talvix
