#pragma once
// Memory of this process as the kernel and the allocator see it.

#include <QtGlobal>

struct ResidentMemory {
    qint64 currentKb = -1;      // VmRSS
    qint64 peakKb = -1;         // VmHWM
};

ResidentMemory ReadResidentMemory();

// Restarts the peak (VmHWM) at the current size; false where the kernel
// does not allow it, in which case the peak counts from process start.
bool ResetResidentPeak();

// Bytes the allocator has handed out and not yet had back.
qint64 HeapInUse();

// Gives free heap pages back to the system so that a later rise is new use.
void ReturnFreeHeap();
