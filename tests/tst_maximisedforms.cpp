/*
 * Checks that the fight, help and tournament screens open maximised and lay themselves out for the
 * client area they get. The first test shows each screen inside a started game fixture. It checks
 * that the frame matches the screen's available area and that the background controls cover the
 * client rect exactly. It also checks that every visible control stays inside the rect and that
 * the foot and right-edge controls reach to within 60 pixels of the edges. The second test writes
 * an offscreen-platform config for each screen size and reruns this executable with only the first
 * test. It then counts the client size that the child logs.
 */
#include "support/gamefixture.h"

#include "fight/Speedbar.h"
#include "shell/helpcreditsunit.h"
#include "tournament/tournament32unit.h"

#include <QFile>
#include <QProcess>
#include <QRegion>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// Any name other than Mainbar or HelpCredits yields Tournament32, so a misspelt data row silently
// tests the tournament screen.
platform::Form* formNamed(const QString& name) {
    if (name == QLatin1String("Mainbar"))
        return Mainbar;
    if (name == QLatin1String("HelpCredits"))
        return HelpCredits;
    return Tournament32;
}

QRect placeOn(const QWidget* form, const QWidget* control) {
    // The control's origin is mapped into the form's coordinates, so nested controls are compared
    // in the same space as the form's rect.
    return QRect(control->mapTo(form, QPoint(0, 0)), control->size());
}

} // namespace

// The fight, help and tournament screens open maximised: the window system
// sizes them, and each lays itself out for the client area it is given.
class MaximisedFormsTest : public QObject {
    Q_OBJECT
private slots:
    void aMaximisedScreenFillsTheAreaItIsGiven_data() {
        QTest::addColumn<QString>("form");
        // What lies under everything else, the control at the foot and the
        // one at the right edge.
        QTest::addColumn<QStringList>("backgrounds");
        QTest::addColumn<QString>("foot");
        QTest::addColumn<QString>("right");
        QTest::newRow("fight screen") << "Mainbar" << QStringList{"Image2"} << "SpeedButton973"
                                      << "Image1";
        QTest::newRow("help") << "HelpCredits" << QStringList{"Panel1", "Image3"}
                              << "SpeedButton974"
                              << "Image3";
        QTest::newRow("tournament screen")
            << "Tournament32" << QStringList{"Panel1", "Image1"} << "DBText10"
            << "DBText31";
    }
    void aMaximisedScreenFillsTheAreaItIsGiven() {
        QFETCH(QString, form);
        QFETCH(QStringList, backgrounds);
        QFETCH(QString, foot);
        QFETCH(QString, right);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        platform::Form* screen = formNamed(form);
        screen->show();
        // Lets the window system apply the maximised state and size before any geometry is read.
        QCoreApplication::processEvents();
        QVERIFY(screen->isMaximized());
        // Frame geometry includes the window decorations, so it is this rect, not the client size,
        // that must match the available area.
        QCOMPARE(screen->frameGeometry(), QGuiApplication::primaryScreen()->availableGeometry());
        const QSize client = screen->size();
        // This exact line is what the rerun in the second test counts in the child's output.
        qInfo("laid out for %dx%d", client.width(), client.height());

        QRegion covered;
        for (const QString& name : backgrounds)
            covered += placeOn(screen, testing::component<QWidget>(screen, name));
        // Region equality fails on a gap in the backgrounds and also on any part of them lying
        // outside the form.
        QCOMPARE(covered, QRegion(screen->rect()));
        // Nothing is cut off at the edges.
        for (const QWidget* control : screen->findChildren<QWidget*>())
            if (control->isVisibleTo(screen))
                QVERIFY2(screen->rect().contains(placeOn(screen, control)),
                         qPrintable(control->objectName()));
        // Laid out for this client area, not for a smaller one.
        const QRect atFoot = placeOn(screen, testing::component<QWidget>(screen, foot));
        // With a 1020x764 client, for example, the foot control's bottom must be at least 704.
        QVERIFY2(atFoot.bottom() >= client.height() - 60, qPrintable(foot));
        const QRect atRight = placeOn(screen, testing::component<QWidget>(screen, right));
        QVERIFY2(atRight.right() >= client.width() - 60, qPrintable(right));
        screen->close();
    }

    // The same on screens of other sizes, each in a run of its own: a
    // screen's size is fixed for the life of the application.
    void aMaximisedScreenFillsTheAreaItIsGivenOnEveryScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("frame");
        QTest::newRow("1024 x 768 with a frame") << QSize(1024, 768) << true;
        QTest::newRow("1280 x 1024 without a frame") << QSize(1280, 1024) << false;
    }
    void aMaximisedScreenFillsTheAreaItIsGivenOnEveryScreen() {
        QFETCH(QSize, screen);
        QFETCH(bool, frame);
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Frame margins are switched per row; a DPI of 96 over a base of 96 with dpr 1 keeps
        // logical and device pixels equal.
        file.write(QStringLiteral(R"({"windowFrameMargins": %1, "screens": [{"name": "screen",
                   "x": 0, "y": 0, "width": %2, "height": %3, "logicalDpi": 96,
                   "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(frame ? QStringLiteral("true") : QStringLiteral("false"))
                       .arg(screen.width())
                       .arg(screen.height())
                       .toUtf8());
        file.close();
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Only the platform is overridden; the child inherits the rest of this process's
        // environment.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=") + config);
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        // Naming just the first test function runs all three of its data rows in the child.
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("aMaximisedScreenFillsTheAreaItIsGiven")});
        QVERIFY(run.waitForFinished(120000));
        const QByteArray output = run.readAll();
        // The window system's frame takes two pixels at every side.
        const QSize client = frame ? screen - QSize(4, 4) : screen;
        // For 1024x768 with a frame, "laid out for 1020x764" must occur three times, once per
        // screen; the child's output is the failure message.
        QVERIFY2(
            output.count(qPrintable(
                QStringLiteral("laid out for %1x%2").arg(client.width()).arg(client.height()))) ==
                3,
            output.constData());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 output.constData());
    }
};

QTEST_MAIN(MaximisedFormsTest)
#include "tst_maximisedforms.moc"
