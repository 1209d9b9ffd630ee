#pragma once
// The memo file written beside a dBase or FoxPro table.

#include <QByteArray>
#include <QString>

namespace exporting::detail {

enum class MemoLayout { DbaseIII, DbaseIV, FoxPro };

// The memo file of a table, written beside it as its records are: each
// text in whole blocks of its own after a header of 512 bytes, the record
// holding the number of the text's first block. dBase III ends a text with
// two 0x1A, dBase IV heads it with FF FF 08 00 and its length (the head's
// eight bytes included), FoxPro with its type (1, text) and length,
// big-endian. The header holds the next free block.
class MemoFile {
public:
    // temp is written; shown, the memo file's real name, is named when it fails.
    MemoFile(MemoLayout layout, const QString& temp, const QString& shown, const QByteArray& tableName);
    ~MemoFile();
    MemoFile(const MemoFile&) = delete;
    MemoFile& operator=(const MemoFile&) = delete;

    // Appends the text (not empty); answers the number of its first block.
    quint64 add(const QByteArray& text);

    // Writes the rest and the header and closes the file. A full disk may
    // let writes fail unseen: the file's size tells.
    void finish();

private:
    static constexpr int kHeader = 512;

    QByteArray header() const;
    void flush();

    MemoLayout m_layout;
    QString m_temp;
    QString m_shown;
    QByteArray m_tableName;
    int m_blockSize;
    quint64 m_next;
    int m_fd = -1;
    QByteArray m_buffer;
};

} // namespace exporting::detail
