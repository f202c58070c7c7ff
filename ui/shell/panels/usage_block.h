#pragma once

#include "travaline_app_export.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace travaline {

class DesktopShellState;

// The data-usage block that the connection and account panels both show: used against the
// allowance, a bar, and the date the allowance resets.
class TRAVALINE_APP_EXPORT UsageBlock : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(UsageBlockState)
    QML_UNCREATABLE("made by the desktop shell")
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString value READ value NOTIFY changed)
    Q_PROPERTY(double fill READ fill NOTIFY changed)
    Q_PROPERTY(bool resetsShown READ resetsShown NOTIFY changed)
    Q_PROPERTY(QString resets READ resets NOTIFY changed)

public:
    explicit UsageBlock(DesktopShellState& shell);

    QString label() const;
    // "12.3 GiB / 50.0 GiB" or "0.0 GiB / Unlimited", left to right in every language.
    QString value() const;
    double fill() const;
    bool resetsShown() const;
    QString resets() const;

signals:
    void changed();

private:
    double used() const;
    std::optional<double> limit() const;

    DesktopShellState& shell;
};

} // namespace travaline
