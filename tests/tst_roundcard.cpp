#include "support/gamefixture.h"

#include "fight/Fightset.h"
#include "fight/Infight.h"
#include "fight/Speedbar.h"
#include "fight/roundcardunit.h"

#include <QTimer>

namespace {

const QString redName = QStringLiteral("Jersey Joe Walcott");
const QString blueName = QStringLiteral("Ezzard Charles");

// The fight screen as it stands between rounds.
void setFightScreen(const QString& round = QStringLiteral("3"),
                    const QString& length = QStringLiteral("12 Round Fight")) {
    Mainbar->RedCornerLB->setCaption(redName);
    Mainbar->BlueCornerLB->setCaption(blueName);
    Mainbar->RoundLB->setCaption(round);
    Mainbar->RoundlengthLB->setCaption(length);
}

void setCounters(const QString& redLanded, const QString& redMissed, const QString& blueLanded,
                 const QString& blueMissed) {
    InFightStats->RedRoundTotalLB->setCaption(redLanded);
    InFightStats->Label13->setCaption(redMissed);
    InFightStats->BlueRoundTotalLB->setCaption(blueLanded);
    InFightStats->Label17->setCaption(blueMissed);
}

// Shows the card afresh, as "Fight Details" does between rounds.
void reshowCard() {
    if (Roundcard->isVisible())
        Roundcard->close();
    Roundcard->show();
}

platform::Label* cardLabel(const QString& name) {
    return testing::component<platform::Label>(Roundcard, name);
}

QColor fontColour(const QWidget* control) {
    return control->palette().color(QPalette::WindowText);
}

// Clicks a button and notes what the captions held whenever the message loop
// ran during the click, that is while a pause waited.
struct ClickTrace {
    QStringList stateDuringWait;
    QStringList commentDuringWait;
};

ClickTrace clickAndTrace(const QString& button, const QString& stateLabel) {
    ClickTrace trace;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        trace.stateDuringWait << cardLabel(stateLabel)->caption();
        trace.commentDuringWait << Mainbar->Comment->caption();
    });
    probe.start();
    testing::click(Roundcard, button);
    probe.stop();
    return trace;
}

} // namespace

class RoundcardTest : public QObject {
    Q_OBJECT
private slots:
    void cardComputesLastRoundsPercentagesAndVolume_data() {
        QTest::addColumn<QStringList>("counters");
        QTest::addColumn<int>("redPercent");
        QTest::addColumn<int>("bluePercent");
        QTest::addColumn<int>("volume");
        // Every gauge stands at 37 before the show; 37 means "kept".
        QTest::newRow("red 3 of 4, blue 1 of 4")
            << QStringList{"3", "1", "1", "3"} << 75 << 25 << 50;
        QTest::newRow("divisions truncate") << QStringList{"2", "1", "1", "0"} << 66 << 100 << 75;
        QTest::newRow("red landed nothing though he missed")
            << QStringList{"0", "5", "2", "2"} << 37 << 50 << 55;
        QTest::newRow("blue landed nothing") << QStringList{"4", "0", "0", "6"} << 100 << 37 << 40;
        QTest::newRow("neither landed") << QStringList{"0", "4", "0", "2"} << 37 << 37 << 37;
    }

    void cardComputesLastRoundsPercentagesAndVolume() {
        QFETCH(QStringList, counters);
        QFETCH(int, redPercent);
        QFETCH(int, bluePercent);
        QFETCH(int, volume);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setFightScreen();
        for (platform::Gauge* gauge : {Roundcard->RedPunchPercent, Roundcard->BluePunchPercent,
                                       Roundcard->PunchVolume, InFightStats->RedPunchPercent,
                                       InFightStats->BluePunchPercent, InFightStats->PunchVolume})
            gauge->setProgress(37);
        setCounters(counters[0], counters[1], counters[2], counters[3]);

        Roundcard->show();

        QCOMPARE(game.messages().texts(), QStringList());
        QCOMPARE(InFightStats->RedPunchPercent->progress(), redPercent);
        QCOMPARE(Roundcard->RedPunchPercent->progress(), redPercent);
        QCOMPARE(InFightStats->BluePunchPercent->progress(), bluePercent);
        QCOMPARE(Roundcard->BluePunchPercent->progress(), bluePercent);
        QCOMPARE(InFightStats->PunchVolume->progress(), volume);
        QCOMPARE(Roundcard->PunchVolume->progress(), volume);
    }

    void cardCopiesTheFightScreensNamesRoundAndEvents() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setFightScreen(QStringLiteral("3"), QStringLiteral("12 Round Fight"));
        Mainbar->RedMemo->setLines({"Round 2: down at 01:10", "Round 3: down at 02:05"});
        Mainbar->BlueMemo->setLines({"Round 1: down at 00:40"});
        Mainbar->ControlGauge->setProgress(62);

        Roundcard->show();

        QCOMPARE(Roundcard->RoundLB->caption(), QStringLiteral("Round 3 of a 12 Round Fight"));
        QCOMPARE(Roundcard->Roundcontrolgauge->progress(), 62);
        for (const QString& label : QStringList{"Label155", "Label110"})
            QCOMPARE(cardLabel(label)->caption(), redName);
        for (const QString& label : QStringList{"Label156", "Label111"})
            QCOMPARE(cardLabel(label)->caption(), blueName);
        QCOMPARE(InFightStats->RedCornerLB->caption(), redName);
        QCOMPARE(InFightStats->BlueCornerLB->caption(), blueName);
        QCOMPARE(Roundcard->RedMemo->lines(),
                 (QStringList{"Round 2: down at 01:10", "Round 3: down at 02:05"}));
        QCOMPARE(Roundcard->BlueMemo->lines(), QStringList{"Round 1: down at 00:40"});
        QVERIFY(Roundcard->RedMemo->isReadOnly() && !Roundcard->RedMemo->isEnabled());
        QVERIFY(!Roundcard->RCgauge->isVisibleTo(Roundcard));
        // Disabled by design, the events still read white on their corner's colour.
        const int white = QColor(Qt::white).lightness();
        for (platform::Memo* memo :
             {Roundcard->RedMemo, Roundcard->BlueMemo, Mainbar->RedMemo, Mainbar->BlueMemo})
            QCOMPARE(testing::brightestPixel(memo), white);
    }

    void dominationOfFightIsTheControlSumPerRound_data() {
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("round");
        QTest::addColumn<int>("expected");
        QTest::newRow("three rounds") << "150"
                                      << "3" << 50;
        QTest::newRow("division truncates") << "210"
                                            << "4" << 52;
        QTest::newRow("before the first round: undivided") << "40"
                                                           << "0" << 40;
        QTest::newRow("empty round label: undivided") << "40"
                                                      << "" << 40;
        QTest::newRow("a previous bout's sum is capped") << "250"
                                                         << "0" << 100;
    }

    void dominationOfFightIsTheControlSumPerRound() {
        QFETCH(QString, sum);
        QFETCH(QString, round);
        QFETCH(int, expected);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setFightScreen(round);
        Roundcard->RCgauge->setCaption(sum);

        Roundcard->show();

        QCOMPARE(game.messages().texts(), QStringList());
        QCOMPARE(Roundcard->fightcontrolgauge->progress(), expected);
    }

    void attributeNameTakesTheColourOfTheCornerAhead_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("redLabel");
        QTest::addColumn<QString>("blueLabel");
        QTest::addColumn<QString>("redValue");
        QTest::addColumn<QString>("blueValue");
        QTest::addColumn<QColor>("colour");
        const QColor red(Qt::red);
        const QColor blue(Qt::blue);
        const QColor white(Qt::white);
        QTest::newRow("Punch Strength, red ahead") << "Label38"
                                                   << "Label51"
                                                   << "Label64"
                                                   << "7"
                                                   << "5" << red;
        QTest::newRow("Defensive Ability, blue ahead") << "Label48"
                                                       << "Label52"
                                                       << "Label65"
                                                       << "5"
                                                       << "7" << blue;
        QTest::newRow("Punching Accuracy, equal") << "Label49"
                                                  << "Label53"
                                                  << "Label66"
                                                  << "6"
                                                  << "6" << white;
        QTest::newRow("Aggression, compared as numbers") << "Label39"
                                                         << "Label54"
                                                         << "Label67"
                                                         << "10"
                                                         << "9" << red;
        QTest::newRow("Stamina, blue ahead") << "Label40"
                                             << "Label55"
                                             << "Label68"
                                             << "2"
                                             << "10" << blue;
        QTest::newRow("Chin, equal") << "Label41"
                                     << "Label56"
                                     << "Label69"
                                     << "1"
                                     << "1" << white;
        QTest::newRow("On-the-Canvas, negative red") << "Label42"
                                                     << "Label57"
                                                     << "Label70"
                                                     << "-126"
                                                     << "3" << blue;
        QTest::newRow("Dirtyness, red ahead") << "Label43"
                                              << "Label58"
                                              << "Label71"
                                              << "9"
                                              << "8" << red;
        QTest::newRow("Resistance to Punch, blue ahead") << "Label44"
                                                         << "Label59"
                                                         << "Label133"
                                                         << "4"
                                                         << "8" << blue;
    }

    void attributeNameTakesTheColourOfTheCornerAhead() {
        QFETCH(QString, name);
        QFETCH(QString, redLabel);
        QFETCH(QString, blueLabel);
        QFETCH(QString, redValue);
        QFETCH(QString, blueValue);
        QFETCH(QColor, colour);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setFightScreen();
        cardLabel(redLabel)->setCaption(redValue);
        cardLabel(blueLabel)->setCaption(blueValue);

        Roundcard->show();

        QCOMPARE(fontColour(cardLabel(name)), colour);
        // The other eight stand level at their design "0".
        for (const QString& other :
             QStringList{"Label38", "Label48", "Label49", "Label39", "Label40", "Label41",
                         "Label42", "Label43", "Label44"})
            if (other != name)
                QCOMPARE(fontColour(cardLabel(other)), QColor(Qt::white));

        // A later card recomputes from the current corners.
        cardLabel(redLabel)->setCaption(blueValue);
        cardLabel(blueLabel)->setCaption(redValue);
        reshowCard();
        const QColor swapped = colour == QColor(Qt::red)    ? QColor(Qt::blue)
                               : colour == QColor(Qt::blue) ? QColor(Qt::red)
                                                            : colour;
        QCOMPARE(fontColour(cardLabel(name)), swapped);
    }

    void aCaptionThatIsNoNumberEndsTheShowThereWithTheConversionError() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setFightScreen();
        InFightStats->RedRoundTotalLB->setCaption(QStringLiteral("5"));
        InFightStats->Label13->setCaption(QStringLiteral("x1"));
        Roundcard->RoundLB->setCaption(QStringLiteral("Round"));

        Roundcard->show();

        QCOMPARE(game.messages().texts(), QStringList{"'x1' is not a valid integer value."});
        // Done before the failing read, not after it.
        QCOMPARE(Roundcard->Label155->caption(), redName);
        QCOMPARE(Roundcard->RoundLB->caption(), QStringLiteral("Round"));
    }

    void tacticButtonWritesItsStateAndWaitsOnlyWithCommentary_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("stateLabel");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("comment");     // empty: the commentary line is left alone
        QTest::addColumn<QString>("description"); // empty: Label181 is left alone
        const QString r = redName;
        QTest::newRow("Natural") << "BitBtn2"
                                 << "Label164"
                                 << "Natural" << r + " is now fighting naturally."
                                 << r + " is fighting in his natural style";
        QTest::newRow("Jab and Move")
            << "BitBtn3"
            << "Label164"
            << "Jab and Move" << r + " starts to jab and move." << r + " is jabbing and moving.";
        QTest::newRow("Cover Up") << "BitBtn4"
                                  << "Label164"
                                  << "Covering Up"
                                  << r + " covers up from " + blueName + " punches."
                                  << r + " is covering up.";
        QTest::newRow("Go for Knockout")
            << "BitBtn5"
            << "Label164"
            << "Going for Knockout" << r + " looks like he is going for the knockout."
            << r + " is going for the knockout.";
        QTest::newRow("Take it Easy")
            << "BitBtn6"
            << "Label164"
            << "Taking it easy" << r + " looks as if he is easing off a little this round."
            << r + " is taking it easy.";
        QTest::newRow("Rough him up")
            << "BitBtn12"
            << "Label164"
            << "Fighting Rough" << r + " has adopted a much rougher approach this round."
            << r + " is fighting dirty.";
        QTest::newRow("Fight Outside")
            << "BitBtn10"
            << "Label165"
            << "Fight to the Outside" << r + " is now fighting outside." << QString();
        QTest::newRow("Fight Inside")
            << "BitBtn11"
            << "Label165"
            << "Fight Inside" << r + " is now fighting inside." << QString();
        QTest::newRow("Concentrate on the Head")
            << "BitBtn7"
            << "Label166"
            << "Punching to the Head" << QString() << QString();
        QTest::newRow("Concentrate on the Body")
            << "BitBtn8"
            << "Label166"
            << "Punching to the Body" << QString() << QString();
        QTest::newRow("Punch to all areas")
            << "BitBtn9"
            << "Label166"
            << "Punching to both Head and Body" << QString() << QString();
        QTest::newRow("Orthodox") << "BitBtn13"
                                  << "Label163"
                                  << "Orthodox" << r + " has switched to an orthodox stance."
                                  << QString();
        QTest::newRow("Southpaw") << "BitBtn14"
                                  << "Label163"
                                  << "Southpaw" << r + " is now fighting southpaw." << QString();
    }

    void tacticButtonWritesItsStateAndWaitsOnlyWithCommentary() {
        QFETCH(QString, button);
        QFETCH(QString, stateLabel);
        QFETCH(QString, state);
        QFETCH(QString, comment);
        QFETCH(QString, description);
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setFightScreen();
        Roundcard->show();
        Roundcard->PageControl1->setActivePage(Roundcard->TabSheet2);
        const bool targetButton = comment.isEmpty();
        const bool natural = button == QLatin1String("BitBtn2");
        const QString before = QStringLiteral("before");
        const QString quiet = QStringLiteral("the crowd is quiet");

        for (platform::RadioButton* mode : {FightSetup->RadioButton7, FightSetup->RadioButton8}) {
            const bool commentary = mode == FightSetup->RadioButton7;
            mode->setChecked(true);
            cardLabel(stateLabel)->setCaption(before);
            Roundcard->Label181->setCaption(before);
            Mainbar->Comment->setCaption(quiet);

            const ClickTrace trace = clickAndTrace(button, stateLabel);

            QCOMPARE(cardLabel(stateLabel)->caption(), state);
            QCOMPARE(Mainbar->Comment->caption(), targetButton ? quiet : comment);
            QCOMPARE(Roundcard->Label181->caption(), description.isEmpty() ? before : description);
            if (!commentary || targetButton) {
                QCOMPARE(trace.stateDuringWait, QStringList());
                continue;
            }
            // The comment stands while the pause holds it; only "Natural"
            // writes its state before waiting.
            QVERIFY(!trace.stateDuringWait.isEmpty());
            QCOMPARE(trace.stateDuringWait.first(), natural ? state : before);
            QCOMPARE(trace.commentDuringWait.first(), comment);
        }
        QCOMPARE(game.messages().texts(), QStringList());
    }

    void enterPressesNaturalOnlyWhileTheStrategiesAreShown() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setFightScreen();
        Roundcard->show();
        Roundcard->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Roundcard));
        Roundcard->Label164->setCaption(QString());

        QTest::keyClick(Roundcard, Qt::Key_Return);
        QCOMPARE(Roundcard->Label164->caption(), QString());

        Roundcard->PageControl1->setActivePage(Roundcard->TabSheet2);
        QTest::keyClick(Roundcard, Qt::Key_Return);
        QCOMPARE(Roundcard->Label164->caption(), QStringLiteral("Natural"));
    }

    void goToFightClosesTheCardAndShowsTheFightScreen() {
        testing::GameFixture game(QStringLiteral(K98_SMALL_SEED));
        game.start();
        setFightScreen();
        Roundcard->show();
        QVERIFY(!Mainbar->isVisible());

        testing::click(Roundcard, QStringLiteral("BitBtn1"));

        QVERIFY(!Roundcard->isVisible());
        QVERIFY(Mainbar->isVisible());
    }
};

QTEST_MAIN(RoundcardTest)
#include "tst_roundcard.moc"
