#include "platform/report/PdfCompression.h"

#include <zlib.h>

namespace report {

namespace {
thread_local int t_level = -1;
} // namespace

PdfCompression::PdfCompression(int level) : m_before(t_level)
{
    t_level = level;
}

PdfCompression::~PdfCompression()
{
    t_level = m_before;
}

int PdfCompression::Current()
{
    return t_level;
}

} // namespace report

// Qt's PDF writer starts each packed stream with deflateInit(). Defined here,
// this one is found before zlib's own (the program loads this library ahead
// of zlib) and packs at the level asked for on this thread, else at the
// caller's, doing what zlib's does: deflateInit2() with the default window,
// memory and strategy. Where a writer does not come here, its files are
// packed at the default level as before.
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize)
{
    const int asked = report::PdfCompression::Current();
    return deflateInit2_(stream, asked >= 0 ? asked : level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY, version,
                         streamSize);
}
