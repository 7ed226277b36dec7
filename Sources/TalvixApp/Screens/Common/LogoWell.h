#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QWidget>

#include "TalvixApp/Screens/Common/LogoImage.h"

namespace talvix {

class StudioButton;
class StyledText;

// A logo's drop well beside its buttons: a picture dropped on the well or chosen with the button
// becomes a PNG of at most 512 pixels; Remove clears it. Input that is no picture, or a picture
// too large to read, changes nothing and is refused with a message saying which in place of the
// help line, until the next logo or Remove.
class LogoWell : public QWidget {
    Q_OBJECT
public:
    LogoWell(QString prompt, QSize well, QWidget* parent = nullptr);

    const std::optional<QByteArray>& png() const { return png_; }
    // Shows `png` without emitting `changed`.
    void setPNG(std::optional<QByteArray> png);
    bool dropping() const { return dropping_; }

    // Takes the picture in the bytes (of a chosen or dropped file); false when they hold none.
    bool take(const QByteArray& bytes);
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
    void assign(std::optional<QByteArray> png);
    void refresh();
    // Takes the picture in the bytes when they give one; says why they did not.
    LogoImage::Converted::Refusal takeOr(const QByteArray& bytes);
    // Takes the file's picture, or refuses the file by its name.
    void takeFile(const QString& path);
    void refuse(const QString& what, LogoImage::Converted::Refusal why);

    QString prompt_;
    std::optional<QByteArray> png_;
    bool dropping_ = false;
    QString refusal_;
    Well* well_ = nullptr;           // child widget
    StyledText* help_ = nullptr;     // child widget
    StudioButton* choose_ = nullptr; // child widget
    StudioButton* remove_ = nullptr; // child widget
};

} // namespace talvix
