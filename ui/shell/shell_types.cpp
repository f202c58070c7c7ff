#include "shell/shell_types.h"

#include "shell/accessible_extras.h"

#include <QJSEngine>

namespace travaline {

namespace {

AppFrame* viewFrame = nullptr;

// The engine would otherwise take a singleton it was handed as its own and end it with itself.
template <typename Object> Object* keptByItsOwner(Object* object) {
    if (object)
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

} // namespace

QUrl viewUrl(const QString& path) {
    return {QStringLiteral("qrc:/qt-project.org/imports/Travaline/") + path};
}

void setViewFrame(AppFrame& frame) {
    viewFrame = &frame;
    registerAccessibleExtras();
}

AppFrame* FrameSingleton::create(QQmlEngine*, QJSEngine*) {
    return keptByItsOwner(viewFrame);
}

ThemePalette* ThemeSingleton::create(QQmlEngine*, QJSEngine*) {
    return keptByItsOwner(viewFrame ? viewFrame->theme() : nullptr);
}

} // namespace travaline
