#include "TalvixApp/Screens/Strategy/ShapedLines.h"

#include <memory>
#include <unordered_map>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QThread>

#include "TalvixApp/Studio/TextFitting.h"

namespace talvix::strategyparts::shapedlines {

namespace {

// Far more than one screen shows. Past it one kept line is let go for each new one, so that no
// single frame pays for destroying thousands of layouts at once.
constexpr std::size_t keptAtMost = 8192;

struct Line {
    QTextLayout layout;
    QTextLine line;
};

struct Key {
    QString text;
    QString font;
    int dpiX = 0;
    int dpiY = 0;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& key) const
    {
        return qHashMulti(0, key.text, key.font, key.dpiX, key.dpiY);
    }
};

struct ElisionKey {
    Key line;
    int mode = 0;
    double room = 0;
    bool operator==(const ElisionKey&) const = default;
};

struct ElisionKeyHash {
    std::size_t operator()(const ElisionKey& key) const
    {
        return qHashMulti(KeyHash{}(key.line), key.mode, key.room);
    }
};

// Owned by the application, so that the kept layouts (and the font engines they hold) go before
// the font database does.
class Store : public QObject {
public:
    using QObject::QObject;
    std::unordered_map<Key, std::unique_ptr<Line>, KeyHash> lines;
    std::unordered_map<ElisionKey, QString, ElisionKeyHash> elisions;
};

Store* store()
{
    static QPointer<Store> kept;
    QCoreApplication* application = QCoreApplication::instance();
    // Other threads (a report drawing in the background) shape as they go.
    if (!application || QThread::currentThread() != application->thread()) return nullptr;
    if (!kept) kept = new Store(application);
    return kept;
}

// Line and paragraph breaks, which `drawText` reads in its own way on a single line: such rare
// texts are left to it.
bool breaksLines(const QString& value)
{
    for (const QChar character : value) {
        const auto category = character.category();
        if (character.unicode() < 0x20 || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

// Lines as `drawText` lays them out: one line, no wrapping, trailing spaces counted.
std::unique_ptr<Line> shaped(const QString& value, const QFont& font, const QPaintDevice* device)
{
    auto made = std::make_unique<Line>();
    made->layout.setText(value);
    made->layout.setFont(device ? QFont(font, device) : font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    made->layout.setTextOption(option);
    made->layout.setCacheEnabled(true);
    made->layout.beginLayout();
    made->line = made->layout.createLine();
    if (made->line.isValid()) {
        made->line.setLineWidth(0x01000000);
        made->line.setPosition(QPointF(0, 0));
    }
    made->layout.endLayout();
    return made;
}

Key keyOf(QPainter& painter, const QString& value, const QFont& font)
{
    const QPaintDevice* device = painter.device();
    return {value, font.key(), device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0};
}

const Line& lineOf(QPainter& painter, const QString& value, const QFont& font, std::unique_ptr<Line>& unkept)
{
    Store* kept = store();
    if (!kept) {
        unkept = shaped(value, font, painter.device());
        return *unkept;
    }
    Key key = keyOf(painter, value, font);
    if (const auto found = kept->lines.find(key); found != kept->lines.end()) return *found->second;
    if (kept->lines.size() >= keptAtMost) kept->lines.erase(kept->lines.begin());
    auto made = shaped(value, font, painter.device());
    return *kept->lines.emplace(std::move(key), std::move(made)).first->second;
}

} // namespace

double width(QPainter& painter, const QString& value, const QFont& font)
{
    if (breaksLines(value)) return QFontMetricsF(font, painter.device()).horizontalAdvance(value);
    std::unique_ptr<Line> unkept;
    const Line& line = lineOf(painter, value, font, unkept);
    return line.line.isValid() ? line.line.naturalTextWidth() : 0;
}

QString elided(QPainter& painter, const QString& value, const QFont& font, Qt::TextElideMode mode, double room)
{
    const auto elide = [&] { return TextFitting::elided(value, mode, QFontMetricsF(font, painter.device()), room); };
    if (breaksLines(value)) return elide();
    if (width(painter, value, font) <= room) return value;
    Store* kept = store();
    if (!kept) return elide();
    ElisionKey key{keyOf(painter, value, font), static_cast<int>(mode), room};
    if (const auto found = kept->elisions.find(key); found != kept->elisions.end()) return found->second;
    if (kept->elisions.size() >= keptAtMost) kept->elisions.erase(kept->elisions.begin());
    return kept->elisions.emplace(std::move(key), elide()).first->second;
}

void paint(QPainter& painter, const QRectF& rect, const QString& value, const QFont& font, Qt::Alignment alignment)
{
    if (breaksLines(value)) {
        painter.setFont(font);
        painter.drawText(rect, alignment | Qt::AlignVCenter | Qt::TextSingleLine, value);
        return;
    }
    std::unique_ptr<Line> unkept;
    const Line& shapedLine = lineOf(painter, value, font, unkept);
    if (!shapedLine.line.isValid()) return;
    const QTextLine& line = shapedLine.line;
    // The placement `drawText` gives a single line: centred on the line's height, right or
    // centre alignment by its advance, clipped to the rectangle only where it spills over.
    const double height = line.ascent() + line.descent();
    const double advance = line.horizontalAdvance();
    double left = 0;
    if (alignment & Qt::AlignRight)
        left = rect.width() - advance;
    else if (alignment & Qt::AlignHCenter)
        left = (rect.width() - advance) / 2;
    const double top = (rect.height() - height) / 2;
    const double natural = line.naturalTextWidth();
    double boundsLeft = 0;
    if (alignment & Qt::AlignRight)
        boundsLeft = rect.width() - natural;
    else if (alignment & Qt::AlignHCenter)
        boundsLeft = (rect.width() - natural) / 2;
    const QRectF bounds(rect.x() + boundsLeft, rect.y() + top, natural, height);
    const bool clip = !rect.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    line.draw(&painter, QPointF(rect.x() + left, rect.y() + top));
    if (clip) painter.restore();
}

int kept()
{
    Store* kept = store();
    return kept ? static_cast<int>(kept->lines.size()) : 0;
}

} // namespace talvix::strategyparts::shapedlines
