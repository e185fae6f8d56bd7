/*
 * Loads a shared module and looks up one entry, preferring the program's own folder.
 */
#include "platform/module.h"

#include <dlfcn.h>

#include <string>

#include "platform/paths.h"

namespace kovra {

void* LoadModuleSymbol(std::string_view fileName, std::string_view entryName) {
    const std::string name(fileName);
    const std::string beside = ResolvePath(ProgramFolder() + name);
    // A bare name without a slash makes `dlopen` search the system's path.
    void* module = dlopen((FileExists(beside) ? beside : name).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return nullptr;
    void* entry = dlsym(module, std::string(entryName).c_str());
    if (!entry) dlclose(module);
    return entry;
}

}  // namespace kovra
