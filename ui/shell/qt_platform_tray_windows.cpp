// The tray through Qt's GUI module alone: on Windows its platform plug-in has a tray icon of its
// own and pops up Windows' own menu, so the client needs no Qt Widgets (a large DLL that wine
// reads into memory whole) and runs in a QGuiApplication.
#include "shell/qt_tray_icon.h"

#include <QIcon>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformmenu.h>
#include <qpa/qplatformsystemtrayicon.h>
#include <qpa/qplatformtheme.h>

namespace travaline {
namespace {

class NativeTrayIcon final : public QtTrayIcon {
public:
    explicit NativeTrayIcon(Handlers handlers) : handlers(std::move(handlers)) {
        if (const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme())
            icon.reset(theme->createPlatformSystemTrayIcon());
        if (!icon)
            return;
        QObject::connect(icon.get(), &QPlatformSystemTrayIcon::activated, icon.get(),
                         [this](QPlatformSystemTrayIcon::ActivationReason reason) {
                             // The plug-in pops the menu up by itself on the other button.
                             if (reason == QPlatformSystemTrayIcon::Trigger)
                                 this->handlers.pressed();
                         });
    }

    bool isAvailable() const override { return icon && icon->isSystemTrayAvailable(); }

    bool show(const QString& iconFile) override {
        if (!icon)
            return false;
        if (!installed) {
            icon->init();
            installed = true;
        }
        icon->updateIcon(QIcon(iconFile));
        icon->updateToolTip(tooltip);
        // Taking the icon away drops the plug-in's hold on its menu; the next show needs one.
        return menu || items.empty() || rebuildMenu();
    }

    void setTooltip(const QString& text) override {
        tooltip = text;
        if (icon && installed)
            icon->updateToolTip(tooltip);
    }

    bool setMenu(const std::vector<TrayMenuItem>& next) override {
        items = next;
        return rebuildMenu();
    }

    void hide() override {
        if (!icon || !installed)
            return;
        icon->cleanup();
        installed = false;
        rows.clear();
        menu.reset();
    }

private:
    bool rebuildMenu() {
        if (!icon)
            return false;
        // The plug-in shows the menu it made itself (updateMenu does nothing on Windows), one
        // per icon while the icon is shown, and leaves it to us to delete.
        if (!menu)
            menu.reset(icon->createMenu());
        if (!menu)
            return false;
        rows.clear();
        for (const TrayMenuItem& item : items) {
            std::unique_ptr<QPlatformMenuItem> row(menu->createMenuItem());
            if (!row)
                return false;
            row->setText(item.label);
            row->setIsSeparator(item.isSeparator());
            row->setEnabled(!item.isSeparator());
            if (!item.isSeparator()) {
                QObject::connect(row.get(), &QPlatformMenuItem::activated, row.get(),
                                 [this, key = item.key] { handlers.chosen(key); });
            }
            menu->insertMenuItem(row.get(), nullptr);
            rows.push_back(std::move(row));
        }
        return true;
    }

    Handlers handlers;
    // In this order, so that the rows leave the menu before it goes, and the menu goes before
    // the icon that shows it.
    std::unique_ptr<QPlatformSystemTrayIcon> icon;
    std::unique_ptr<QPlatformMenu> menu;
    std::vector<std::unique_ptr<QPlatformMenuItem>> rows;
    std::vector<TrayMenuItem> items;
    QString tooltip;
    bool installed = false;
};

} // namespace

std::unique_ptr<QtTrayIcon> makeQtTrayIcon(QtTrayIcon::Handlers handlers) {
    return std::make_unique<NativeTrayIcon>(std::move(handlers));
}

std::unique_ptr<QGuiApplication> makeTrayApplication(int& argc, char** argv) {
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace travaline
