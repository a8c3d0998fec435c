// The delay-loaded DLLs (OpenGL, GLU, the multimedia timer: none of them a
// KnownDLL, see cmake/TintpairDelayLoad.cmake) come from the system folder
// only. Left to itself the delay-load helper would call LoadLibrary, which
// looks in the program's folder first, where a download may have left a file
// of the same name; the helper asks this file's hook before it loads
// anything. And every delay-loaded function is bound before main rather than
// at its first call: the stubs binutils 2.40 makes for that first call keep
// the integer argument registers but not the floating-point ones, so
// gluOrtho2D or glColor4f would get garbage the first time.

#include <windows.h>

#include <delayimp.h>

#include <cstring>
#include <initializer_list>

#include "delay_load_descriptors.h"

// The linker's name for the program's own image, and the C runtime's
// delay-load helper, which its header does not declare.
extern "C" {
extern IMAGE_DOS_HEADER __ImageBase;                                           // NOLINT(bugprone-reserved-identifier)
FARPROC WINAPI __delayLoadHelper2(PCImgDelayDescr descriptor, FARPROC* slot);  // NOLINT(bugprone-reserved-identifier)
}

namespace {

// Enough for the system folder's path and a DLL's name.
constexpr UINT kPathSize = MAX_PATH * 2;

HMODULE loadFromSystemFolder(const char* dll)
{
    // Searches the system folder alone, for the DLL and for what it imports.
    HMODULE module = LoadLibraryExA(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module != nullptr || GetLastError() != ERROR_INVALID_PARAMETER) {
        return module;
    }
    // Windows 7 without the update that brought that flag (KB2533623): the
    // full path, whose imports are then looked for beside it first.
    char path[kPathSize] = {};
    const UINT length = GetSystemDirectoryA(path, kPathSize);
    if (length == 0 || length + 1 + std::strlen(dll) >= kPathSize) {
        return nullptr;
    }
    path[length] = '\\';
    std::memcpy(path + length + 1, dll, std::strlen(dll) + 1);
    return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

FARPROC WINAPI onDelayLoad(unsigned notification, PDelayLoadInfo info)
{
    if (notification != dliNotePreLoadLibrary) {
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(loadFromSystemFolder(info->szDll));
}

template <typename T>
T* atRva(RVA rva)
{
    return reinterpret_cast<T*>(reinterpret_cast<char*>(&__ImageBase) + rva);
}

// Binds each slot of each descriptor through the helper, as a first call
// would; a DLL it cannot load stops the program there, as a first call would.
bool bindDelayLoadedFunctions()
{
    for (const ImgDelayDescr* descriptor : {TINTPAIR_DELAY_LOAD_DESCRIPTORS}) {
        auto* slots = atRva<FARPROC>(descriptor->rvaIAT);
        const auto* names = atRva<IMAGE_THUNK_DATA>(descriptor->rvaINT);
        for (int i = 0; names[i].u1.AddressOfData != 0; ++i) {
            static_cast<void>(__delayLoadHelper2(descriptor, &slots[i]));
        }
    }
    return true;
}

[[maybe_unused]] const bool kBound = bindDelayLoadedFunctions();

}  // namespace

// The helper's hook, by the name it looks for.
extern "C" {
PfnDliHook __pfnDliNotifyHook2 =
    onDelayLoad;  // NOLINT(bugprone-reserved-identifier,cppcoreguidelines-avoid-non-const-global-variables)
}
