// A platform plug-in in name only: Qt finds it by its key, "travalinefake", and loading it
// creates the file that TRAVALINE_FAKE_PLUGIN_MARKER names. It cannot make a platform, so a
// client that loads it also fails to start. The start-up test points the client at it through
// Qt's own command-line options, which the client must not act on.

#include <QObject>
#include <QtPlugin>

#include <cstdio>
#include <cstdlib>

namespace {

[[maybe_unused]] const bool g_loaded = [] {
    if (const char* marker = std::getenv("TRAVALINE_FAKE_PLUGIN_MARKER")) {
        if (std::FILE* file = std::fopen(marker, "w"))
            std::fclose(file);
    }
    return true;
}();

} // namespace

class FakePlatformPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "fake_platform_plugin.json")
};

#include "fake_platform_plugin.moc"
