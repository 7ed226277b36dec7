#include "TalvixApp/Shell/SettingsWindow.h"

#include "TalvixApp/Screens/Common/BrandingEditor.h"
#include "TalvixApp/Screens/Common/LogoWell.h"
#include "TalvixApp/Screens/Settings/GeneralSettings.h"
#include "TalvixApp/Screens/Settings/SettingsView.h"
#include "TalvixCore/Foundation/Design/WindowPlacement.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

namespace talvix {

SettingsWindow::SettingsWindow(CrawlModel& model, QWidget* opener) : QWidget(nullptr)
{
    setWindowTitle(QStringLiteral("Kelmar Settings"));
    setMinimumSize(windowSize);
    resize(openingSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    view_ = new SettingsView(model, this);
    column->addWidget(view_);
    // The desktop's own keys for closing a window, with Ctrl+W among them once (a key bound twice
    // would fire neither).
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    keys << QKeySequence(Qt::Key_Escape);
    if (!keys.contains(QKeySequence(Qt::ControlModifier | Qt::Key_W)))
        keys << QKeySequence(Qt::ControlModifier | Qt::Key_W);
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
    if (opener) setScreen(opener->screen());
}

void SettingsWindow::present(QWidget* opener)
{
    QScreen* screen = opener && opener->screen() ? opener->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        setScreen(screen);
        QRect area = screen->availableGeometry();
        if (const QWindow* window = windowHandle()) area = area.marginsRemoved(window->frameMargins());
        const WindowPlacement::Frame available{area.x(), area.y(), area.width(), area.height()};
        // The first time it opens tall, though not to the screen's edges, where its frame would
        // not fit; later it keeps the size the user gave it.
        QSize preferred = size();
        if (!presented_) preferred.setHeight(std::min(openingSize.height(), area.height() * 9 / 10));
        presented_ = true;
        const auto frame = WindowPlacement::place(std::nullopt, {preferred.width(), preferred.height()},
                                                  {windowSize.width(), windowSize.height()}, available);
        setGeometry(frame.x, frame.y, frame.width, frame.height);
    }
    show();
    raise();
    activateWindow();
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    LogoWell* well = view_->general()->branding()->logoWell();
    if (!well->converting()) return QWidget::closeEvent(event);
    // Closing would take the well and its reading with it: the window only hides, and closes once
    // the logo is stored, unless it has been shown again meanwhile.
    event->ignore();
    hide();
    connect(
        well, &LogoWell::convertingChanged, this,
        [this](bool converting) {
            if (!converting && !isVisible()) close();
        },
        Qt::SingleShotConnection);
}

} // namespace talvix
