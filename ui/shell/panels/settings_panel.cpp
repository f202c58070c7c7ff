/*
 * Supplies a settings page's texts, choices and current selections from the shell's state, and
 * turns a pick into a "preferences" action. A pick is checked against the tables below and sent on
 * without being kept here; the selection follows whatever the state holds. Only the last announced
 * theme list is remembered, to decide when themesChanged goes out.
 */
#include "shell/panels/settings_panel.h"

#include "shell/desktop_shell_state.h"
#include "shell/panels/licences.h"
#include "state/app_state.h"

#include <QVariantMap>

#include <algorithm>
#include <array>

namespace travaline {

namespace {

struct Language {
    const char* code;
    const char* name;
};
// The row order ties languages() to languageIndex(), and English stays first because row 0 is the
// fallback.
constexpr std::array<Language, 4> kLanguages{{
    {"en", "English"},
    {"zh", "简体中文"},
    {"fa", "فارسی"},
    {"ar", "العربية"},
}};
// Each word is at once the value sent, the glyph name and the catalogue key of its label. theme()
// falls back to "system", so that entry must stay.
constexpr std::array<const char*, 3> kThemes{"light", "dark", "system"};

} // namespace

// themes() reads the member shell while shownThemes is being initialised, so the header must
// declare shell first.
SettingsPanel::SettingsPanel(DesktopShellState& shell) : shell(shell), shownThemes(themes()) {
    connect(&shell, &DesktopShellState::changed, this, [this] {
        emit changed();
        // Compared by content: a change of the busy flag alone leaves the list equal, while new
        // label words announce it.
        if (QVariantList next = themes(); next != shownThemes) {
            shownThemes = std::move(next);
            emit themesChanged();
        }
    });
}

QString SettingsPanel::heading() const {
    return shell.t("appearance");
}

QVariantList SettingsPanel::themes() const {
    QVariantList segments;
    for (const char* value : kThemes) {
        segments.append(QVariantMap{
            {QStringLiteral("value"), QString::fromLatin1(value)},
            {QStringLiteral("label"), shell.t(value)},
            {QStringLiteral("glyph"), QString::fromLatin1(value)},
        });
    }
    return segments;
}

QString SettingsPanel::theme() const {
    // Any other value makes the frame follow the system, and the selection is never empty.
    const std::string current = shell.state().theme();
    const bool offered = std::find(kThemes.begin(), kThemes.end(), current) != kThemes.end();
    return QString::fromStdString(offered ? current : "system");
}

QString SettingsPanel::languageLabel() const {
    return shell.t("language");
}

QVariantList SettingsPanel::languages() const {
    QVariantList items;
    for (const Language& language : kLanguages) {
        items.append(QVariantMap{{QStringLiteral("value"), QString::fromLatin1(language.code)},
                                 {QStringLiteral("label"), QString::fromUtf8(language.name)}});
    }
    return items;
}

int SettingsPanel::languageIndex() const {
    const std::string current = shell.state().language();
    for (std::size_t index = 0; index < kLanguages.size(); ++index) {
        // Whole codes are compared, so "en-GB" matches no row and gives 0.
        if (current == kLanguages[index].code)
            return static_cast<int>(index);
    }
    return 0;
}

bool SettingsPanel::enabled() const {
    return !shell.state().busy();
}

QString SettingsPanel::licencesText() const {
    return shell.t("licenses");
}

QString SettingsPanel::licencesBackText() const {
    return shell.t("settings");
}

QString SettingsPanel::licencesBackName() const {
    return shell.t("back_to_settings");
}

QVariantList SettingsPanel::licences() const {
    QVariantList entries;
    for (const Licence& licence : builtInLicences()) {
        entries.append(QVariantMap{{QStringLiteral("name"), licence.component},
                                   {QStringLiteral("text"), licence.text}});
    }
    return entries;
}

void SettingsPanel::chooseTheme(const QString& chosen) {
    const std::string value = chosen.toStdString();
    if (std::find(kThemes.begin(), kThemes.end(), value) == kThemes.end())
        return;
    sendPreferences(value, shell.state().language());
}

void SettingsPanel::chooseLanguage(const QString& chosen) {
    const std::string value = chosen.toStdString();
    const bool offered =
        std::any_of(kLanguages.begin(), kLanguages.end(),
                    [&](const Language& language) { return value == language.code; });
    // The theme goes out as the state holds it, not through theme(), so a language change does not
    // turn one the client does not offer into "system".
    if (offered)
        sendPreferences(shell.state().theme(), value);
}

void SettingsPanel::sendPreferences(const std::string& theme, const std::string& language) {
    // Both choosers pass here; a pick made while busy is dropped, not queued.
    if (!enabled())
        return;
    shell.state().action("preferences", Json{{"theme", theme}, {"language", language}});
}

} // namespace travaline
