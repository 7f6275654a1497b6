#include "figure/framework/LoadedLibrary.h"

#include "core/framework/Errors.h"

#include <dlfcn.h>

using namespace Core;

TLoadedLibrary::TLoadedLibrary(const char* SoName, std::string Failure)
    : Handle(dlopen(SoName, RTLD_NOW | RTLD_LOCAL)), Failure(std::move(Failure))
{
    if (!Handle)
        throw TRunError(this->Failure + ": " + dlerror());
}

void* TLoadedLibrary::Symbol(const char* Name) const
{
    void* symbol = dlsym(Handle, Name);
    if (!symbol)
        throw TRunError(Failure + ": " + dlerror());
    return symbol;
}
