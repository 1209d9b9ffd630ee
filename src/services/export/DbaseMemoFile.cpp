/*
 * Writes memo texts as runs of whole blocks through a memory buffer. The constructor reserves the
 * header with zeros, add appends texts and counts blocks in m_next, and finish writes the real
 * header once that count is final. Call finish once, after the last add.
 */
#include "services/export/DbaseMemoFile.h"

#include "services/export/TargetWriting.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace exporting::detail {

// m_next starts just behind the header: block 512 / 64 = 8 for FoxPro, 512 / 512 = 1 for the
// others. It is computed from m_blockSize, which must stay declared before it.
MemoFile::MemoFile(MemoLayout layout, const QString& temp, const QString& shown, const QByteArray& tableName)
    : m_layout(layout), m_temp(temp), m_shown(shown), m_tableName(tableName),
      m_blockSize(layout == MemoLayout::FoxPro ? 64 : 512), m_next(kHeader / m_blockSize)
{
    // O_EXCL makes an existing temporary file an error instead of overwriting it.
    m_fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0)
        cannotWriteBecause(m_shown, errno);
    m_buffer.reserve((1 << 16) + 4096);
    m_buffer.append(kHeader, '\0');   // written again at the end, with the next free block
}

MemoFile::~MemoFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

quint64 MemoFile::add(const QByteArray& text)
{
    const quint64 first = m_next;
    const qsizetype start = m_buffer.size();
    char head[8];
    switch (m_layout) {
    case MemoLayout::DbaseIII:
        m_buffer += text;
        m_buffer += "\x1A\x1A";
        break;
    case MemoLayout::DbaseIV:
        head[0] = '\xFF';
        head[1] = '\xFF';
        head[2] = '\x08';
        head[3] = '\x00';
        qToLittleEndian<quint32>(quint32(text.size() + 8), head + 4);
        m_buffer.append(head, 8);
        m_buffer += text;
        break;
    case MemoLayout::FoxPro:
        qToBigEndian<quint32>(1, head);
        qToBigEndian<quint32>(quint32(text.size()), head + 4);
        m_buffer.append(head, 8);
        m_buffer += text;
        break;
    }
    const qint64 used = m_buffer.size() - start;
    // Rounds up to whole blocks. A FoxPro text of 100 bytes uses 108 with its head, so (108 + 63)
    // / 64 = 2 blocks, 20 bytes of padding, and m_next goes from 8 to 10.
    const qint64 blocks = (used + m_blockSize - 1) / m_blockSize;
    m_buffer.append(qsizetype(blocks * m_blockSize - used), '\0');
    m_next += quint64(blocks);
    // The header holds the next free block in four bytes.
    if (m_next > 0xFFFFFFFFu)
        cannotWrite(m_shown, QStringLiteral("zu groß"));
    if (m_buffer.size() >= (1 << 16))
        flush();
    return first;
}

void MemoFile::finish()
{
    flush();
    const QByteArray head = header();
    // Written at offset 0 over the zeros, which the flush before has put on disk.
    if (::pwrite(m_fd, head.constData(), size_t(head.size()), 0) != head.size())
        cannotWriteBecause(m_shown, errno);
    const int fd = m_fd;
    // Cleared before the close, so the destructor does not close the descriptor again if this one
    // fails.
    m_fd = -1;
    if (::close(fd) != 0)
        cannotWriteBecause(m_shown, errno);
    if (QFileInfo(m_temp).size() != qint64(m_next) * m_blockSize)
        cannotWriteAfter(m_shown, 0, QStringLiteral("unvollständig"));
}

QByteArray MemoFile::header() const
{
    QByteArray head(kHeader, '\0');
    char* at = head.data();
    switch (m_layout) {
    case MemoLayout::DbaseIII:
        qToLittleEndian<quint32>(quint32(m_next), at);
        break;
    case MemoLayout::DbaseIV:
        qToLittleEndian<quint32>(quint32(m_next), at);
        // At most eight bytes of the name fit; a shorter one leaves zeros behind it.
        std::memcpy(at + 8, m_tableName.constData(), size_t(qMin<qsizetype>(8, m_tableName.size())));
        qToLittleEndian<quint16>(quint16(m_blockSize), at + 20);
        break;
    case MemoLayout::FoxPro:
        qToBigEndian<quint32>(quint32(m_next), at);
        qToBigEndian<quint16>(quint16(m_blockSize), at + 6);
        break;
    }
    return head;
}

void MemoFile::flush()
{
    const char* at = m_buffer.constData();
    qsizetype left = m_buffer.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so it is reported as a full disk; a partial write
        // just continues with the rest.
        if (n <= 0)
            cannotWriteBecause(m_shown, n < 0 ? errno : ENOSPC);
        at += n;
        left -= n;
    }
    m_buffer.resize(0);   // keeps its room
}

} // namespace exporting::detail
