// The layer order of the source folders: the table in docs/modules.md lists
// them from the bottom up, one row per layer, and the `#include` lines of
// src/ keep to it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

// One folder (or file) of the table and the row it stands in, 0 the lowest.
struct Layer {
    QString path;   // relative to the source folder, "src/services/kit"
    int row = 0;
};

QString sourceDir()
{
    return qEnvironmentVariable("VELUNDA_SOURCE_DIR");
}

// The folders of the table under "| folder | library | holds |"; a
// `<module>` in a name stands for each folder there.
QList<Layer> layerTable(QString* why)
{
    QFile doc(sourceDir() + QStringLiteral("/docs/modules.md"));
    if (!doc.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *why = QStringLiteral("docs/modules.md cannot be read");
        return {};
    }
    static const QRegularExpression named(QStringLiteral("`(src(?:/[^`]*)?)`"));
    QList<Layer> layers;
    bool inTable = false;
    int row = 0;
    const QStringList lines = QString::fromUtf8(doc.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (!inTable) {
            inTable = line.startsWith(QLatin1String("| folder | library |"));
            continue;
        }
        if (!line.startsWith(QLatin1Char('|')))
            break;
        if (line.startsWith(QLatin1String("|---")))
            continue;
        const QString folders = line.section(QLatin1Char('|'), 1, 1);
        for (auto m = named.globalMatch(folders); m.hasNext();) {
            const QString path = m.next().captured(1);
            if (!path.endsWith(QLatin1String("/<module>"))) {
                layers.append({path, row});
                continue;
            }
            const QString parent = path.chopped(int(qstrlen("/<module>")));
            const QDir dir(sourceDir() + QLatin1Char('/') + parent);
            for (const QString& module : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                layers.append({parent + QLatin1Char('/') + module, row});
        }
        ++row;
    }
    if (layers.isEmpty())
        *why = QStringLiteral("docs/modules.md has no table under \"| folder | library | holds |\"");
    return layers;
}

// The folder of the table a file lies in: the innermost one.
const Layer* layerOf(const QList<Layer>& layers, const QString& file)
{
    const Layer* found = nullptr;
    for (const Layer& layer : layers) {
        const bool inside = file == layer.path || file.startsWith(layer.path + QLatin1Char('/'));
        if (inside && (!found || layer.path.size() > found->path.size()))
            found = &layer;
    }
    return found;
}

QString named(const Layer& layer)
{
    return QStringLiteral("%1 (row %2)").arg(layer.path).arg(layer.row + 1);
}

QStringList sourceFiles()
{
    QStringList files;
    const QDir root(sourceDir());
    QDirIterator it(sourceDir() + QStringLiteral("/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(root.relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

class tst_layers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tableNamesEveryFolder();
    void lowerFolderNeverInsideHigher();
    void includesGoDownOnly();

private:
    QList<Layer> m_layers;
};

void tst_layers::initTestCase()
{
    QVERIFY2(!sourceDir().isEmpty(), "VELUNDA_SOURCE_DIR is not set (ctest sets it)");
    QString why;
    m_layers = layerTable(&why);
    QVERIFY2(!m_layers.isEmpty(), qPrintable(why));
}

// Every folder of the table is there, and every source file lies in one.
void tst_layers::tableNamesEveryFolder()
{
    QStringList wrong;
    for (const Layer& layer : std::as_const(m_layers))
        if (!QFileInfo::exists(sourceDir() + QLatin1Char('/') + layer.path))
            wrong << layer.path + QStringLiteral(": in the table, not in the source tree");
    for (const QString& file : sourceFiles())
        if (!layerOf(m_layers, file))
            wrong << file + QStringLiteral(": in no folder of the table");
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// The tree shows the order: a folder inside another is of its layer or above.
void tst_layers::lowerFolderNeverInsideHigher()
{
    QStringList wrong;
    for (const Layer& inner : std::as_const(m_layers))
        for (const Layer& outer : std::as_const(m_layers))
            if (inner.path.startsWith(outer.path + QLatin1Char('/')) && inner.row < outer.row)
                wrong << named(inner) + QStringLiteral(" lies inside ") + named(outer);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// A file includes headers of its own folder and of folders in lower rows
// only; folders in one row include none of each other's.
void tst_layers::includesGoDownOnly()
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    const QDir root(sourceDir());
    QStringList wrong;
    for (const QString& file : sourceFiles()) {
        const Layer* from = layerOf(m_layers, file);
        if (!from)
            continue;   // tableNamesEveryFolder names it
        QFile source(root.filePath(file));
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(file));
        const QString text = QString::fromUtf8(source.readAll());
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const QString header = m.next().captured(1);
            // Beside the file, else from src/ (the include folder of every library).
            QString target = QDir::cleanPath(QFileInfo(file).path() + QLatin1Char('/') + header);
            if (!QFileInfo::exists(root.filePath(target)))
                target = QStringLiteral("src/") + header;
            if (!QFileInfo::exists(root.filePath(target)))
                continue;   // generated or from outside the tree
            const Layer* to = layerOf(m_layers, target);
            if (!to || to == from || to->row < from->row)
                continue;
            wrong << QStringLiteral("%1 includes %2: %3 includes %4")
                         .arg(file, header, named(*from), named(*to));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_layers)
#include "tst_layers.moc"
