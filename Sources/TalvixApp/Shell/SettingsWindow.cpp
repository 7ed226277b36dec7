#include "TalvixApp/Shell/SettingsWindow.h"

#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "TalvixApp/Screens/SettingsView.h"

namespace talvix {

SettingsWindow::SettingsWindow(CrawlModel& model, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Kelmar Settings"));
    setFixedSize(windowSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    view_ = new SettingsView(model, this);
    column->addWidget(view_);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

void SettingsWindow::present(const QWidget* over)
{
    if (!placed_) {
        placed_ = true;
        QRect area = over ? over->frameGeometry() : QRect();
        if (area.isEmpty() && screen()) area = screen()->availableGeometry();
        if (!area.isEmpty()) move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

} // namespace talvix
