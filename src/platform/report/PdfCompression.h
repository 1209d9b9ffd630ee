#pragma once
// The compression of the PDF files written on this thread while one of these
// lives. Qt's PDF writer packs every page at zlib's default level, which for
// a long list took a third of the time the file took to write; level 1 packs
// the same pages several times faster into a file about two fifths larger
// (a year's list of 10,010 vouchers: 1.5 MB instead of 1.1 MB).

namespace report {

inline constexpr int kPdfCompressionLevel = 1;

class PdfCompression {
public:
    explicit PdfCompression(int level = kPdfCompressionLevel);
    ~PdfCompression();
    PdfCompression(const PdfCompression&) = delete;
    PdfCompression& operator=(const PdfCompression&) = delete;

    // The level the PDF writer packs at on this thread now; -1: zlib's default.
    static int Current();

private:
    int m_before;
};

} // namespace report
