/*
 * Test scaffolding that gives each test a private copy of the game. GameFixture builds a database
 * from a seed folder into a temporary directory, copies the pictures and sounds beside it, moves
 * the working directory there, points the database alias at the copy and then creates the
 * application. start or startGuarded builds the forms; stop, which the destructor also runs, tears
 * them down. MessageRecorder, a member of the fixture, captures every message box through the
 * platform's message script. The free helpers find, click and read named controls, measure what a
 * control draws, replace picture files with unreadable ones and schedule work for the next event
 * loop.
 */
#include "support/gamefixture.h"

#include "database/schema.h"
#include "database/setup.h"
#include "platform/controls.h"
#include "platform/data.h"
#include "platform/dataviews.h"
#include "platform/mediaplayer.h"
#include "platform/timer.h"
#include "shell/startup.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTimer>

#include <sys/stat.h>

namespace testing {

MessageRecorder::MessageRecorder() {
    // The lambda captures this, and the destructor unhooks it again, so no message is appended to
    // a recorder that is gone.
    platform::setMessageScript([this](const platform::Message& message) { messages_ << message; });
}

MessageRecorder::~MessageRecorder() {
    // Both the script and the scripted answer go back to their empty state, so the next recorder
    // starts with No as its answer.
    platform::setMessageScript({});
    platform::setScriptedAnswer(false);
}

void MessageRecorder::answerQuestions(bool yes) {
    platform::setScriptedAnswer(yes);
}

QStringList MessageRecorder::texts() const {
    QStringList result;
    for (const platform::Message& message : messages_)
        result << message.text;
    return result;
}

GameFixture::GameFixture(const QString& seedDir) {
    // An empty seedDir picks the source tree's data folder. The database file is written into the
    // temporary directory, so each fixture changes only its own copy.
    const QString seed = seedDir.isEmpty() ? QStringLiteral(K98_SOURCE_DIR "/data") : seedDir;
    database::buildDatabase(seed, dir_.filePath(QString::fromLatin1(database::databaseFileName)));
    const QDir assets(QStringLiteral(K98_RUN_DIR));
    // Copies every .bmp and .wav file of the run directory beside the database, so relative file
    // names resolve to these copies once that directory becomes current below.
    for (const QString& file :
         assets.entryList({QStringLiteral("*.bmp"), QStringLiteral("*.wav")}, QDir::Files))
        QFile::copy(assets.filePath(file), dir_.filePath(file));
    // The old working directory is kept for the destructor to return to.
    previousDir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    // Binds the alias to this fixture's file, so anything opened under that alias uses the copy
    // rather than a shared database.
    platform::Session::setAliasPath(QString::fromLatin1(database::databaseAlias),
                                    dir_.filePath(QString::fromLatin1(database::databaseFileName)));
    platform::Timer::setFastClock(true);
    platform::MediaPlayer::setAudioDeviceForTesting(true);
    // Created last, once the database, clock and audio settings above are in place.
    app_ = std::make_unique<platform::Application>();
}

GameFixture::~GameFixture() {
    // Teardown runs in reverse: forms first (stop does nothing if nothing was started), then the
    // application, then every session. The working directory moves back before the member dir_ is
    // removed after this body.
    stop();
    app_.reset();
    platform::Session::closeAll();
    platform::Timer::setFastClock(false);
    platform::MediaPlayer::setAudioDeviceForTesting(std::nullopt);
    QDir::setCurrent(previousDir_);
}

void GameFixture::sql(const QString& statement, const QVariantList& values) {
    // Goes through the session layer on the game's own alias, so a statement reads and changes the
    // same file the game uses.
    platform::Session::execute(QString::fromLatin1(database::databaseAlias), statement, values);
}

QStringList GameFixture::column(const QString& query, const QVariantList& values) {
    // Values bind in order to the query's ? placeholders. A failed query only logs a warning and
    // yields an empty list, just like a query that returns no rows.
    QSqlQuery q(platform::Session::connection(QString::fromLatin1(database::databaseAlias)));
    q.prepare(query);
    for (const QVariant& value : values)
        q.addBindValue(value);
    QStringList result;
    if (!q.exec())
        qWarning("query failed: %s", qPrintable(query));
    while (q.next())
        result << q.value(0).toString();
    return result;
}

// Unlike column, a failure here is silent: a failed query and a query with no row both return an
// invalid QVariant, so callers cannot tell them apart.
QVariant GameFixture::scalar(const QString& query, const QVariantList& values) {
    QSqlQuery q(platform::Session::connection(QString::fromLatin1(database::databaseAlias)));
    q.prepare(query);
    for (const QVariant& value : values)
        q.addBindValue(value);
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

void GameFixture::start() {
    started_ = true;
    shell::startGame();
}

int GameFixture::startGuarded() {
    // The flag is set before the guard runs, so stop and the destructor still call endGame even
    // when the guard reports a nonzero code.
    started_ = true;
    return platform::runProgram([] { shell::startGame(); });
}

void GameFixture::stop() {
    // started_ makes stop idempotent: a second call, or the destructor after an explicit stop,
    // does nothing.
    if (!started_)
        return;
    started_ = false;
    shell::endGame();
}

void click(QObject* form, const QString& name) {
    auto* button = component<QAbstractButton>(form, name);
    // QVERIFY2 returns from this function on failure, so a missing or disabled button fails the
    // test and is never clicked.
    QVERIFY2(button != nullptr, qPrintable(QStringLiteral("no button ") + name));
    QVERIFY2(button->isEnabled(), qPrintable(name + QStringLiteral(" is disabled")));
    button->click();
}

void mouseClick(QObject* form, const QString& name) {
    auto* button = component<QAbstractButton>(form, name);
    QVERIFY2(button != nullptr, qPrintable(QStringLiteral("no button ") + name));
    // There is no enabled check here, unlike click: the press goes through QTest's event delivery,
    // so whether it takes effect is up to the widget and its form.
    QTest::mouseClick(button, Qt::LeftButton);
}

QString caption(QObject* form, const QString& name) {
    QObject* control = form != nullptr ? form->findChild<QObject*>(name) : nullptr;
    // The order of tests matters: the specific kinds come before the plain QWidget fallback, which
    // would otherwise answer with a window title. A missing name gives a warning and an empty
    // string.
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* panel = qobject_cast<platform::Panel*>(control))
        return panel->caption();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    if (auto* widget = qobject_cast<QWidget*>(control))
        return widget->windowTitle();
    qWarning("no captioned component %s", qPrintable(name));
    return QString();
}

QStringList gridColumn(QObject* form, const QString& gridName, int column) {
    // A missing grid gives an empty list, after component has logged its warning.
    auto* grid = component<platform::DBGrid>(form, gridName);
    QStringList texts;
    for (int row = 0; grid != nullptr && row < grid->rowCount(); ++row)
        texts << grid->cellText(row, column);
    return texts;
}

int brightestPixel(QWidget* control) {
    // Only fully opaque pixels count, so antialiased or transparent edges never raise the result.
    // Lightness runs from 0 to 255, and a grab with no opaque pixel gives 0.
    const QImage drawn = control->grab().toImage();
    int brightest = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (const QColor pixel = drawn.pixelColor(x, y); pixel.alpha() == 255)
                brightest = std::max(brightest, pixel.lightness());
    return brightest;
}

void spoilPicture(const QString& path, const QString& how) {
    // The old file is removed first, so each way starts from nothing. The directory, pipe and link
    // cases return at once without writing any bytes.
    QFile::remove(path);
    if (how == QLatin1String("directory")) {
        QDir().mkpath(path);
        return;
    }
    if (how == QLatin1String("named pipe")) {
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            qWarning("cannot spoil %s", qPrintable(path));
        return;
    }
    if (how == QLatin1String("link to a device")) {
        if (!QFile::link(QStringLiteral("/dev/null"), path))
            qWarning("cannot spoil %s", qPrintable(path));
        return;
    }
    QByteArray bytes;
    if (how == QLatin1String("garbage")) {
        // A fixed seed makes the 5,000 garbage bytes identical on every run.
        QRandomGenerator noise(1998);
        for (int i = 0; i < 5000; ++i)
            bytes.append(static_cast<char>(noise.bounded(256)));
    } else if (how == QLatin1String("cut JPEG")) {
        // Random pixels keep the JPEG from compressing to almost nothing, so there is real scan
        // data to cut.
        QImage picture(64, 32, QImage::Format_RGB32);
        QRandomGenerator noise(1998);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, noise.generate());
        QBuffer jpeg(&bytes);
        jpeg.open(QIODevice::WriteOnly);
        picture.save(&jpeg, "JPEG");
        // FF DA is the JPEG start-of-scan marker, and the file is cut halfway between it and the
        // end. For a 4,000-byte file with the marker at 600, 600 + 1,700 = 2,300 bytes are kept.
        const qsizetype scan = bytes.indexOf("\xFF\xDA");
        bytes.truncate(scan + (bytes.size() - scan) / 2);
    } else if (how != QLatin1String("empty")) {
        constexpr int kHeader = 54;
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(Qt::green);
        picture.save(path, "BMP");
        QFile saved(path);
        saved.open(QIODevice::ReadOnly);
        // Keeps the 54-byte header plus only 100 bytes of pixels, far fewer than a 64 x 32 picture
        // needs.
        bytes = saved.readAll().left(kHeader + 100);
        if (how == QLatin1String("huge")) {
            const qint32 side = 60000;
            // Offsets 18 and 22 of the bitmap header hold width and height, little-endian. 60000
            // is 0xEA60, so each field gets the bytes 60 EA 00 00.
            for (const int at : {18, 22})
                for (int i = 0; i < 4; ++i)
                    bytes[at + i] = static_cast<char>(side >> (8 * i) & 0xff);
        }
    }
    QFile file(path);
    // Truncate overwrites the bitmap saved above. A failed open or a short write is only warned
    // about.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qWarning("cannot spoil %s", qPrintable(path));
}

void addSpoiledPictureRows() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    const QString unreadable =
        QStringLiteral("Cannot read picture \"%1\": Unsupported image format");
    QTest::newRow("garbage") << "garbage" << unreadable;
    // An empty file expects the same message as garbage.
    QTest::newRow("empty") << "empty" << unreadable;
    QTest::newRow("directory") << "directory"
                               << QStringLiteral("Cannot open file \"%2\". Is a directory");
    // Neither is ever read: a pipe without a writer would be waited on for
    // ever, a device read without end.
    QTest::newRow("named pipe") << "named pipe"
                                << QStringLiteral("Cannot open file \"%2\". It is a named pipe, "
                                                  "not a regular file");
    QTest::newRow("link to a device")
        << "link to a device"
        << QStringLiteral("Cannot open file \"%2\". It is a device, not a regular file");
    // "cut short" and "cut JPEG" expect the same message even though they are different formats.
    QTest::newRow("cut short") << "cut short"
                               << QStringLiteral("Cannot read picture \"%1\": The file ends "
                                                 "before its pixels do");
    QTest::newRow("cut JPEG") << "cut JPEG"
                              << QStringLiteral("Cannot read picture \"%1\": The file ends "
                                                "before its pixels do");
    QTest::newRow("huge") << "huge"
                          << QStringLiteral(
                                 "Cannot read picture \"%1\": 60000 x 60000 pixels is too large");
}

void whenIdle(std::function<void()> action) {
    // A zero-delay single shot runs when control next reaches an event loop, such as the one a
    // modal exec or message box starts, so the action can act on the form that is waiting.
    QTimer::singleShot(0, std::move(action));
}

} // namespace testing
