#pragma once

#include <string>

// What a library that cannot be loaded, or lacks a function, is to its
// user: a function that throws its error, with dlerror() as the detail.
using TLibraryFailure = void (*)(const std::string& Detail);

// A shared library opened when it is first needed rather than at every
// start: a summary of quartaplot-cli draws nothing and reads no workbook,
// and mapping FreeType, libpng, fontconfig and what they need took half of
// its run. The library stays loaded for the process.
class TLoadedLibrary
{
public:
    TLoadedLibrary(const char* SoName, TLibraryFailure Failure);

    // Function := the library's Name of the same type.
    template <class TFunction>
    void Load(TFunction*& Function, const char* Name) const
    {
        Function = reinterpret_cast<TFunction*>(Symbol(Name));
    }

private:
    void* Symbol(const char* Name) const;

    void* Handle;
    TLibraryFailure Failure;
};

// A table of functions of a loaded library, TTable, with the functions
// Functions lists (a macro that applies its argument to each function's
// name), named as the library names them, and Getter(), which loads the
// library SoName on its first call and returns the table; a failure calls
// Failure (a TLibraryFailure).
#ifdef __EMSCRIPTEN__
// WebAssembly links the libraries in: the table holds their own functions.
#define QUARTAPLOT_LOADED_LIBRARY(TTable, Getter, SoName, Failure, Functions) \
    struct TTable                                                             \
    {                                                                         \
        Functions(QUARTAPLOT_LINKED_FUNCTION)                                 \
    };                                                                        \
    const TTable& Getter()                                                    \
    {                                                                         \
        static const TTable table;                                            \
        return table;                                                         \
    }
#define QUARTAPLOT_LINKED_FUNCTION(Name) decltype(&::Name) Name = &::Name;
#else
#define QUARTAPLOT_LOADED_LIBRARY(TTable, Getter, SoName, Failure, Functions) \
    struct TTable                                                             \
    {                                                                         \
        Functions(QUARTAPLOT_FUNCTION_POINTER)                                \
    };                                                                        \
    const TTable& Getter()                                                    \
    {                                                                         \
        static const TTable table = [] {                                      \
            const TLoadedLibrary library(SoName, Failure);                    \
            TTable loaded;                                                    \
            Functions(QUARTAPLOT_LOAD_FUNCTION) return loaded;                \
        }();                                                                  \
        return table;                                                         \
    }
#endif
#define QUARTAPLOT_FUNCTION_POINTER(Name) decltype(&::Name) Name = nullptr;
#define QUARTAPLOT_LOAD_FUNCTION(Name) library.Load(loaded.Name, #Name);
