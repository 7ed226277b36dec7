#pragma once

#include <QWidget>

#include "TalvixApp/Studio/Appearance.h"
#include "TalvixCore/Screens/Pages/Indexability.h"

class QPainter;

namespace talvix {

struct PageRow;

// A page's one-word indexability verdict: a 6-point dot in the verdict's tone, then the word in
// secondary ink, 5 points apart, in the 11.5-point text face. Paints on any QPainter, so table
// cells draw the same label.
class IndexabilityLabel : public QWidget {
    Q_OBJECT
public:
    explicit IndexabilityLabel(const PageRow& page, QWidget* parent = nullptr);

    const Indexability& verdict() const { return verdict_; }
    void setPage(const PageRow& page);

    // Draws `verdict` at the leading edge of `rect`, vertically centred, cut with an ellipsis.
    static void paint(QPainter& painter, const QRectF& rect, const Indexability& verdict, Appearance appearance);
    static double width(const Indexability& verdict, const QPaintDevice* device = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Indexability verdict_;
};

} // namespace talvix
