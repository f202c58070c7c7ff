// Reads the product's compiled resources back from resource_probe.exe, a program built with
// exactly the resource script of travaline_windows.

#include "update/release_version.h"
#include "win32/file_checks.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>
#include <vector>

namespace travaline {
namespace {

// Built on the first call and kept for the whole run, so the c_str() pointers taken from it stay
// valid.
const std::wstring& Probe() {
    static const std::wstring path = test_support::ExecutableFolder() + L"resource_probe.exe";
    return path;
}

// Gives an empty vector when the size query or the read fails, which the tests assert against
// before querying. VerQueryValueW hands out pointers into this buffer, so the vector must outlive
// them.
std::vector<BYTE> VersionBlock() {
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(Probe().c_str(), &unused);
    std::vector<BYTE> block(size, 0);
    if (size == 0 || !GetFileVersionInfoW(Probe().c_str(), 0, size, block.data()))
        block.clear();
    return block;
}

// Looks only in the string table for language 0409 and code page 04b0. An absent entry gives
// "(missing)", so it can't pass for one that is present but blank.
std::wstring StringValue(const std::vector<BYTE>& block, const std::wstring& name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\040904b0\\" + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || value == nullptr) {
        return L"(missing)";
    }
    std::wstring text(static_cast<const wchar_t*>(value), length);
    // The reported length counts the terminating zero, which would make the comparison with a
    // plain string fail.
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

TEST(VersionResource, FileAndProductVersionAreVersionAndBuild) {
    constexpr ReleaseVersion version = *ParseReleaseVersion(TRAVALINE_VERSION);
    const FileVersion expected{version.major, version.minor, version.patch, TRAVALINE_BUILD};
    EXPECT_EQ(ReadFileVersion(Probe().c_str()), expected);

    const std::vector<BYTE> block = VersionBlock();
    ASSERT_FALSE(block.empty());
    void* fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &fixed, &size));
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    // Each DWORD packs two 16-bit parts: version 1.2.3 with build 4 is 0x00010002 in MS and
    // 0x00030004 in LS. Comparing the halves therefore covers all four numbers.
    EXPECT_EQ(info->dwProductVersionMS, info->dwFileVersionMS);
    EXPECT_EQ(info->dwProductVersionLS, info->dwFileVersionLS);
    EXPECT_EQ(info->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(VersionResource, Texts) {
    const std::vector<BYTE> block = VersionBlock();
    ASSERT_FALSE(block.empty());
    const std::wstring version = test_support::Wide(TRAVALINE_VERSION);
    // Version 1.2.3 with build 4 gives "1.2.3+4"; FileDescription carries the version without the
    // build.
    const std::wstring versionAndBuild = version + L"+" + std::to_wstring(TRAVALINE_BUILD);
    EXPECT_EQ(StringValue(block, L"FileDescription"),
              test_support::Wide(TRAVALINE_PRODUCT_NAME) + L" " + version);
    EXPECT_EQ(StringValue(block, L"FileVersion"), versionAndBuild);
    EXPECT_EQ(StringValue(block, L"ProductVersion"), versionAndBuild);
    EXPECT_EQ(StringValue(block, L"InternalName"), L"travaline_windows");
    EXPECT_EQ(StringValue(block, L"ProductName"), L"travaline_windows");
    EXPECT_EQ(StringValue(block, L"OriginalFilename"), L"travaline_windows.exe");

    void* translation = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &translation, &size));
    // Four bytes are exactly one pair of language and code page. 1200 is 0x04b0, so the pair names
    // the same table as 040904b0 in StringValue and the two must change together.
    ASSERT_EQ(size, 4u);
    EXPECT_EQ(static_cast<const WORD*>(translation)[0], 0x0409);
    EXPECT_EQ(static_cast<const WORD*>(translation)[1], 1200);
}

// Maps the probe as data, so its resources can be read without running its code.
class ProbeResources : public ::testing::Test {
protected:
    void SetUp() override {
        module = LoadLibraryExW(Probe().c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override {
        // TearDown runs even after the assertion in SetUp has failed, when there is no module to
        // free.
        if (module != nullptr)
            FreeLibrary(module);
    }

    // Copies by explicit size, so zero bytes inside binary data survive; a missing resource gives
    // an empty string.
    std::string Resource(LPCWSTR name, LPCWSTR type) {
        const HRSRC found = FindResourceW(module, name, type);
        if (found == nullptr)
            return {};
        const HGLOBAL loaded = LoadResource(module, found);
        const auto* bytes = static_cast<const char*>(LockResource(loaded));
        return bytes == nullptr ? std::string() : std::string(bytes, SizeofResource(module, found));
    }

    HMODULE module = nullptr;
};

TEST_F(ProbeResources, IconGroup101HoldsSmallAndLargeSizes) {
    const std::string group = Resource(MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    ASSERT_GE(group.size(), 6u);
    // The count is a little-endian word at offset 4 of a 6-byte header, followed by 14 bytes per
    // entry: 04 00 means 4 entries and 62 bytes in all. The BYTE casts keep a char above 127 from
    // turning negative.
    const auto count =
        static_cast<std::size_t>(static_cast<BYTE>(group[4]) | static_cast<BYTE>(group[5]) << 8);
    ASSERT_EQ(group.size(), 6 + 14 * count);
    std::set<int> sizes;
    for (std::size_t entry = 0; entry < count; ++entry) {
        const int width = static_cast<BYTE>(group[6 + 14 * entry]);
        // The width is a single byte, so 256 doesn't fit and is stored as 0.
        sizes.insert(width == 0 ? 256 : width);
    }
    for (const int size : {16, 32, 48, 256})
        EXPECT_TRUE(sizes.count(size)) << size;
}

TEST_F(ProbeResources, ManifestRunsAsInvokerPerMonitorAwareOnWindows10) {
    const std::string manifest = Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find("uiAccess=\"false\""), std::string::npos);
    // Matching up to the closing tag pins the whole value: a list such as "PerMonitorV2,
    // PerMonitor" would fail.
    EXPECT_NE(manifest.find(">PerMonitorV2</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos);
}

} // namespace
} // namespace travaline
