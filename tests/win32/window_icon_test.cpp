// The icon the program gives its window comes from the compiled resources: resource_probe.exe
// carries exactly the resource script of travaline_windows.

#include "win32/window_icon.h"

#include "test_files.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace travaline {
namespace {

// The width of an icon's image, or 0.
int IconWidth(HICON icon) {
    ICONINFO info{};
    // GetIconInfo makes new bitmaps that belong to the caller, hence the deletes below. A black
    // and white icon has no colour bitmap; its mask then serves instead, doubled in height but not
    // in width.
    if (icon == nullptr || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// Maps resource_probe.exe as data, so the icons come from its resources while none of its code
// runs.
class ProductIcon : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring probe = test_support::ExecutableFolder() + L"resource_probe.exe";
        module = LoadLibraryExW(probe.c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        if (module != nullptr)
            FreeLibrary(module);
    }

    HMODULE module = nullptr;
};

TEST_F(ProductIcon, LoadsFromTheCompiledResourcesAtTheSizeAsked) {
    for (const int size : {16, 24, 32, 48, 256}) {
        const HICON icon = LoadProductIcon(module, size);
        ASSERT_NE(icon, nullptr) << size;
        EXPECT_EQ(IconWidth(icon), size);
        DestroyIcon(icon);
    }
}

TEST_F(ProductIcon, WindowAndItsClassCarryTheIcon) {
    test_support::TestWindow window(L"ProductIconTest");
    ASSERT_NE(window.handle(), nullptr);
    // The class must start without an icon, or the checks below could pass on one that was there
    // before ApplyProductIcon ran.
    ASSERT_EQ(GetClassLongPtrW(window.handle(), GCLP_HICON), 0);
    ASSERT_TRUE(ApplyProductIcon(window.handle(), module));

    auto* const bigIcon =
        reinterpret_cast<HICON>(SendMessageW(window.handle(), WM_GETICON, ICON_BIG, 0));
    auto* const smallIcon =
        reinterpret_cast<HICON>(SendMessageW(window.handle(), WM_GETICON, ICON_SMALL, 0));
    // The expected widths are asked of the system rather than fixed, as they can differ with the
    // display scaling.
    EXPECT_EQ(IconWidth(bigIcon), GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(IconWidth(smallIcon), GetSystemMetrics(SM_CXSMICON));
    // Comparing handles, not just widths, shows that the class and the window share the same two
    // icons rather than holding separate copies.
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(window.handle(), GCLP_HICON)), bigIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(window.handle(), GCLP_HICONSM)), smallIcon);
}

TEST_F(ProductIcon, ModuleWithoutTheIconChangesNothing) {
    // The test program itself carries no resources.
    const HINSTANCE bare = GetModuleHandleW(nullptr);
    // Failure has to show in the return value and leave both the window and its class without a
    // big icon.
    EXPECT_EQ(LoadProductIcon(bare, 32), nullptr);
    test_support::TestWindow window(L"ProductIconMissingTest");
    ASSERT_NE(window.handle(), nullptr);
    EXPECT_FALSE(ApplyProductIcon(window.handle(), bare));
    EXPECT_EQ(SendMessageW(window.handle(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_EQ(GetClassLongPtrW(window.handle(), GCLP_HICON), 0);
}

} // namespace
} // namespace travaline
