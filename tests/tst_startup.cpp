#include "support/gamefixture.h"

#include "shell/Main.h"

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithEveryForm() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        QVERIFY(MainScreen != nullptr);
        QCOMPARE(platform::Application::instance().forms().size(), size_t(16));
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
