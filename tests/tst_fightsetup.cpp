/*
 * Checks the fight set-up form and what its Start Fight does. It covers how the commentary radio
 * buttons enable and check the summary and sound extras, and that exactly one fight length is
 * chosen. It also checks that an empty corner refuses the start only after the round card and
 * fight screen have been reset. Judges are checked against a row rule driven by the seeded
 * platform random generator, and a missing or spoiled ring picture must keep the set-up closed
 * with one message. Corners are filled through the main screen's fighter list and judges are
 * thinned with SQL before start(). Expected judges come from replaying the same seed the game then
 * uses.
 */
#include "support/bout.h"
#include "support/gamefixture.h"

#include "database/data1.h"
#include "fight/Fightset.h"
#include "fight/Infight.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/roundcardunit.h"
#include "platform/random.h"
#include "shell/Main.h"

namespace {

// The exact Information text the start check raises; tests compare it as the whole message list.
const QString noFighters = QStringLiteral("You have not selected any fighters");

// Lists the middleweights and puts list rows into the corners.
void chooseCorners(int redRow, int blueRow) {
    // Order matters: each selectRow must come right before its corner button, which loads the
    // selected row; SpeedButton971 fills red and SpeedButton9714 blue.
    testing::click(MainScreen, QStringLiteral("SpeedButton977"));
    MainScreen->fightergrid->selectRow(redRow);
    testing::click(MainScreen, QStringLiteral("SpeedButton971"));
    MainScreen->fightergrid->selectRow(blueRow);
    testing::click(MainScreen, QStringLiteral("SpeedButton9714"));
}

// Keeps the first `rows` judges of the table, in its order.
void keepJudges(testing::GameFixture& game, int rows) {
    // The subquery keeps the lowest `rows` JudgeNumbers and deletes the rest. When rows exceeds
    // the table size, nothing is deleted.
    game.sql(QStringLiteral("DELETE FROM judges WHERE JudgeNumber NOT IN "
                            "(SELECT JudgeNumber FROM judges ORDER BY JudgeNumber LIMIT ?)"),
             {rows});
}

// The judge the draw must give for a table of `rows` rows: the first nonzero
// Random(70) moves that far from row 1; past the end it falls back 25 rows.
QString expectedJudge(const QStringList& judges, int rows) {
    // For example, forward 30 gives row 31. With 40 rows, forward 50 gives row 51, which is past
    // the end, so the draw falls back to 40 - 25 = 15. With 20 rows, 20 - 25 is negative, and max
    // clamps it to row 1.
    int forward = platform::random(70);
    // A zero draw is redrawn, and each redraw consumes a value. The game's own draw must make the
    // same calls in the same order for the replayed names to match.
    while (forward == 0)
        forward = platform::random(70);
    int row = 1 + forward;
    if (row > rows)
        row = std::max(1, rows - 25);
    // QStringList::value gives an empty string for an out-of-range index, so an empty judge table
    // yields an empty name.
    return judges.value(row - 1);
}

} // namespace

class FightSetupTest : public QObject {
    Q_OBJECT
private slots:
    // Each row clicks the named controls in order, then gives the expected enabled and checked
    // state of SummaryBtn and SoundOn, plus CommentaryOn(). RadioButton7 enables both extras
    // unchecked. RadioButton8 unchecks and disables them and turns commentary off. RadioButton3
    // turns commentary on and leaves the extras as they were.
    void theExtrasFollowTheCommentaryChoice_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("extrasEnabled");
        QTest::addColumn<bool>("summaryChecked");
        QTest::addColumn<bool>("soundChecked");
        QTest::addColumn<bool>("commentaryOn");

        QTest::newRow("at start-up") << QStringList{} << false << false << false << false;
        QTest::newRow("normal enables both unchecked")
            << QStringList{"RadioButton7"} << true << false << false << true;
        QTest::newRow("quick then full leaves them off")
            << QStringList{"RadioButton3"} << false << false << false << true;
        QTest::newRow("normal, summary, full keeps the summary")
            << QStringList{"RadioButton7", "SummaryBtn", "RadioButton3"} << true << true << false
            << true;
        QTest::newRow("quick unchecks and disables both")
            << QStringList{"RadioButton7", "SummaryBtn", "SoundOn", "RadioButton8"} << false
            << false << false << false;
        QTest::newRow("normal again enables them unchecked")
            << QStringList{"RadioButton7", "SoundOn", "RadioButton8", "RadioButton7"} << true
            << false << false << true;
        // SoundOn is a radio button, so clicking it while checked leaves it checked instead of
        // toggling.
        QTest::newRow("a second click does not uncheck")
            << QStringList{"RadioButton7", "SoundOn", "SoundOn"} << true << false << true << true;
    }

    void theExtrasFollowTheCommentaryChoice() {
        QFETCH(QStringList, clicks);
        QFETCH(bool, extrasEnabled);
        QFETCH(bool, summaryChecked);
        QFETCH(bool, soundChecked);
        QFETCH(bool, commentaryOn);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        for (const QString& name : clicks)
            testing::click(FightSetup, name);
        QCOMPARE(FightSetup->SummaryBtn->isEnabled(), extrasEnabled);
        QCOMPARE(FightSetup->SoundOn->isEnabled(), extrasEnabled);
        QCOMPARE(FightSetup->SummaryBtn->isChecked(), summaryChecked);
        QCOMPARE(FightSetup->SoundOn->isChecked(), soundChecked);
        QCOMPARE(FightSetup->CommentaryOn(), commentaryOn);
        // Whatever the clicks, the three mode buttons must stay exclusive, with exactly one
        // checked.
        int modes = 0;
        for (auto* mode :
             {FightSetup->RadioButton7, FightSetup->RadioButton8, FightSetup->RadioButton3})
            modes += mode->isChecked() ? 1 : 0;
        QCOMPARE(modes, 1);
    }

    // Dimming is checked on screen by comparing the brightest drawn pixel with white's lightness
    // (255). A disabled extra must draw nothing fully white, while an enabled button does.
    void theExtrasLookDimmedUntilNormalCommentaryIsChosen() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton9716"));
        QVERIFY(FightSetup->isVisible());
        const int white = QColor(Qt::white).lightness();
        for (platform::RadioButton* extra : {FightSetup->SummaryBtn, FightSetup->SoundOn})
            QVERIFY2(testing::brightestPixel(extra) < white, qPrintable(extra->objectName()));
        QCOMPARE(testing::brightestPixel(FightSetup->RadioButton7), white);
        testing::click(FightSetup, QStringLiteral("RadioButton7"));
        for (platform::RadioButton* extra : {FightSetup->SummaryBtn, FightSetup->SoundOn})
            QCOMPARE(testing::brightestPixel(extra), white);
    }

    void exactlyOneLengthIsChosen() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        // The default is 10 rounds; the loop ends back on 10 so the choice is shown to switch back
        // as well as away.
        QCOMPARE(FightSetup->FightLength(), 10);
        const QList<QPair<QString, int>> choices{
            {"Round15RB", 15}, {"Round12RB", 12}, {"Round10RB", 10}};
        for (const auto& [name, rounds] : choices) {
            testing::click(FightSetup, name);
            QCOMPARE(FightSetup->FightLength(), rounds);
            QCOMPARE(int(FightSetup->Round10RB->isChecked()) +
                         int(FightSetup->Round12RB->isChecked()) +
                         int(FightSetup->Round15RB->isChecked()),
                     1);
        }
    }

    // The last row fills both corners but renames the red fighter "Red Corner". The start is still
    // expected to be refused, so a corner whose caption reads "Red Corner" counts as empty even
    // with a fighter loaded.
    void anEmptyCornerStopsTheStartAfterTheResets_data() {
        QTest::addColumn<bool>("loadRed");
        QTest::addColumn<bool>("loadBlue");
        QTest::addColumn<QString>("redName");
        QTest::newRow("no corner filled") << false << false << QString();
        QTest::newRow("blue corner empty") << true << false << QString();
        QTest::newRow("red corner empty") << false << true << QString();
        QTest::newRow("a fighter named Red Corner") << true << true << QStringLiteral("Red Corner");
    }

    void anEmptyCornerStopsTheStartAfterTheResets() {
        QFETCH(bool, loadRed);
        QFETCH(bool, loadBlue);
        QFETCH(QString, redName);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        if (!redName.isEmpty())
            game.sql(QStringLiteral("UPDATE fighters SET FighterName = ?, Surname = 'A' "
                                    "WHERE FighterName = 'Abel Marsh'"),
                     {redName});
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton977"));
        if (loadRed) {
            MainScreen->fightergrid->selectRow(0);
            testing::click(MainScreen, QStringLiteral("SpeedButton971"));
        }
        if (loadBlue) {
            MainScreen->fightergrid->selectRow(1);
            testing::click(MainScreen, QStringLiteral("SpeedButton9714"));
        }
        if (!redName.isEmpty())
            QCOMPARE(FightSetup->Label6->caption(), redName);
        testing::click(MainScreen, QStringLiteral("SpeedButton9716"));
        QVERIFY(FightSetup->isVisible());
        // Stale values on the round card and fight screen let the assertions below tell whether
        // the start's resets ran before it refused.
        Roundcard->Label164->setCaption(QStringLiteral("Covering Up"));
        Roundcard->PunchVolume->setProgress(80);
        Mainbar->RoundLB->setCaption(QStringLiteral("7"));

        QVERIFY(!testing::startFightClosingTheCard());
        QCOMPARE(game.messages().texts(), QStringList{noFighters});
        QCOMPARE(game.messages().messages().front().kind, platform::MessageKind::Information);
        // The first judge label still has its design caption, so no judges were drawn before the
        // refusal.
        QCOMPARE(FinalBell->Label3->caption(), QStringLiteral("Judge 1"));
        QVERIFY(!Mainbar->isVisible());
        QVERIFY(FightSetup->isVisible());
        // The resets before the check stay done.
        QCOMPARE(Roundcard->Label164->caption(), QString());
        QCOMPARE(Roundcard->PunchVolume->progress(), 50);
        QCOMPARE(Mainbar->RoundLB->caption(), QStringLiteral("0"));
    }

    // With 70 rows, the first row is not expected to be drawn and no fall-back is expected. The
    // 40- and 20-row tables fall back to rows 15 and 1, and their seeds are expected to hit those
    // rows within the 60 bouts.
    void theJudgesAreDrawnByTheRowRule_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("70 judges") << 70 << 20261215u;
        QTest::newRow("40 judges, fall-back to row 15") << 40 << 7u;
        QTest::newRow("20 judges, fall-back to row 1") << 20 << 99u;
    }

    void theJudgesAreDrawnByTheRowRule() {
        QFETCH(int, rows);
        QFETCH(quint32, seed);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        keepJudges(game, rows);
        const QStringList judges =
            game.column(QStringLiteral("SELECT FullName FROM judges ORDER BY JudgeNumber"));
        // Guards the thinning: this only holds if the fixture database has at least 70 judges.
        QCOMPARE(judges.size(), rows);
        game.start();
        chooseCorners(0, 1);
        testing::click(MainScreen, QStringLiteral("SpeedButton9716"));

        // Many bouts, each with the three judges the rule gives for its seed.
        QSet<QString> drawn;
        for (int bout = 0; bout < 60; ++bout) {
            // The expected names are computed from the seed first. The seed is then reset to the
            // same value so the game's three draws consume the same sequence; any other random
            // call during the start would shift it and fail the compare.
            platform::setRandSeed(seed + static_cast<quint32>(bout));
            QStringList expected;
            for (int judge = 0; judge < 3; ++judge)
                expected << expectedJudge(judges, rows);
            platform::setRandSeed(seed + static_cast<quint32>(bout));
            QVERIFY(testing::startFightClosingTheCard());
            // Label3 to Label5 on the result form hold the three drawn judges, in draw order.
            const QStringList actual{FinalBell->Label3->caption(), FinalBell->Label4->caption(),
                                     FinalBell->Label5->caption()};
            QCOMPARE(actual, expected);
            for (const QString& name : actual)
                drawn << name;
            // Closing the fight screen lets the next bout start from the set-up, which stays open.
            Mainbar->close();
        }
        // Over 60 bouts × 3 = 180 draws, a thinned table must have landed on its fall-back row at
        // least once, e.g. row 15 for 40 rows.
        if (rows == 70)
            QVERIFY(!drawn.contains(judges.first()));
        else
            QVERIFY(drawn.contains(judges.value(std::max(1, rows - 25) - 1)));
    }

    // Calls DrawJudge directly 3000 times from seed 1. The first row must not appear, and all 69
    // other judges must appear at least once.
    void aFullTableNeverDrawsItsFirstRowAndReachesEveryOther() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        keepJudges(game, 70);
        game.start();
        platform::setRandSeed(1);
        QSet<QString> drawn;
        for (int i = 0; i < 3000; ++i)
            drawn << DrawJudge();
        const QStringList judges =
            game.column(QStringLiteral("SELECT FullName FROM judges ORDER BY JudgeNumber"));
        QVERIFY(!drawn.contains(judges.first()));
        QCOMPARE(drawn.size(), 69);
    }

    // With no judges, every name is empty, yet the fight still starts and the fight screen shows.
    void anEmptyJudgesTableGivesNamelessJudges() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.sql(QStringLiteral("DELETE FROM judges"));
        game.start();
        chooseCorners(0, 1);
        testing::click(MainScreen, QStringLiteral("SpeedButton9716"));
        QVERIFY(testing::startFightClosingTheCard());
        QCOMPARE(FinalBell->Label3->caption(), QString());
        QCOMPARE(FinalBell->Label5->caption(), QString());
        QVERIFY(Mainbar->isVisible());
    }

    void theRoundButtonsFollowTheBoutFromSetUpToTheFightScreen() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        chooseCorners(0, 1);
        // Left over from an earlier bout.
        Mainbar->SpeedButton972->setEnabled(true);
        Mainbar->StartRound->setEnabled(true);
        Mainbar->SpeedButton973->setEnabled(false);
        Mainbar->Fightbutton->setEnabled(false);

        // The set-up copies the main screen's corner names into Label6 (red) and Label8 (blue),
        // and hides the tournament-mode control outside a tournament.
        testing::click(MainScreen, QStringLiteral("SpeedButton9716"));
        QVERIFY(FightSetup->isVisible());
        QCOMPARE(FightSetup->caption(), QStringLiteral("Find Fighter"));
        QVERIFY(!FightSetup->tournamentmode->isVisible());
        QCOMPARE(FightSetup->Label6->caption(), MainScreen->RedCornerLB->caption());
        QCOMPARE(FightSetup->Label8->caption(), MainScreen->BlueCornerLB->caption());

        QVERIFY(testing::startFightClosingTheCard());
        QVERIFY(game.messages().messages().isEmpty());
        QVERIFY(Mainbar->isVisible());
        QCOMPARE(Mainbar->caption(), QStringLiteral("Fight Time"));
        // The start undoes the leftovers set above: the start buttons and Fight Details are
        // enabled, and both round buttons are disabled.
        QVERIFY(Mainbar->SpeedButton971->isEnabled());
        QVERIFY(Mainbar->Fightbutton->isEnabled());
        QVERIFY(!Mainbar->SpeedButton972->isEnabled());
        QVERIFY(!Mainbar->StartRound->isEnabled());
        QVERIFY(Mainbar->SpeedButton973->isEnabled());
        QVERIFY(FinalBell->OKBtn->isEnabled());
        QVERIFY(!Mainbar->Panel1->isVisible());
        QCOMPARE(Mainbar->RedCornerLB->caption(), MainScreen->RedCornerLB->caption());
        // The set-up stays open behind the fight screen.
        QVERIFY(FightSetup->isVisible());
    }

    void closingTheSetUpKeepsTheNamesAndOptions() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        chooseCorners(0, 1);
        testing::click(MainScreen, QStringLiteral("SpeedButton9716"));
        testing::click(FightSetup, QStringLiteral("Round12RB"));
        // SpeedButton972 closes the set-up; reopening must keep the 12-round choice and the red
        // name instead of resetting them.
        testing::click(FightSetup, QStringLiteral("SpeedButton972"));
        QVERIFY(!FightSetup->isVisible());
        testing::click(MainScreen, QStringLiteral("SpeedButton9716"));
        QCOMPARE(FightSetup->FightLength(), 12);
        QCOMPARE(FightSetup->Label6->caption(), MainScreen->RedCornerLB->caption());
    }

    void aMissingRingPictureKeepsTheSetUpClosed() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        // The ring picture is removed after start(), so the failure comes from opening the set-up:
        // the form stays hidden and one message names the file.
        QVERIFY(QFile::remove(game.path(QStringLiteral("15.bmp"))));
        testing::click(MainScreen, QStringLiteral("SpeedButton9716"));
        QVERIFY(!FightSetup->isVisible());
        QCOMPARE(game.messages().messages().size(), 1);
        QVERIFY(game.messages().texts().front().contains(QStringLiteral("15.bmp")));
    }

    // The shared rows give a `how` for spoiling the file and a `message` template, with %1 for the
    // file name and %2 for its full path.
    void aRingPictureThatIsNoPictureKeepsTheSetUpClosed_data() { testing::addSpoiledPictureRows(); }
    void aRingPictureThatIsNoPictureKeepsTheSetUpClosed() {
        QFETCH(QString, how);
        QFETCH(QString, message);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        testing::click(MainScreen, QStringLiteral("SpeedButton9716"));
        QVERIFY(FightSetup->isVisible());
        FightSetup->grab(); // drawn, as the player sees it
        testing::click(FightSetup, QStringLiteral("SpeedButton972"));
        // Spoiled while the game runs, after the set-up has shown it.
        testing::spoilPicture(game.path(QStringLiteral("15.bmp")), how);
        testing::click(MainScreen, QStringLiteral("SpeedButton9716"));
        QVERIFY(!FightSetup->isVisible());
        // Fills the template, e.g. %1 becomes 15.bmp and %2 the fixture path of that file; the
        // message must then end with a full stop.
        message.replace(QStringLiteral("%1"), QStringLiteral("15.bmp"))
            .replace(QStringLiteral("%2"), game.path(QStringLiteral("15.bmp")));
        // The whole message list must be exactly this one text.
        QCOMPARE(game.messages().texts(), QStringList{message + QLatin1Char('.')});
    }
};

QTEST_MAIN(FightSetupTest)
#include "tst_fightsetup.moc"
