#include "TalvixApp/Shell/MainWindow.h"

#include "TalvixApp/Model/CrawlModel.h"
#include "TalvixApp/Shell/CloseWhileCrawling.h"
#include "TalvixApp/Model/PreferenceKeys.h"
#include "TalvixApp/Model/Preferences.h"
#include "TalvixApp/Shell/MainMenus.h"
#include "TalvixApp/Shell/StudioRoot.h"
#include "TalvixApp/Shell/WindowActivation.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace talvix {

namespace {

// A move or a resize by dragging comes as a stream of events; the frame is written once it rests.
constexpr int rememberDelayMilliseconds = 400;

WindowPlacement::Frame frameOf(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect rectOf(const WindowPlacement::Frame& frame)
{
    return {frame.x, frame.y, frame.width, frame.height};
}

} // namespace

MainWindow::MainWindow(CrawlModel& model, QWidget* parent) : QMainWindow(parent), preferences_(model.defaults())
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QString::fromLatin1(mainWindowTitle));
    setAttribute(Qt::WA_DeleteOnClose);
    root_ = new StudioRoot(model, this);
    setCentralWidget(root_);
    menus_ = new MainMenus(model, *menuBar());
    connect(root_, &StudioRoot::settingsRequested, this, &MainWindow::settingsRequested);
    connect(menus_, &MainMenus::settingsRequested, this, &MainWindow::settingsRequested);
    connect(menus_, &MainMenus::quitRequested, this, &MainWindow::quitRequested);
    remember_ = new QTimer(this);
    remember_->setSingleShot(true);
    remember_->setInterval(rememberDelayMilliseconds);
    connect(remember_, &QTimer::timeout, this, &MainWindow::rememberFrame);
    closing_ = new CloseWhileCrawling(model, *this);
    restoreFrame();
}

WindowPlacement::Frame MainWindow::workArea() const
{
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown) return frameOf(QRect(QPoint(0, 0), QSize(preferredSize.width, preferredSize.height)));
    QRect area = shown->availableGeometry();
    // The title bar and borders take room of the work area too.
    if (const QWindow* window = windowHandle()) area = area.marginsRemoved(window->frameMargins());
    return frameOf(area);
}

void MainWindow::fitMinimum()
{
    const auto least = WindowPlacement::minimum(designedMinimum, workArea());
    setMinimumSize(least.width, least.height);
}

void MainWindow::restoreFrame()
{
    fitMinimum();
    const auto text = preferences_.text(PreferenceKeys::mainWindowFrame);
    const auto remembered = text ? WindowPlacement::fromText(text->toStdString()) : std::nullopt;
    const auto area = workArea();
    placed_ = rectOf(
        WindowPlacement::place(remembered, preferredSize, WindowPlacement::minimum(designedMinimum, area), area));
    setGeometry(placed_);
    // Closed maximised, it opens maximised, over the frame it had before.
    if (preferences_.boolean(PreferenceKeys::mainWindowMaximized).value_or(false))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::rememberFrame()
{
    if (isMinimized()) return;
    // A maximised or full-screen window comes back maximised, and at the size it had before once
    // it is restored.
    preferences_.set(PreferenceKeys::mainWindowMaximized, isMaximized() || isFullScreen());
    const QRect frame = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    if (frame.isEmpty()) return;
    preferences_.set(PreferenceKeys::mainWindowFrame, QString::fromStdString(WindowPlacement::toText(frameOf(frame))));
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isVisible()) remember_->start();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The frame chosen before the title bar's size was known is corrected now that it is (a size
    // someone set since is left as it is); later the window follows its screen.
    if (geometry() == placed_)
        keepOnScreen();
    else
        fitMinimum();
    if (!followsScreen_ && windowHandle()) {
        followsScreen_ = true;
        connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::keepOnScreen);
    }
}

void MainWindow::keepOnScreen()
{
    fitMinimum();
    if (isMaximized() || isFullScreen()) return;
    const auto area = workArea();
    if (rectOf(area).contains(geometry())) return;
    setGeometry(rectOf(WindowPlacement::place(frameOf(geometry()), preferredSize,
                                              WindowPlacement::minimum(designedMinimum, area), area)));
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (isVisible()) remember_->start();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (isVisible()) remember_->start();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!closing_->allows()) {
        event->ignore();
        return;
    }
    remember_->stop();
    rememberFrame();
    QMainWindow::closeEvent(event);
}

} // namespace talvix
