#include "support/gamefixture.h"

#include "platform/controls.h"
#include "shell/Main.h"
#include "shell/startup.h"
#include "tournament/tournament32unit.h"

#include <QFile>
#include <QProcess>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void formsAreCreatedInTheirFixedOrder() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        QStringList created;
        for (QObject* form : platform::Application::instance().forms())
            created << form->objectName();
        QCOMPARE(created,
                 (QStringList{"MainScreen", "Mainbar", "FinalBell", "FightSetup", "Roundcard",
                              "InFightStats", "DataModule1", "FighterDetail", "Rankingdelete",
                              "Tournament32", "tournamentsetup", "ResetRecords", "About", "champs",
                              "HelpCredits", "endscreen"}));
        QCOMPARE(platform::Application::instance().mainForm(), MainScreen);
        QCOMPARE(platform::Application::instance().title(),
                 QStringLiteral("Kestrawyn '98 - Historic Boxing Simulation"));
        QVERIFY(game.messages().messages().isEmpty());
        for (QObject* form : platform::Application::instance().forms())
            if (auto* widget = qobject_cast<QWidget*>(form))
                QVERIFY2(!widget->isVisible(), qPrintable(form->objectName()));
    }

    // Nothing flashes up on the desktop at start-up: the main screen is the
    // first window shown. Offscreen has no desktop, so the start-up is run on
    // another window system.
    void noWindowIsShownBeforeTheMainScreen() {
        QProcess game;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
        game.setProcessEnvironment(environment);
        game.start(QStringLiteral(K98_WINDOWS_AT_STARTUP), {QStringLiteral(K98_SMALL_SEED)});
        QVERIFY(game.waitForFinished(120000));
        QVERIFY2(game.exitStatus() == QProcess::NormalExit && game.exitCode() == 0,
                 game.readAllStandardError().constData());
        QCOMPARE(QString::fromLocal8Bit(game.readAllStandardOutput())
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList{QStringLiteral("MainScreen")});
    }

    void missingMainPictureGivesOneErrorBoxAndStartUpGoesOn() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        QVERIFY(QFile::remove(game.path(QStringLiteral("37.bmp"))));
        QCOMPARE(game.startGuarded(), 0);
        QCOMPARE(game.messages().messages().size(), 1);
        const platform::Message box = game.messages().messages().front();
        QVERIFY(box.kind == platform::MessageKind::Error);
        QCOMPARE(box.caption, QString::fromUtf8(shell::applicationTitle));
        QVERIFY2(box.text.contains(QStringLiteral("37.bmp")) && box.text.endsWith(QLatin1Char('.')),
                 qPrintable(box.text));
        QCOMPARE(platform::Application::instance().forms().size(), size_t(16));
        auto* background =
            testing::component<platform::Image>(MainScreen, QStringLiteral("Image1"));
        QVERIFY(background != nullptr);
        QVERIFY(!background->hasPicture());
    }

    // A named pipe under the name of a picture loaded at start-up is refused
    // at once instead of being waited on.
    void aPictureThatIsNoRegularFileDoesNotHoldUpStartUp_data() {
        QTest::addColumn<QString>("picture");
        for (const char* picture :
             {"37.bmp", "10.bmp", "crowd.bmp", "kestra98.bmp", "studio.bmp", "ozl.bmp"})
            QTest::newRow(picture) << QString::fromLatin1(picture);
    }
    void aPictureThatIsNoRegularFileDoesNotHoldUpStartUp() {
        QFETCH(QString, picture);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        testing::spoilPicture(game.path(picture), QStringLiteral("named pipe"));
        game.startGuarded();
        QVERIFY(!game.messages().messages().isEmpty());
        const QString expected =
            QStringLiteral("Cannot open file \"%1\". It is a named pipe, not a regular file.")
                .arg(game.path(picture));
        for (const QString& text : game.messages().texts())
            QCOMPARE(text, expected);
    }

    void missingTableStopsStartUpWithApplicationError() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.sql(QStringLiteral("DROP TABLE \"16Tournament\""));
        QCOMPARE(game.startGuarded(), 1);
        QCOMPARE(game.messages().messages().size(), 1);
        const platform::Message box = game.messages().messages().front();
        QCOMPARE(box.caption, QStringLiteral("Application Error"));
        QVERIFY2(box.text.contains(QStringLiteral("DatabaseError")) &&
                     box.text.contains(QStringLiteral("16Tournament")),
                 qPrintable(box.text));
        // The tournament screen is the tenth form; none after it exists.
        QVERIFY(Tournament32 == nullptr);
        QCOMPARE(platform::Application::instance().forms().size(), size_t(9));
    }

    void missingFightersTableStopsAtTheFirstDatabaseAccess() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.sql(QStringLiteral("DROP TABLE fighters"));
        QCOMPARE(game.startGuarded(), 1);
        QCOMPARE(game.messages().messages().size(), 1);
        QVERIFY(game.messages().messages().front().text.contains(QStringLiteral("fighters")));
        // The result form opens the first dataset; only the two forms before it exist.
        QCOMPARE(platform::Application::instance().forms().size(), size_t(2));
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
