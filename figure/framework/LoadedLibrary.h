#pragma once

#include <string>

// A shared library opened when the figure first needs it rather than at
// every start: a summary of quartaplot-cli draws nothing, and mapping
// FreeType, libpng, fontconfig and what they need took half of its run.
// The library stays loaded for the process.
class TLoadedLibrary
{
public:
    // Failure starts the error's text; dlerror() follows it.
    TLoadedLibrary(const char* SoName, std::string Failure);

    // Function := the library's Name of the same type.
    template <class TFunction>
    void Load(TFunction*& Function, const char* Name) const
    {
        Function = reinterpret_cast<TFunction*>(Symbol(Name));
    }

private:
    void* Symbol(const char* Name) const;

    void* Handle;
    std::string Failure;
};

// A table of functions of a loaded library: the functions' pointers as
// members, named as the library names them.
#define QUARTAPLOT_FUNCTION_POINTER(Name) decltype(&::Name) Name = nullptr;
// Fills member Name of Functions from Library.
#define QUARTAPLOT_LOAD_FUNCTION(Name) Library.Load(Functions.Name, #Name);
