// The tray through Qt Widgets: on X11 a notification area takes icons only by XEmbed, which
// only QSystemTrayIcon speaks, and its menu is a QMenu inside a QApplication.
#include "shell/qt_tray_icon.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

namespace travaline {
namespace {

class WidgetsTrayIcon final : public QtTrayIcon {
public:
    explicit WidgetsTrayIcon(Handlers handlers) : handlers(std::move(handlers)) {
        QObject::connect(&icon, &QSystemTrayIcon::activated, &icon,
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             // The context menu pops up by itself on the other button.
                             if (reason == QSystemTrayIcon::Trigger)
                                 this->handlers.pressed();
                         });
    }

    bool isAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }

    bool show(const QString& iconFile) override {
        icon.setIcon(QIcon(iconFile));
        icon.show();
        return true;
    }

    void setTooltip(const QString& tooltip) override { icon.setToolTip(tooltip); }

    bool setMenu(const std::vector<TrayMenuItem>& items) override {
        auto next = std::make_unique<QMenu>();
        for (const TrayMenuItem& item : items) {
            if (item.isSeparator()) {
                next->addSeparator()->setEnabled(false);
                continue;
            }
            QAction* action = next->addAction(item.label);
            QObject::connect(action, &QAction::triggered, action,
                             [this, key = item.key] { handlers.chosen(key); });
        }
        icon.setContextMenu(next.get());
        menu = std::move(next);
        return true;
    }

    void hide() override { icon.hide(); }

private:
    Handlers handlers;
    std::unique_ptr<QMenu> menu;
    QSystemTrayIcon icon;
};

} // namespace

std::unique_ptr<QtTrayIcon> makeQtTrayIcon(QtTrayIcon::Handlers handlers) {
    return std::make_unique<WidgetsTrayIcon>(std::move(handlers));
}

std::unique_ptr<QGuiApplication> makeTrayApplication(int& argc, char** argv) {
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace travaline
