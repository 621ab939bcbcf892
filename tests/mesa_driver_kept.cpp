#include <dlfcn.h>

// Mesa loads its driver when a display or an offscreen context first needs
// it and unloads it when the last one closes. The leak check at exit would
// then find the memory the driver keeps with no library left to name, and
// could not tell it from ours. Kept loaded for the whole run, the driver is
// named, and the suppressions can name it alone.
namespace {

const void* const driver = dlopen(PLENKO_MESA_DRIVER, RTLD_NOW | RTLD_NODELETE);

}  // namespace
