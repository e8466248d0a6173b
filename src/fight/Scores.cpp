#include "fight/Scores.h"

#include "database/data1.h"
#include "fight/Fightset.h"
#include "fight/Speedbar.h"
#include "fight/commentaryline.h"
#include "fight/roundcardunit.h"
#include "platform/application.h"
#include "platform/colors.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/messagebox.h"
#include "platform/random.h"
#include "tournament/bouttable.h"
#include "tournament/tournament32unit.h"

#include <array>
#include <optional>

TFinalBell* FinalBell = nullptr;

namespace {

const QString fontFamily = QStringLiteral("Arial");
constexpr int formWidth = 640;
constexpr int formHeight = 420;
constexpr int margin = 16;

// Whatever lies beneath on the ring picture, a dark veil keeps light type readable.
const QString veiled = QStringLiteral("background: rgba(0, 0, 0, 175); padding: 0 8px;");

platform::Label* resultLabel(QWidget* parent, const QString& name, const QRect& place,
                             const QString& caption, int pointSize, const QColor& colour,
                             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    // The family comes from the form, which every label inherits.
    return platform::makeLabel(parent, name, place, caption, {pointSize, true, colour, alignment});
}

// A label that only carries the result and is never shown.
platform::Label* storeLabel(QWidget* parent, const QString& name, const QString& caption,
                            const QColor& colour) {
    platform::Label* label =
        resultLabel(parent, name, QRect(margin, margin, 120, 20), caption, 9, colour);
    label->hide();
    return label;
}

} // namespace

TFinalBell::TFinalBell() : platform::Form(QStringLiteral("FinalBell")) {
    setCaption(QStringLiteral("The Official Fight Result"));
    setClientSize(formWidth, formHeight);
    setFixedFrame(true);
    // No title bar: "Done" is the only way out.
    setBorderless(true);
    setCentred(true);
    setColor(platform::colors::black);
    setFontFamily(fontFamily);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    Image1 = platform::make<platform::Image>(this, QStringLiteral("Image1"),
                                             QRect(0, 0, formWidth, formHeight));
    Image1->setStretch(true);

    // The corners' names on light plates, so that the blue one reads on the dark crowd.
    const QString plate = QStringLiteral("background: rgba(255, 255, 255, 215); "
                                         "border-radius: 4px; padding: 0 6px;");
    const int half = (formWidth - 2 * margin - 8) / 2;
    Label1 = resultLabel(this, QStringLiteral("Label1"), QRect(margin, 14, half, 36),
                         QStringLiteral("Red Corner"), 16, platform::colors::red);
    Label1->setStyleSheet(plate);
    Label2 =
        resultLabel(this, QStringLiteral("Label2"), QRect(formWidth - margin - half, 14, half, 36),
                    QStringLiteral("Blue Corner"), 16, platform::colors::blue,
                    Qt::AlignRight | Qt::AlignVCenter);
    Label2->setStyleSheet(plate);

    CommentLB = resultLabel(this, QStringLiteral("CommentLB"),
                            QRect(margin, 58, formWidth - 2 * margin, 30), QString(8, u' '), 12,
                            platform::colors::silver, Qt::AlignRight | Qt::AlignVCenter);

    // The judges' cards: red total, judge, blue total on one dark strip per judge.
    const int scoreWidth = 110;
    const int nameLeft = margin + scoreWidth;
    const int nameWidth = formWidth - 2 * margin - 2 * scoreWidth;
    const std::array<platform::Label**, 3> judges{&Label3, &Label4, &Label5};
    const std::array<platform::Label**, 3> redTotals{&RJ1Score, &RJ2Score, &RJ3Score};
    const std::array<platform::Label**, 3> blueTotals{&BJ1Score, &BJ2Score, &BJ3Score};
    for (int i = 0; i < 3; ++i) {
        const auto n = static_cast<size_t>(i);
        const int top = 100 + i * 34;
        const QString number = QString::number(i + 1);
        *redTotals[n] = resultLabel(this, QStringLiteral("RJ%1Score").arg(number),
                                    QRect(margin, top, scoreWidth, 32), QStringLiteral("0"), 15,
                                    platform::colors::white);
        *judges[n] = resultLabel(
            this, QStringLiteral("Label%1").arg(i + 3), QRect(nameLeft, top, nameWidth, 32),
            QStringLiteral("Judge %1").arg(number), 12, platform::colors::white, Qt::AlignCenter);
        *blueTotals[n] =
            resultLabel(this, QStringLiteral("BJ%1Score").arg(number),
                        QRect(nameLeft + nameWidth, top, scoreWidth, 32), QStringLiteral("0"), 15,
                        platform::colors::white, Qt::AlignRight | Qt::AlignVCenter);
        for (platform::Label* card : {*redTotals[n], *judges[n], *blueTotals[n]}) {
            card->setStyleSheet(veiled);
            card->hide();
        }
    }

    // Long enough for "<winner> beats <loser> by a unanimous decision after 15 rounds".
    auto sentence = [this](const QString& name, int top) {
        platform::Label* label =
            resultLabel(this, name, QRect(margin, top, formWidth - 2 * margin, 54), QString(), 13,
                        platform::colors::silver, Qt::AlignCenter);
        label->setWordWrap(true);
        label->setStyleSheet(veiled);
        label->hide();
        return label;
    };
    FIGHTENDRESULT = sentence(QStringLiteral("FIGHTENDRESULT"), 210);
    FIGHTENDRESULT2 = sentence(QStringLiteral("FIGHTENDRESULT2"), 268);

    const int buttonTop = formHeight - margin - 40;
    SpeedButton2 = platform::make<platform::SpeedButton97>(this, QStringLiteral("SpeedButton2"),
                                                           QRect(margin, buttonTop, 200, 40),
                                                           QStringLiteral("Generate Result"));
    platform::setFontStyle(SpeedButton2, 12, true, fontFamily);
    platform::setFontColor(SpeedButton2, platform::colors::white);
    platform::setBackground(SpeedButton2, QColor(0, 0, 0, 175));
    OKBtn = platform::make<platform::BitBtn>(this, QStringLiteral("OKBtn"),
                                             QRect(formWidth - margin - 120, buttonTop, 120, 40),
                                             QStringLiteral("Done"));
    OKBtn->setGlyph(platform::BitBtn::Glyph::Ok);
    platform::setFontStyle(OKBtn, 11, true, fontFamily);
    OKBtn->setEnabled(false);
    SpeedButton2->onClick = [this] { SpeedButton2Click(); };
    OKBtn->onClick = [this] { OKBtnClick(); };

    WinnerLB = storeLabel(this, QStringLiteral("WinnerLB"), QStringLiteral("Winner"),
                          platform::colors::yellow);
    LoserLB = storeLabel(this, QStringLiteral("LoserLB"), QStringLiteral("Loser"),
                         platform::colors::yellow);
    RoundLB =
        storeLabel(this, QStringLiteral("RoundLB"), QStringLiteral("0"), platform::colors::yellow);
    ByLB = storeLabel(this, QStringLiteral("ByLB"), QStringLiteral("By"), platform::colors::yellow);
    Label7 = storeLabel(this, QStringLiteral("Label7"), QStringLiteral("beats"),
                        platform::colors::white);
    Label10 = storeLabel(this, QStringLiteral("Label10"), QStringLiteral("Round"),
                         platform::colors::white);
    ConfirmLB = storeLabel(this, QStringLiteral("ConfirmLB"), QString(), platform::colors::white);
    Shape1 = platform::make<platform::Shape>(this, QStringLiteral("Shape1"),
                                             QRect(margin, 96, formWidth - 2 * margin, 108));
    Shape1->hide();

    Table1 = new platform::Table(this);
    Table1->setObjectName(QStringLiteral("Table1"));
    Table1->setDatabaseName(QStringLiteral("K98"));
    Table1->setTableName(QStringLiteral("fighters.db"));
    Table1->open();

    DataSource1 = new platform::DataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->setDataset(Table1);

    onShow = [this] { FormShow(); };
    // Only "Done" closes the form: a bout closed any other way would never be
    // recorded and would leave the fight screen with no way on.
    onCloseQuery = [this] { return donePressed_; };
}

void TFinalBell::FormShow() {
    donePressed_ = false;
    // A missing picture is reported, but the bout must still reach its result.
    platform::runHandler([this] { Image1->loadFromFile(QStringLiteral("15.bmp")); });
    SpeedButton2->setEnabled(true);
    OKBtn->setEnabled(false);
}

namespace {

const QString alias = QStringLiteral("K98");

bool isPointsResult(const QString& code) {
    return code == QLatin1String("PTS") || code == QLatin1String("PTS(SPLIT)") ||
           code == QLatin1String("DRAWN");
}

bool isWinInsideTheDistance(const QString& code) {
    return code == QLatin1String("KO") || code == QLatin1String("TKO") ||
           code == QLatin1String("RSF");
}

using fight::wait;

platform::Field field(const char* name) {
    return FinalBell->Table1->fieldByName(QString::fromLatin1(name));
}

// Record arithmetic is done in 64 bits on values within 32 bits, so nothing
// wraps; the field refuses a result past its 32 bits.
void raise(const char* name, int amount) {
    platform::Field f = field(name);
    f.setAsInteger(f.asWholeNumber() + amount);
}

void setPerformancePoints() {
    const qint64 fought = field("TitleFought").asWholeNumber();
    field("PerformancePoints")
        .setAsInteger(fought == 0 ? 0 : field("TitleWon").asWholeNumber() * 100 / fought);
}

// The mark is the label's own visibility, whether or not the set-up is on
// screen; nothing changes it while a bout is under way.
bool isTournamentBout() {
    return !FightSetup->tournamentmode->isHidden();
}

enum class Outcome { Drawn, Won, Lost };

// The bracket row of the tournament bout last started, while the bout's two
// slots there still hold the two who fought, red and blue; none once the
// bracket has been cleared or drawn again. What the tournament screen shows
// or has checked meanwhile does not matter.
platform::Query* rowStillHolding(const TTournament32::StartedBout& started, const QString& red,
                                 const QString& blue) {
    platform::Query* row = Tournament32->bracketRow(started.division);
    // A division without its bracket row has no slot to write.
    if (row->isEmpty())
        return nullptr;
    const tournament::Bout& pairing = tournament::boutTable[static_cast<size_t>(started.bout - 1)];
    const bool same = row->fieldByName(QString::number(pairing.redSlot)).asString() == red &&
                      row->fieldByName(QString::number(pairing.blueSlot)).asString() == blue;
    return same ? row : nullptr;
}

// A tournament bout fought as its bracket's final, between the two fighters
// the final's slots hold: its winner wins the tournament. Corners loaded from
// anywhere else win nothing.
bool isTheTournamentFinal(const QString& red, const QString& blue) {
    const std::optional<TTournament32::StartedBout>& started = Tournament32->boutStarted;
    return isTournamentBout() && started && started->bout == 15 &&
           rowStillHolding(*started, red, blue) != nullptr;
}

// Edits and posts one fighter's row by itself; a name the table does not
// hold leaves the records alone.
void writeRecord(const QString& name, Outcome outcome, const QString& code, int rounds,
                 bool winsTheTournament = false) {
    platform::Table* table = FinalBell->Table1;
    if (!table->findKey({name}))
        return;
    table->edit();
    raise("TitleFought", 1);
    raise("NumberofRoundsFought", rounds);
    switch (outcome) {
    case Outcome::Drawn:
        raise("TitleDrawn", 1);
        break;
    case Outcome::Won:
        raise("TitleWon", 1);
        if (isWinInsideTheDistance(code))
            raise("TitleKO", 1);
        if (winsTheTournament)
            raise("TournyWins", 1);
        setPerformancePoints();
        break;
    case Outcome::Lost:
        raise("TitleLost", 1);
        field("Shot").setAsInteger(field("TitleLost").asInteger());
        setPerformancePoints();
        break;
    }
    table->post();
}

// The totals of one judge, in an order drawn so as not to say whose is whose.
QString totalsInDrawnOrder(const platform::Label* red, const platform::Label* blue) {
    return platform::random(2) == 0 ? red->caption() + QStringLiteral(" to ") + blue->caption()
                                    : blue->caption() + QStringLiteral(" to ") + red->caption();
}

void announcePointsDecision() {
    TFinalBell* form = FinalBell;
    form->CommentLB->setCaption(QStringLiteral("Ladies and Gentlemen..."));
    wait(3000);
    if (form->ByLB->caption() == QLatin1String("PTS(SPLIT)"))
        form->CommentLB->setCaption(QStringLiteral("We have a Split Decision"));
    wait(3000);
    form->CommentLB->setCaption(QStringLiteral("Judge One at ringside ") + form->Label3->caption() +
                                QStringLiteral(" scores the bout"));
    wait(2000);
    form->CommentLB->setCaption(totalsInDrawnOrder(form->RJ1Score, form->BJ1Score));
    wait(2500);
    form->CommentLB->setCaption(form->Label4->caption() + QStringLiteral(" has scored the fight"));
    wait(2000);
    form->CommentLB->setCaption(totalsInDrawnOrder(form->RJ2Score, form->BJ2Score));
    wait(2500);
    form->CommentLB->setCaption(QStringLiteral("with ") + form->Label5->caption() +
                                QStringLiteral(" scoring the bout"));
    wait(2000);
    form->CommentLB->setCaption(totalsInDrawnOrder(form->RJ3Score, form->BJ3Score));
    wait(2500);
    form->FIGHTENDRESULT->show();
    wait(3250);
    form->FIGHTENDRESULT2->show();
    form->Label3->show();
    for (platform::Label* label : {form->RJ1Score, form->BJ1Score, form->Label4, form->RJ2Score,
                                   form->BJ2Score, form->Label5, form->RJ3Score, form->BJ3Score}) {
        wait(200);
        label->show();
    }
}

void revealTheCards() {
    TFinalBell* form = FinalBell;
    wait(2500);
    form->FIGHTENDRESULT2->show();
    for (platform::Label* label :
         {form->Label3, form->RJ1Score, form->BJ1Score, form->Label4, form->RJ2Score,
          form->BJ2Score, form->Label5, form->RJ3Score, form->BJ3Score}) {
        wait(200);
        label->show();
    }
}

// Carries the winner into the winner slot of the bout he fought, in its own
// bracket row. Returns why he is not, when that row no longer holds his bout.
QString writeBracket() {
    const QString code = FinalBell->ByLB->caption();
    const QString winner = FinalBell->WinnerLB->caption();
    if (code == QLatin1String("DRAWN"))
        return QString();
    if (Tournament32->Label3->caption() != winner && Tournament32->Label5->caption() != winner)
        return QString();
    const std::optional<TTournament32::StartedBout>& started = Tournament32->boutStarted;
    if (!started)
        return QString();
    const QString red = FinalBell->Label1->caption();
    const QString blue = FinalBell->Label2->caption();
    platform::Query* row = rowStillHolding(*started, red, blue);
    if (row == nullptr) {
        QString bout = TTournament32::boutName(started->bout);
        bout[0] = bout[0].toLower();
        return QStringLiteral("%1 is not carried into the bracket: %2 of the %3 bracket is no "
                              "longer %4 v %5. The result is in both fighters' records.")
            .arg(winner, bout, started->division, red, blue);
    }
    row->edit();
    row->fieldByName(QString::number(tournament::winnerSlotOf(started->bout))).setAsString(winner);
    row->post();
    // The screen shows the new winner if it shows his bracket.
    if (Tournament32->tournamentquery->active())
        Tournament32->tournamentquery->refresh();
    if (started->bout == 15)
        Tournament32->boutButtons[14]->setChecked(false);
    return QString();
}

} // namespace

void UpdateFighterRecords() {
    const TFinalBell* form = FinalBell;
    const QString code = form->ByLB->caption();
    const QString red = form->Label1->caption();
    const QString blue = form->Label2->caption();
    const QString winner = form->WinnerLB->caption();
    const int rounds = platform::strToInt(form->RoundLB->caption());
    // A fighter against himself would be counted both winner and loser.
    if (red == blue)
        return;
    if (code == QLatin1String("DRAWN")) {
        writeRecord(red, Outcome::Drawn, code, rounds);
        writeRecord(blue, Outcome::Drawn, code, rounds);
        return;
    }
    if (red != winner && blue != winner)
        return;
    const bool winsTheTournament = isTheTournamentFinal(red, blue);
    if (red == winner) {
        writeRecord(red, Outcome::Won, code, rounds, winsTheTournament);
        writeRecord(blue, Outcome::Lost, code, rounds);
    }
    if (blue == winner) {
        writeRecord(blue, Outcome::Won, code, rounds, winsTheTournament);
        writeRecord(red, Outcome::Lost, code, rounds);
    }
}

void TFinalBell::SpeedButton2Click() {
    SpeedButton2->setEnabled(false);
    QString notCarried;
    // Both records and the bracket slot are one transaction: a bout is
    // counted whole or not at all.
    try {
        platform::Session::startTransaction(alias);
        UpdateFighterRecords();
        if (isPointsResult(ByLB->caption()))
            announcePointsDecision();
        else
            FIGHTENDRESULT->show();
        revealTheCards();
        if (isTournamentBout())
            notCarried = writeBracket();
        platform::Session::commit(alias);
    } catch (const std::exception& error) {
        Table1->cancel();
        // The first error is the one reported; the clean-up's own are not.
        try {
            platform::Session::rollback(alias);
        } catch (const std::exception&) {
        }
        // The bracket may still show a winner posted before the failure.
        Tournament32->rereadBracket();
        platform::Application::instance().handleException(error);
        // The bout is not counted, but the player can still close it.
        OKBtn->setEnabled(true);
        return;
    }
    // Said once the result is stored, not while the file waits on the player.
    if (!notCarried.isEmpty())
        platform::showInformation(notCarried);
    OKBtn->setEnabled(true);
}

void TFinalBell::OKBtnClick() {
    OKBtn->setEnabled(false);
    for (platform::Label* label : {FIGHTENDRESULT, FIGHTENDRESULT2, Label3, RJ1Score, BJ1Score,
                                   Label4, RJ2Score, BJ2Score, Label5, RJ3Score, BJ3Score})
        label->hide();
    CommentLB->setCaption(QString());
    Mainbar->resetBout();
    donePressed_ = true;
    close();
    // No form of the bout stays to bring it back, the card left open
    // between rounds included; closing the card shows the fight screen.
    if (Roundcard->isVisible())
        Roundcard->close();
    Mainbar->close();
    FightSetup->close();
    DataModule1->FighterQuery->refresh();
}
