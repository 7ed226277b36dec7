#include "TalvixApp/Shell/TrayItem.h"

#include "TalvixApp/Shell/KelmarTrayMenu.h"
#include "TalvixApp/Studio/KelmarArtwork.h"
#include "TalvixApp/Studio/Palette.h"
#include "TalvixApp/Studio/Theme.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QPainter>
#include <QSystemTrayIcon>

namespace talvix {

namespace {

// Tray bars come light and dark and do not say which: the shape takes the accent colour, which
// reads on both.
QIcon trayIcon()
{
    const QColor color = Studio::red.accent.resolve(Appearance::dark);
    QIcon icon;
    for (QImage shape : KelmarArtwork::tray().representations) {
        QPainter painter(&shape);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(shape.rect(), color);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(shape));
    }
    return icon;
}

} // namespace

TrayItem::TrayItem(QObject* parent) : QObject(parent), menu_(std::make_unique<KelmarTrayMenu>())
{
    connect(menu_.get(), &KelmarTrayMenu::openRequested, this, &TrayItem::openRequested);
    connect(menu_.get(), &KelmarTrayMenu::quitRequested, this, &TrayItem::quitRequested);
    const bool tray = QSystemTrayIcon::isSystemTrayAvailable();
    QApplication::setQuitOnLastWindowClosed(!tray);
    if (!tray) return;
    icon_ = new QSystemTrayIcon(trayIcon(), this);
    icon_->setToolTip(QStringLiteral("Kelmar"));
    icon_->setContextMenu(menu_.get());
    // A click opens the menu as a pull-down, as the secondary click does.
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) menu_->popup(QCursor::pos());
    });
    icon_->show();
}

TrayItem::~TrayItem()
{
    // The icon refers to the menu; it goes first.
    delete icon_;
}

bool TrayItem::shown() const
{
    return icon_ && icon_->isVisible();
}

} // namespace talvix
