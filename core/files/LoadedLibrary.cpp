/*
 * Wraps dlopen and dlsym, reporting a null result through Failure.
 */
#include "core/files/LoadedLibrary.h"

#include <dlfcn.h>

TLoadedLibrary::TLoadedLibrary(const char* SoName, TLibraryFailure Failure)
    : Handle(dlopen(SoName, RTLD_NOW | RTLD_LOCAL)), Failure(Failure)
{
    // Failure has to throw, or Symbol would search a null handle.
    if (!Handle)
        Failure(dlerror());
}

void* TLoadedLibrary::Symbol(const char* Name) const
{
    void* symbol = dlsym(Handle, Name);
    if (!symbol)
        Failure(dlerror());
    return symbol;
}
