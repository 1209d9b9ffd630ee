#pragma once
// Memory that large work freed goes back to the system. The C library keeps
// what the threads beside the windows freed in pools of their own, ready for
// the next time; after an import of some hundred thousand rows that is
// hundreds of megabytes a program that then idles for hours never uses again.

namespace platform {

void GiveBackMemory();

} // namespace platform
