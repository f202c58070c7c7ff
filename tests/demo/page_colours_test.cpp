// The demo's sign-in page wears the client's theme: its stylesheet names the colour roles it
// uses, light and dark, and they must stay those of appTheme when the theme changes.

#include "shell/app_theme.h"

#include <QColor>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace travaline {
namespace {

using Roles = std::map<QString, QColor>;

// The custom properties ("--on-primary: #ffffff;") of one block of the stylesheet.
Roles rolesIn(const QString& block) {
    Roles roles;
    // Takes only lower-case names with six-digit hex values. A role written as #fff or rgb() is
    // not collected, and then shows up as missing in expectRoles.
    static const QRegularExpression property(QStringLiteral("--([a-z-]+):\\s*(#[0-9a-fA-F]{6});"));
    for (const auto& match : property.globalMatch(block))
        roles[match.captured(1)] = QColor(match.captured(2));
    return roles;
}

// These are the roles the page has to define, no more and no fewer. When the stylesheet starts
// using another one, it needs an entry here.
Roles expectedRoles(Brightness brightness) {
    const ColourScheme c = appTheme(brightness).colours;
    return {
        {QStringLiteral("primary"), c.primary},
        {QStringLiteral("on-primary"), c.onPrimary},
        {QStringLiteral("surface"), c.surface},
        {QStringLiteral("surface-container-low"), c.surfaceContainerLow},
        {QStringLiteral("on-surface"), c.onSurface},
        {QStringLiteral("on-surface-variant"), c.onSurfaceVariant},
        {QStringLiteral("outline"), c.outline},
        {QStringLiteral("outline-variant"), c.outlineVariant},
    };
}

void expectRoles(const Roles& page, Brightness brightness, const char* which) {
    const Roles expected = expectedRoles(brightness);
    // The loop below finds roles that are missing; comparing the sizes also finds extra ones.
    EXPECT_EQ(page.size(), expected.size()) << which << ": the page names other roles";
    for (const auto& [role, colour] : expected) {
        const auto found = page.find(role);
        // Stops before the end iterator is dereferenced. It leaves only this function, so the
        // caller still goes on to the other block.
        ASSERT_NE(found, page.end()) << which << ": --" << role.toStdString() << " missing";
        // Compares the #rrggbb form, in which the letter case used in the stylesheet makes no
        // difference.
        EXPECT_EQ(found->second.name(), colour.name()) << which << ": --" << role.toStdString();
    }
}

TEST(DemoSignInPage, StylesheetColoursAreTheClientThemes) {
    QFile file(QStringLiteral(SIGN_IN_PAGE_CSS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << SIGN_IN_PAGE_CSS;
    const QString css = QString::fromUtf8(file.readAll());
    const qsizetype dark = css.indexOf(QStringLiteral("@media (prefers-color-scheme: dark)"));
    // indexOf gives -1 when the block is absent, and 0 would leave no light part before it.
    ASSERT_GT(dark, 0) << "no dark block";
    // The block ends at the first brace that starts a line; indented braces inside it are passed
    // over.
    const qsizetype darkEnd = css.indexOf(QStringLiteral("\n}"), dark);
    ASSERT_GT(darkEnd, dark);

    expectRoles(rolesIn(css.left(dark)), Brightness::Light, "light");
    expectRoles(rolesIn(css.mid(dark, darkEnd - dark)), Brightness::Dark, "dark");
}

} // namespace
} // namespace travaline
