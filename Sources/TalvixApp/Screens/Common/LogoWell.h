#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

#include "TalvixApp/Screens/Common/LogoImage.h"

namespace talvix {

class StudioButton;
class StyledText;

// A logo's drop well beside its buttons: a picture dropped on the well or chosen with the button
// becomes a PNG of at most 512 pixels; Remove clears it. Input that is no picture, or a picture
// too large to read, changes nothing and is refused with a message saying which in place of the
// help line, until the next logo or Remove. A picture is read and converted on a worker thread,
// so the window goes on while a huge one is shrunk; only the last choice counts, and a result
// that comes after a later choice, Remove or the well's end is dropped.
class LogoWell : public QWidget {
    Q_OBJECT
public:
    LogoWell(QString prompt, QSize well, QWidget* parent = nullptr);

    // How bytes become a logo, on a worker thread: `LogoImage::convert` unless set otherwise.
    using Conversion = std::function<LogoImage::Converted(const QByteArray&)>;

    const std::optional<QByteArray>& png() const { return png_; }
    // Shows `png` without emitting `changed`; a conversion under way no longer counts.
    void setPNG(std::optional<QByteArray> png);
    bool dropping() const { return dropping_; }
    // A chosen or dropped picture is being read; its logo, or its refusal, comes later.
    bool converting() const { return converting_; }
    void setConversion(Conversion conversion) { conversion_ = std::move(conversion); }

    // Starts taking the picture in the bytes; a refusal of them shows no message.
    void take(QByteArray bytes);
    void choose();
    void remove();

    StudioButton* chooseButton() const { return choose_; }
    StudioButton* removeButton() const { return remove_; }
    // Why the last file was refused; empty when it was not.
    const QString& refusal() const { return refusal_; }

signals:
    void changed(const std::optional<QByteArray>& png);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    class Well;
    // What a choice hands the worker: a picture, else (or when it gives none) a file; and how a
    // refusal names it (no message when empty).
    struct Source {
        std::optional<QByteArray> bytes;
        QImage image;
        std::optional<QString> path;
        QString name;
    };
    static LogoImage::Converted converted(const Source& source, const Conversion& conversion);
    void assign(std::optional<QByteArray> png);
    void refresh();
    // Converts the source on a worker thread and takes its result here, if it is still the last.
    void start(Source source);
    void finish(std::uint64_t ticket, const QString& name, LogoImage::Converted result);
    // Stops waiting for a conversion under way: its result will be dropped.
    void forget();
    void refuse(const QString& what, LogoImage::Converted::Refusal why);

    QString prompt_;
    std::optional<QByteArray> png_;
    bool dropping_ = false;
    bool converting_ = false;
    // Numbers the choices; a result is taken only for the latest.
    std::uint64_t ticket_ = 0;
    Conversion conversion_;
    QString refusal_;
    Well* well_ = nullptr;           // child widget
    StyledText* help_ = nullptr;     // child widget
    StudioButton* choose_ = nullptr; // child widget
    StudioButton* remove_ = nullptr; // child widget
};

} // namespace talvix
