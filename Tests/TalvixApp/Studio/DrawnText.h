#pragma once

#include <memory>
#include <vector>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

namespace talvix::test {

// One run of text as a painter handed it to its device: the characters and where its baseline
// starts, in the device's coordinates.
struct DrawnRun {
    QString text;
    QPointF at;
    double width = 0;
};

// A paint device that keeps the text drawn on it and discards everything else, so a test reads
// what a widget really paints, after every eliding and placing, not what a model says it would.
class DrawnText : public QPaintDevice {
public:
    explicit DrawnText(QSize size) : size_(size), engine_(std::make_unique<Engine>(runs_)) {}
    ~DrawnText() override = default;

    QPaintEngine* paintEngine() const override { return engine_.get(); }
    const std::vector<DrawnRun>& runs() const { return runs_; }

    // The runs drawn by `widget` when it paints itself at its current size.
    static std::vector<DrawnRun> of(QWidget& widget)
    {
        DrawnText device(widget.size());
        widget.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
        return device.runs();
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(std::vector<DrawnRun>& runs) : QPaintEngine(AllFeatures), runs_(runs) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyTransform) transform_ = state.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            runs_.push_back({item.text(), transform_.map(at), item.width()});
        }
        Type type() const override { return User; }

    private:
        std::vector<DrawnRun>& runs_;
        QTransform transform_;
    };

    QSize size_;
    std::vector<DrawnRun> runs_;
    std::unique_ptr<Engine> engine_;
};

} // namespace talvix::test
