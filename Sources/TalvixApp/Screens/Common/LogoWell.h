#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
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
// so the window goes on while a huge one is shrunk, and the help line says it is being read; only
// the last choice counts, and a result that comes after a later choice, Remove or the well's end
// is dropped. One picture is read at a time, so memory holds one picture's decode however fast the
// user chooses: a choice made during a reading waits for that reading's end, and a choice made
// while one waits takes its place.
class LogoWell : public QWidget {
    Q_OBJECT
public:
    LogoWell(QString prompt, QSize well, QWidget* parent = nullptr);
    ~LogoWell() override;

    // How bytes become a logo, on a worker thread: `LogoImage::convert` unless set otherwise. A
    // chosen file's bytes are its mapped pages, there only for the call: a copy must be deep.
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
    // What the line under the buttons says: the help, a refusal or that a picture is being read.
    QString helpLine() const;

signals:
    void changed(const std::optional<QByteArray>& png);
    // `converting` turned on or off; turning off comes after the logo's `changed`, if it brought one.
    void convertingChanged(bool converting);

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
    // Set when the reading no longer counts: a reading not yet at its conversion skips it.
    using Stop = std::shared_ptr<std::atomic<bool>>;
    static LogoImage::Converted converted(const Source& source, const Conversion& conversion, const Stop& stop);
    void assign(std::optional<QByteArray> png);
    void refresh();
    void setConverting(bool converting);
    // Takes the source as the last choice: read now, or once the reading under way has ended.
    void start(Source source);
    // Converts the source on a worker thread and takes its result here, if it is still the last.
    void read(Source source, std::uint64_t ticket);
    void finish(std::uint64_t ticket, const QString& name, LogoImage::Converted result);
    // Stops waiting for a conversion under way: its result will be dropped. The caller turns
    // `converting` off once its own change is made, so that what waits for the end sees it.
    void forget();
    void refuse(const QString& what, LogoImage::Converted::Refusal why);

    QString prompt_;
    std::optional<QByteArray> png_;
    bool dropping_ = false;
    bool converting_ = false;
    // Numbers the choices; a result is taken only for the latest.
    std::uint64_t ticket_ = 0;
    // The reading on a worker thread, if any, and the choice that waits for its end.
    Stop running_;
    std::optional<std::pair<Source, std::uint64_t>> queued_;
    Conversion conversion_;
    QString refusal_;
    Well* well_ = nullptr;           // child widget
    StyledText* help_ = nullptr;     // child widget
    StudioButton* choose_ = nullptr; // child widget
    StudioButton* remove_ = nullptr; // child widget
};

} // namespace talvix
