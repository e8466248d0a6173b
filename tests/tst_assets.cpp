// The asset tool must write every picture and sound the game loads, in
// formats the game's loaders accept, and the same bytes on every run.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#ifndef K98_ASSETS_TOOL
#error "K98_ASSETS_TOOL must name the k98-assets executable"
#endif

namespace {

// Every picture the tool must write; each one also gets a row in the byte-for-byte comparison of
// two runs.
const QStringList kBitmaps = {"37.bmp",       "10.bmp",  "crowd.bmp", "15.bmp",
                              "kestra98.bmp", "ozl.bmp", "studio.bmp"};
// Every sound; each must parse as mono 16-bit PCM and differ from all the others.
const QStringList kWaves = {"punch1.wav",  "punch2.wav",  "punch3.wav",  "punch4.wav",
                            "punch5.wav",  "punch9.wav",  "bpunch1.wav", "bpunch2.wav",
                            "bpunch3.wav", "bpunch4.wav", "bpunch5.wav"};

// The sample rate every wave must declare; it also sets the 100 ms minimum length of 2,205
// samples.
constexpr int kRate = 22050;

// Every size of the application icon, as the hicolor theme lays them out.
constexpr int kIconSizes[] = {48, 64, 128, 256};
// %1 fills both places: size 48 gives "/hicolor/48x48/apps/k98.png", which is appended to an
// output directory.
const QString kIconPath = QStringLiteral("/hicolor/%1x%1/apps/k98.png");

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Offsets are in bytes from the start of the buffer; callers check its length before reading.
quint16 le16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 le32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

struct Wave {
    QString error; // empty when the file parsed
    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0;
    QByteArray data;
};

// Walks the RIFF chunks the way a player does, not assuming a fixed layout.
Wave parseWave(const QByteArray& b) {
    Wave w;
    // The first 12 bytes must be the "RIFF" tag, a size field and the "WAVE" tag.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") {
        w.error = "not RIFF/WAVE";
        return w;
    }
    // The RIFF size counts every byte after the tag and the size field themselves, so it must
    // equal the file size minus 8.
    if (le32(b, 4) != static_cast<quint32>(b.size() - 8)) {
        w.error = "RIFF size differs from the file size";
        return w;
    }
    bool haveFmt = false, haveData = false;
    qsizetype at = 12;
    // Chunks are visited in file order and unknown ones are skipped. A later fmt or data chunk
    // replaces an earlier one.
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const quint32 size = le32(b, at + 4);
        const qsizetype body = at + 8;
        // A chunk whose declared size runs past the buffer fails the parse instead of being read
        // out of range.
        if (body + size > b.size()) {
            w.error = QString("chunk %1 runs past the end").arg(QString::fromLatin1(id));
            return w;
        }
        // The fmt body holds the format at byte 0, channels at 2, sample rate at 4 and bits per
        // sample at 14. Bodies shorter than 16 bytes are ignored.
        if (id == "fmt " && size >= 16) {
            w.format = le16(b, body);
            w.channels = le16(b, body + 2);
            w.rate = le32(b, body + 4);
            w.bits = le16(b, body + 14);
            haveFmt = true;
        } else if (id == "data") {
            w.data = b.mid(body, size);
            haveData = true;
        }
        // An odd-sized chunk is followed by one pad byte. A 3-byte chunk at 12 has its body at 20,
        // and the next chunk starts at 24.
        at = body + size + (size & 1);
    }
    if (!haveFmt || !haveData)
        w.error = "missing fmt or data chunk";
    return w;
}

int peakOf(const QByteArray& pcm) {
    int peak = 0;
    // Reads 16-bit little-endian signed samples and ignores a trailing odd byte. The absolute
    // value is taken in an int, so -32768 counts as 32768.
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2)
        peak = std::max(peak,
                        std::abs(static_cast<int>(qFromLittleEndian<qint16>(pcm.constData() + i))));
    return peak;
}

bool runTool(const QStringList& args, int* exitCode) {
    QProcess tool;
    tool.start(QStringLiteral(K98_ASSETS_TOOL), args);
    // Waits two minutes at most. A timeout or a crash returns false and leaves *exitCode
    // unchanged.
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit)
        return false;
    *exitCode = tool.exitCode();
    return true;
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void refusesToRunWithoutAnOutputDirectory();
    void bitmapIsA24BitWindowsBitmapOfItsSize_data();
    void bitmapIsA24BitWindowsBitmapOfItsSize();
    void soundIsAudibleUnclippedMonoPcm_data();
    void soundIsAudibleUnclippedMonoPcm();
    void everySoundIsDifferent();
    void iconIsARoundBadgeOnATransparentGround_data();
    void iconIsARoundBadgeOnATransparentGround();
    void secondRunWritesIdenticalBytes_data();
    void secondRunWritesIdenticalBytes();

private:
    QTemporaryDir m_first;
    QTemporaryDir m_second;
    QString m_out; // first run's output, a directory the tool had to create
};

void TestAssets::initTestCase() {
    QVERIFY(m_first.isValid() && m_second.isValid());
    // A nested path that does not exist yet, so the tool must create it. The second run writes
    // into a directory that already exists.
    m_out = m_first.filePath(QStringLiteral("run/assets"));
    int code = -1;
    QVERIFY(runTool({m_out}, &code));
    QCOMPARE(code, 0);
    QVERIFY(runTool({m_second.path()}, &code));
    QCOMPARE(code, 0);
    for (const QString& dir : {m_out, m_second.path()}) {
        // Icons come from a separate run with --icons, written under each output's hicolor folder.
        QVERIFY(runTool({"--icons", dir + "/hicolor", "k98"}, &code));
        QCOMPARE(code, 0);
    }
}

void TestAssets::refusesToRunWithoutAnOutputDirectory() {
    int code = 0;
    // With no arguments at all, the tool must still finish normally but exit with a nonzero code.
    QVERIFY(runTool({}, &code));
    QVERIFY(code != 0);
}

void TestAssets::bitmapIsA24BitWindowsBitmapOfItsSize_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    // Sizes of the form areas each picture covers.
    QTest::newRow("main screen") << "37.bmp" << QSize(429, 581);
    QTest::newRow("fight screen") << "10.bmp" << QSize(1024, 768);
    QTest::newRow("crowd") << "crowd.bmp" << QSize(1024, 768);
    QTest::newRow("set-up and result") << "15.bmp" << QSize(612, 335);
    QTest::newRow("product logo") << "kestra98.bmp" << QSize(400, 130);
    QTest::newRow("studio emblem") << "ozl.bmp" << QSize(120, 120);
    QTest::newRow("studio logo") << "studio.bmp" << QSize(400, 200);
}

void TestAssets::bitmapIsA24BitWindowsBitmapOfItsSize() {
    QFETCH(QString, file);
    QFETCH(QSize, size);
    const QString path = m_out + '/' + file;
    const QByteArray b = readAll(path);
    QVERIFY2(b.size() > 54, qPrintable(file + " is missing or too short"));
    QVERIFY(b.startsWith("BM"));
    // In a Windows bitmap header, offset 2 holds the file size and offset 28 the bits per pixel.
    QCOMPARE(le32(b, 2), static_cast<quint32>(b.size()));
    QCOMPARE(le16(b, 28), quint16(24));
    const QImage img(path, "BMP");
    QVERIFY(!img.isNull());
    QCOMPARE(img.size(), size);
}

void TestAssets::soundIsAudibleUnclippedMonoPcm_data() {
    QTest::addColumn<QString>("file");
    for (const QString& f : kWaves)
        QTest::newRow(qPrintable(f)) << f;
}

void TestAssets::soundIsAudibleUnclippedMonoPcm() {
    QFETCH(QString, file);
    const QByteArray b = readAll(m_out + '/' + file);
    QVERIFY2(!b.isEmpty(), qPrintable(file + " is missing"));
    const Wave w = parseWave(b);
    QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
    // Format 1 is uncompressed PCM.
    QCOMPARE(w.format, quint16(1));
    QCOMPARE(w.channels, quint16(1));
    QCOMPARE(w.rate, quint32(kRate));
    QCOMPARE(w.bits, quint16(16));
    QCOMPARE(w.data.size() % 2, 0);
    // At least a tenth of a second: 22050 / 10 = 2,205 samples of two bytes each.
    QVERIFY2(w.data.size() / 2 >= kRate / 10, "shorter than 100 ms");
    const int peak = peakOf(w.data);
    // The peak must lie between 3,276 and 29,490, a tenth and nine tenths of 32767 with integer
    // division.
    QVERIFY2(peak >= 32767 / 10, "silent");
    QVERIFY2(peak <= 32767 * 9 / 10, "peak above 0.9 full scale");
}

void TestAssets::everySoundIsDifferent() {
    QSet<QByteArray> seen;
    for (const QString& f : kWaves)
        seen.insert(parseWave(readAll(m_out + '/' + f)).data);
    // The set only reaches the list's size when every data chunk is distinct.
    QCOMPARE(seen.size(), kWaves.size());
}

void TestAssets::iconIsARoundBadgeOnATransparentGround_data() {
    QTest::addColumn<int>("size");
    for (const int size : kIconSizes)
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void TestAssets::iconIsARoundBadgeOnATransparentGround() {
    QFETCH(int, size);
    const QString path = m_out + kIconPath.arg(size);
    QVERIFY2(readAll(path).startsWith("\x89PNG"), qPrintable(path + " is not a PNG"));
    const QImage icon(path, "PNG");
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
    // Clear in the corners, as a round badge on any panel or menu.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size - 1, size - 1)), 0);
    // The centre and a point near the top edge must be opaque; for size 48 those are (24, 24) and
    // (24, 3).
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 16)), 255);
}

void TestAssets::secondRunWritesIdenticalBytes_data() {
    QTest::addColumn<QString>("file");
    for (const QString& f : kBitmaps + kWaves)
        QTest::newRow(qPrintable(f)) << f;
    for (const int size : kIconSizes)
        QTest::newRow(qPrintable(QString("icon %1").arg(size))) << kIconPath.arg(size).mid(1);
}

void TestAssets::secondRunWritesIdenticalBytes() {
    QFETCH(QString, file);
    const QByteArray first = readAll(m_out + '/' + file);
    QVERIFY2(!first.isEmpty(), qPrintable(file + " is missing"));
    // Both directories were filled by separate runs in initTestCase, so any byte that differs
    // between the runs fails the row.
    QVERIFY(readAll(m_second.filePath(file)) == first);
}

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
