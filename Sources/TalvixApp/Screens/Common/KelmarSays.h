#pragma once

#include <QString>
#include <QWidget>

namespace talvix {

class SpringAnimation;
class StyledText;

// The panel in which the mascot speaks: its mark in a circle, an upper-case eyebrow line with an
// optional view at its end, and what it says below. New content (a new id) slides up into place
// as the old fades; content under the same id is replaced in place. Regular (the tip card) or
// compact (the live screen's notes).
class KelmarSays : public QWidget {
    Q_OBJECT
public:
    explicit KelmarSays(bool compact, QWidget* parent = nullptr);

    void setEyebrow(const QString& eyebrow);
    // The eyebrow as shown, upper-cased.
    QString eyebrow() const;
    // Takes ownership of `view` (may be null), replacing the previous one.
    void setTrailing(QWidget* view);
    QWidget* trailing() const { return trailing_; }
    // Takes ownership of `content` (may be null for nothing said).
    void setContent(const QString& id, QWidget* content);
    QWidget* content() const { return content_; }
    const QString& contentID() const { return contentID_; }
    bool compact() const { return compact_; }
    // The new content is still coming in.
    bool transitioning() const;

    // A text in the bubble's speaking style, wrapping.
    StyledText* speech(const QString& text, QWidget* parent = nullptr) const;
    double textSize() const { return compact_ ? 13 : 14.5; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void placeContent(double progress);

    bool compact_;
    StyledText* eyebrow_ = nullptr;   // child widget
    QWidget* trailingSlot_ = nullptr; // child widget
    QWidget* trailing_ = nullptr;     // child of trailingSlot_
    QWidget* contentSlot_ = nullptr;  // child widget
    QWidget* content_ = nullptr;      // child of contentSlot_
    QString contentID_;
    SpringAnimation* arrival_ = nullptr; // child object; 0 when new content starts, 1 in place
};

} // namespace talvix
