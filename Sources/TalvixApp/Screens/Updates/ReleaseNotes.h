#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace talvix {

// The notes of an offered update: headings, bullet items and paragraphs, one per line, with their
// inline styles; the text is selectable and only http and https links open. Neither scrolls nor
// limits its height: the box around it does.
class ReleaseNotes : public QWidget {
    Q_OBJECT
public:
    explicit ReleaseNotes(const QString& markdown, QWidget* parent = nullptr);

    const QString& markdown() const { return markdown_; }
    // The labels of the blocks, in order (tests read them).
    QList<QLabel*> blockLabels() const;
    // The rich text of one line as the labels show it: styles of the inline reader, every piece of
    // text escaped; the line as written, unstyled, when the reader refuses it.
    static QString richText(const QString& line, const QColor& linkColor);

private:
    void build();

    QString markdown_;
};

} // namespace talvix
