#pragma once

#include <QVariant>

#include <functional>
#include <memory>

class QWindow;

namespace travaline {

// The runner's update installer as the Qt program sees it. On Windows it drives the Win32
// installer for the program's window and routes that window's private messages to it; where
// the update framework does not exist, every request is refused.
class UpdateInstallerHost {
public:
    using Notify = std::function<void(const char* method)>;

    UpdateInstallerHost(QWindow& ownerWindow, Notify notify);
    ~UpdateInstallerHost();

    // Opens an update run for an "installUpdate" argument; false for every refusal.
    bool start(const QVariant& argument);

private:
    struct Platform;
    std::unique_ptr<Platform> platform;
};

} // namespace travaline
