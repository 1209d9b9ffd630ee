// velunda_sourcereader: reads one request of an import source (its tables,
// a table's fields or rows) and writes the answer to standard output. The
// program starts it as a short-lived child under limits of time and memory
// (exchange/SourceReader.h), so a damaged file cannot take the program down.

#include "exchange/SourceReader.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return exchange::AnswerSourceRequest(app.arguments().mid(1));
}
