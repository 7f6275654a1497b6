/*
 * Opens a shared library with dlopen when constructed and finds its functions with dlsym, either
 * failure becoming a TFigureError that carries dlerror's text.
 */
#include "figure/framework/LoadedLibrary.h"

#include "core/errors/Errors.h"

#include <dlfcn.h>

using namespace Core;

// RTLD_NOW binds the library's symbols here, so an unresolved one fails now and not in
// mid-drawing.
TLoadedLibrary::TLoadedLibrary(const char* SoName, TFigureFailure Failure)
    : Handle(dlopen(SoName, RTLD_NOW | RTLD_LOCAL)), Failure(Failure)
{
    if (!Handle)
        throw TFigureError(Failure, {}, dlerror());
}

void* TLoadedLibrary::Symbol(const char* Name) const
{
    void* symbol = dlsym(Handle, Name);
    if (!symbol)
        throw TFigureError(Failure, {}, dlerror());
    return symbol;
}
