/*
 * Redirects imported calls by overwriting address slots in the running program's import table. The
 * constructor walks the imported libraries, compares names, and keeps each changed slot with the
 * address it held; the destructor writes that address back.
 */
#include "import_hook.h"

#include <windows.h>

#include <cstring>

namespace travaline::test_support {
namespace {

// Import slots may lie in read-only memory, so the page is made writable for this one store and
// then given back its former protection. VirtualProtect fails without a place for the old
// protection, which is why the second call passes one too.
void Write(std::uintptr_t* slot, std::uintptr_t value) {
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = value;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

} // namespace

ImportHook::ImportHook(const char* functionName, const void* replacement) {
    auto* const base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (const auto* library =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        // The names stay in the lookup table; the loader wrote the addresses into the slots.
        const auto* name =
            reinterpret_cast<const IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* slot = reinterpret_cast<std::uintptr_t*>(base + library->FirstThunk);
        for (; name->u1.AddressOfData != 0; ++name, ++slot) {
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), functionName) != 0)
                continue;
            // Saved before the slot is overwritten, since the replacement may be called, and ask
            // for Original, from then on.
            original = *slot;
            slots.push_back(slot);
            Write(slot, reinterpret_cast<std::uintptr_t>(replacement));
        }
    }
}

ImportHook::~ImportHook() {
    for (std::uintptr_t* slot : slots)
        Write(slot, original);
}

} // namespace travaline::test_support
