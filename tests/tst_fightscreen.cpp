/*
 * Checks the fight screen (Mainbar) and the result form (FinalBell) of a started game. It covers
 * how each showing resets the energy and control gauges and loads the pictures, and how the time
 * bar's hint follows the round clock caption. It also checks that the details card opens without
 * blocking, how a missing or replaced background file is reported or picked up, and the captions,
 * visibility and enabled state components carry at start-up. Each test builds its own GameFixture
 * from the same seed and calls start() before touching the global forms. Errors are read back
 * through the fixture's message log.
 */
#include "support/gamefixture.h"

#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/roundcardunit.h"

#include <QFile>
#include <QImage>
#include <QMouseEvent>

namespace {

// Maps a data-row form name to its global form. Any name other than "Mainbar" yields FinalBell, so
// the data rows must spell "Mainbar" exactly.
platform::Form* formNamed(const QString& name) {
    if (name == QLatin1String("Mainbar"))
        return Mainbar;
    return FinalBell;
}

// Moves the pointer to the widget's centre with no button held, so whatever the widget does when
// the pointer moves over it runs before the test reads the hint. For a 100×20 widget the point is
// (50, 10), and the global position is mapped from that same local point so both coordinates
// agree.
void moveMouseOver(QWidget* widget) {
    const QPointF inside(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, inside, widget->mapToGlobal(inside), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the widget has handled the move when this returns, with
    // no event loop turn needed.
    QCoreApplication::sendEvent(widget, &move);
}

} // namespace

// Each slot is one Qt Test case; a slot ending in _data feeds rows to the slot of the same name,
// which then runs once per row.
class FightScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Dirties the gauges as a finished bout would, closes the form, shows it again, and expects
    // both pictures loaded and no message raised.
    void everyShowingStartsBothCornersFullAndTheControlLevel() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        Mainbar->show();
        // A bout leaves the gauges wherever it ended.
        Mainbar->Redenergy->setMaxValue(250);
        Mainbar->Redenergy->setProgress(40);
        Mainbar->Blueenergy->setProgress(0);
        Mainbar->ControlGauge->setProgress(85);
        // The values set above survive the close, so any reset seen below must come from the
        // second show.
        Mainbar->close();
        QVERIFY(!Mainbar->isVisible());

        Mainbar->show();
        QVERIFY(Mainbar->isVisible());
        for (platform::Gauge* energy : {Mainbar->Redenergy, Mainbar->Blueenergy}) {
            // The maximum must go back to 100 as well as the progress, undoing the 250 set above;
            // the control gauge returns to its midpoint 50.
            QCOMPARE(energy->maxValue(), 100);
            QCOMPARE(energy->progress(), 100);
        }
        QCOMPARE(Mainbar->ControlGauge->progress(), 50);
        QVERIFY(Mainbar->Image2->hasPicture());
        QVERIFY(Mainbar->Image1->hasPicture());
        QVERIFY(game.messages().messages().isEmpty());
    }

    // Two clock captions, the design value "0:00" and a two-digit-minute one, show that the hint
    // copies the caption as it stands without reformatting it.
    void theTimeBarHintQuotesTheRoundClock_data() {
        QTest::addColumn<QString>("clock");
        QTest::newRow("before any round") << QStringLiteral("0:00");
        QTest::newRow("end of a round") << QStringLiteral("02:59");
    }

    void theTimeBarHintQuotesTheRoundClock() {
        QFETCH(QString, clock);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        Mainbar->show();
        Mainbar->RoundTimeLB->setCaption(clock);
        moveMouseOver(Mainbar->TimeBar);
        // The hint is the caption followed by " elapsed of round", e.g. "02:59 elapsed of round".
        QCOMPARE(Mainbar->TimeBar->hint(), clock + QStringLiteral(" elapsed of round"));
    }

    void fightDetailsOpensTheCardWithoutWaitingForIt() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        Mainbar->show();
        // Were the card modal, the click would only return once it closed.
        testing::whenIdle([] {
            if (Roundcard != nullptr && Roundcard->isModal())
                Roundcard->close();
        });
        // SpeedButton973 is the "Fight Details" button, as its design-state row below shows.
        testing::click(Mainbar, QStringLiteral("SpeedButton973"));
        QVERIFY(Roundcard->isVisible());
        QVERIFY(!Roundcard->isModal());
        QVERIFY(Mainbar->isVisible());
    }

    void aMissingBackgroundIsReportedWhenTheFightScreenShows() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        // Deletes the background picture after start(), so the failure comes from the show and not
        // from start-up; the QVERIFY also proves the file was there.
        QVERIFY(QFile::remove(game.path(QStringLiteral("10.bmp"))));
        // Clears whatever start-up logged, so the count below covers the show alone.
        game.messages().clear();
        Mainbar->show();
        // Exactly one message is expected: loading stops at the first missing picture rather than
        // raising one per picture.
        QCOMPARE(game.messages().messages().size(), 1);
        const platform::Message box = game.messages().messages().front();
        QVERIFY(box.kind == platform::MessageKind::Error);
        // QVERIFY2 prints the message text on failure, so a changed wording shows up in the test
        // log.
        QVERIFY2(box.text.contains(QStringLiteral("10.bmp")), qPrintable(box.text));
        // The gauges come before the pictures; the logo after it is never loaded.
        QCOMPARE(Mainbar->Redenergy->progress(), 100);
        QVERIFY(!Mainbar->Image1->hasPicture());
    }

    void theBackgroundIsDecodedOnceWhileItsFileIsUnchanged() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        Mainbar->show();
        // Qt gives equal cache keys only to images sharing the same data, so an unchanged key
        // after the second show means the file was not decoded again.
        const qint64 first = Mainbar->Image2->picture().cacheKey();
        Mainbar->close();
        Mainbar->show();
        QCOMPARE(Mainbar->Image2->picture().cacheKey(), first);
        Mainbar->close();
        // Replaced while the game runs: the next show draws the new picture.
        QImage plain(16, 16, QImage::Format_RGB32);
        // A solid green image, so a green pixel sampled below can only come from the new file.
        plain.fill(Qt::green);
        // Overwrites the background file in place while the game runs; the next show must notice
        // the change instead of reusing the cached picture.
        QVERIFY(plain.save(game.path(QStringLiteral("10.bmp")), "BMP"));
        Mainbar->show();
        QVERIFY(Mainbar->Image2->picture().cacheKey() != first);
        // Samples the rendered widget rather than the stored picture, so this checks what is
        // actually drawn.
        QCOMPARE(Mainbar->Image2->grab().toImage().pixelColor(5, 5), QColor(Qt::green));
        QVERIFY(game.messages().messages().isEmpty());
    }

    // Each row gives the form, the component's object name, its expected caption, and whether it
    // is shown within its form. Captions are compared as literal strings.
    void componentsCarryTheirDesignStateAtStartUp_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        const QString fight = QStringLiteral("Mainbar");
        const QString result = QStringLiteral("FinalBell");
        QTest::newRow("red slugging") << fight << "RCFSLB"
                                      << "RCFS" << false;
        QTest::newRow("blue slugging") << fight << "BCFSLB"
                                       << "BCFS" << false;
        QTest::newRow("red accuracy") << fight << "RedPunchAcc"
                                      << "RPL" << false;
        QTest::newRow("blue accuracy") << fight << "BluePunchAcc"
                                       << "BPL" << false;
        QTest::newRow("red defence") << fight << "RDEFLB"
                                     << "RDEF" << false;
        QTest::newRow("blue chin") << fight << "BKDR1LB"
                                   << "BKDR1" << false;
        QTest::newRow("red second chin") << fight << "RKDR2LB"
                                         << "RKDR2" << false;
        QTest::newRow("blue profile") << fight << "BFNLB"
                                      << "BFN" << false;
        QTest::newRow("red unused") << fight << "RFSLB"
                                    << "RFS" << false;
        QTest::newRow("blue unused") << fight << "BFSLB"
                                     << "BFS" << false;
        QTest::newRow("round clock") << fight << "RoundTimeLB"
                                     << "0:00" << false;
        QTest::newRow("red judge total") << fight << "RJ1LB"
                                         << "0" << false;
        QTest::newRow("blue judge total") << fight << "BJ3LB"
                                          << "0" << false;
        QTest::newRow("red name") << fight << "RedCornerLB"
                                  << "Red Corner" << true;
        QTest::newRow("blue name") << fight << "BlueCornerLB"
                                   << "Blue Corner" << true;
        QTest::newRow("start fight") << fight << "SpeedButton971"
                                     << "Start Fight" << true;
        QTest::newRow("next round") << fight << "SpeedButton972"
                                    << "Start New Round" << true;
        QTest::newRow("details") << fight << "SpeedButton973"
                                 << "Fight Details" << true;
        QTest::newRow("result red name") << result << "Label1"
                                         << "Red Corner" << true;
        QTest::newRow("result blue name") << result << "Label2"
                                          << "Blue Corner" << true;
        QTest::newRow("judge 1") << result << "Label3"
                                 << "Judge 1" << false;
        QTest::newRow("judge 3 blue total") << result << "BJ3Score"
                                            << "0" << false;
        QTest::newRow("winner") << result << "WinnerLB"
                                << "Winner" << false;
        QTest::newRow("method") << result << "ByLB"
                                << "By" << false;
        QTest::newRow("round") << result << "RoundLB"
                               << "0" << false;
        // The announcer's caption is eight spaces, built with QString(8, u' ') so the count is
        // exact.
        QTest::newRow("announcer") << result << "CommentLB" << QString(8, u' ') << true;
        // The label starts hidden, with an empty caption.
        QTest::newRow("first sentence") << result << "FIGHTENDRESULT"
                                        << "" << false;
    }

    // No form is shown here; isVisibleTo(owner) asks whether the component would be visible with
    // its form shown, so it answers even while the form is off screen.
    void componentsCarryTheirDesignStateAtStartUp() {
        QFETCH(QString, form);
        QFETCH(QString, component);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        platform::Form* owner = formNamed(form);
        auto* control = testing::component<QWidget>(owner, component);
        // Fails fast on a misspelled name or wrong type in the data rows.
        QVERIFY(control != nullptr);
        QCOMPARE(testing::caption(owner, component), caption);
        QCOMPARE(control->isVisibleTo(owner), visible);
    }

    // At start-up only Start Fight is enabled, and each button's hint reads as its action.
    void theRoundButtonsStartReadyForTheFirstBout() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        QVERIFY(Mainbar->Fightbutton->isEnabled());
        QCOMPARE(Mainbar->Fightbutton->hint(), QStringLiteral("Start Fight"));
        QVERIFY(!Mainbar->StartRound->isEnabled());
        QCOMPARE(Mainbar->StartRound->hint(), QStringLiteral("Start Next Round"));
        for (platform::Memo* memo : {Mainbar->RedMemo, Mainbar->BlueMemo}) {
            // An empty memo is expected to report a single empty line, not an empty list.
            QCOMPARE(memo->lines(), QStringList{QString()});
            QVERIFY(memo->isReadOnly());
            QVERIFY(!memo->isEnabled());
        }
    }

    void theResultFormOpensWithOnlyGenerateResultEnabled() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        // The previous bout's "Done" and the set-up leave the buttons the other way round.
        FinalBell->SpeedButton2->setEnabled(false);
        FinalBell->OKBtn->setEnabled(true);
        // The show itself must swap the buttons back: SpeedButton2 enabled, OK disabled, and the
        // form's picture loaded.
        FinalBell->show();
        QVERIFY(FinalBell->SpeedButton2->isEnabled());
        QVERIFY(!FinalBell->OKBtn->isEnabled());
        QVERIFY(FinalBell->Image1->hasPicture());
        QVERIFY(game.messages().messages().isEmpty());
    }
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order.
QTEST_MAIN(FightScreenTest)
#include "tst_fightscreen.moc"
