#pragma once

#include <QString>
#include <QWidget>

class QTimer;

namespace talvix {

class SpringAnimation;

// The cover laid over the screens while a saved crawl opens. It stays empty for its first 0.2 s,
// so a crawl that opens quickly never flashes it; then a spinner and its line fade in over a
// nearly opaque background. Covers its parent; clicks do not pass through.
class DelayedLoading : public QWidget {
    Q_OBJECT
public:
    explicit DelayedLoading(QString text, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    bool shown() const { return shown_; }

    static constexpr int delayMs = 200;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reveal();

    QString text_;
    bool shown_ = false;
    SpringAnimation* opacity_ = nullptr; // child object
    QTimer* spin_ = nullptr;             // child object
    int turn_ = 0;
};

} // namespace talvix
