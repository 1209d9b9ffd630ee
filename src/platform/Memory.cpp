#include "platform/Memory.h"

#include <cstdlib>   // defines __GLIBC__ on the C library that has malloc_trim

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void GiveBackMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);   // every pool, not only the calling thread's
#endif
}

} // namespace platform
