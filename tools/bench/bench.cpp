// k98-bench: plays whole bouts through the real forms offscreen on the fast
// clock and prints what they cost; with --startup it times the game's start-up.

#include "database/data1.h"
#include "database/schema.h"
#include "database/setup.h"
#include "fight/Fightset.h"
#include "fight/Scores.h"
#include "fight/Speedbar.h"
#include "fight/roundcardunit.h"
#include "platform/application.h"
#include "platform/data.h"
#include "platform/dataviews.h"
#include "platform/mediaplayer.h"
#include "platform/messagebox.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "shell/Main.h"
#include "shell/startup.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

using Micros = double;

// Defaults give a 1000-bout, 15-round Quick Fight run; a startupRuns above zero switches to the
// start-up timing, and a non-empty startupChild marks this process as one of the children that
// timing launches.
struct Options {
    int bouts = 1000;
    int rounds = 15;
    bool commentary = false;
    int startupRuns = 0;
    QString startupChild;
};

// The --startup-child flag is left out because only benchStartup passes it, when it relaunches
// this program.
void usage() {
    std::fprintf(stderr, "usage: k98-bench [--bouts N] [--rounds 10|12|15] [--mode quick|normal]\n"
                         "       k98-bench --startup RUNS\n");
}

// Every flag takes exactly one value, so arguments are read in pairs and any unknown flag, or a
// --mode other than quick or normal, rejects the whole command line.
std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // A flag in last place has no value after it, which counts as a bad command line.
        if (i + 1 >= argc)
            return std::nullopt;
        const std::string value = argv[++i];
        if (flag == "--bouts")
            options.bouts = std::stoi(value);
        else if (flag == "--rounds")
            options.rounds = std::stoi(value);
        else if (flag == "--mode" && (value == "quick" || value == "normal"))
            options.commentary = value == "normal";
        else if (flag == "--startup")
            options.startupRuns = std::stoi(value);
        else if (flag == "--startup-child")
            options.startupChild = QString::fromStdString(value);
        else
            return std::nullopt;
    }
    // At least one bout keeps the later means from dividing by zero, and only 10, 12 or 15 rounds
    // have a matching radio button on the set-up form.
    if (options.bouts < 1 || options.startupRuns < 0 ||
        (options.rounds != 10 && options.rounds != 12 && options.rounds != 15))
        return std::nullopt;
    return options;
}

// Turns the clock's seconds and nanoseconds into microseconds, e.g. 2 s and 500000 ns give 2000500
// us.
Micros cpuMicros(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Counts every thread of the process, Qt's helpers included, unlike the game-thread clock below.
Micros processCpuMicros() {
    return cpuMicros(CLOCK_PROCESS_CPUTIME_ID);
}

// The game's own thread, where the engine runs; Qt's helper threads are not.
Micros gameThreadCpuMicros() {
    return cpuMicros(CLOCK_THREAD_CPUTIME_ID);
}

// The game thread's CPU time spent so far while it waited on its timers:
// every wait of a bout is a pause on one, where the event loop paints.
Micros waitedMicros() {
    // Converts the timers' accumulated CPU duration to microseconds, so it can be subtracted from
    // the thread clock readings.
    return std::chrono::duration<double, std::micro>(platform::Timer::waited().cpu).count();
}

// On Linux getrusage reports the peak resident set in kilobytes, so the value is returned
// unchanged.
long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A fresh run folder as the game's set-up makes it: the database built from
// the seed, and the pictures and sounds the build drew.
void prepareRunFolder(const QString& runDir) {
    // Builds the database from the seed folder fixed at build time, under the file name the game
    // looks for.
    database::buildDatabase(QStringLiteral(K98_SEED_DIR),
                            QDir(runDir).filePath(QString::fromLatin1(database::databaseFileName)));
    const QDir assets(QStringLiteral(K98_ASSETS_DIR));
    for (const QString& file :
         assets.entryList({QStringLiteral("*.bmp"), QStringLiteral("*.wav")}, QDir::Files))
        QFile::copy(assets.filePath(file), QDir(runDir).filePath(file));
}

// Clicks the named button on a form, exiting with status 2 if it is missing or disabled, since the
// scripted bout could not go on.
void press(QObject* form, const char* name) {
    // Found once: the forms live for the whole run, and a search through a
    // form's components on every press would be counted as the bout's cost.
    static QHash<QPair<QObject*, QString>, QAbstractButton*> buttons;
    const QPair<QObject*, QString> key{form, QString::fromLatin1(name)};
    auto found = buttons.find(key);
    if (found == buttons.end())
        found = buttons.insert(key, form->findChild<QAbstractButton*>(key.second));
    QAbstractButton* button = *found;
    if (button == nullptr || !button->isEnabled()) {
        std::fprintf(stderr, "k98-bench: %s on %s cannot be pressed\n", name,
                     qPrintable(form->objectName()));
        std::exit(2);
    }
    // click() runs the button's handlers at once, so the game reacts within this call.
    button->click();
}

// Presses the given button as soon as the form comes up and the game waits on it.
class Answer : public QObject {
public:
    // The filter lives only as long as this object, so the answer applies only within its scope;
    // the destructor removes it again.
    Answer(QWidget* form, std::function<void()> answer) : form_(form), answer_(std::move(answer)) {
        form_->installEventFilter(this);
    }
    ~Answer() override { form_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The Show event comes before the game starts waiting on the form, so the answer is posted
        // to the next pass of the event loop; the visibility check skips it if the form was closed
        // meanwhile.
        if (watched == form_ && event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] {
                if (form_->isVisible())
                    answer_();
            });
        // Returning false lets the form still receive the event itself.
        return false;
    }

private:
    QWidget* form_;
    std::function<void()> answer_;
};

// The game thread's CPU time from a form's show until `done`, apart from the
// time spent waiting on the game's timers meanwhile.
class BusyFromShow : public QObject {
public:
    // Each show starts a measurement and each done() adds one, so several show/done pairs add up.
    // For example, shown at 1000 us, done at 1800 us, with 300 us of timer waiting between, adds
    // 500 us.
    explicit BusyFromShow(QWidget* form) : form_(form) { form_->installEventFilter(this); }
    ~BusyFromShow() override { form_->removeEventFilter(this); }
    void done() { busy_ += (gameThreadCpuMicros() - shownAt_) - (waitedMicros() - waitedBefore_); }
    Micros busy() const { return busy_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == form_ && event->type() == QEvent::Show) {
            shownAt_ = gameThreadCpuMicros();
            waitedBefore_ = waitedMicros();
        }
        return false;
    }

private:
    QWidget* form_;
    Micros shownAt_ = 0;
    Micros waitedBefore_ = 0;
    Micros busy_ = 0;
};

// Times are in microseconds: cpu is the whole process, wall the elapsed time, engine the game
// thread's share left after waits and the result form; pauses counts timer waits and method is the
// result form's ByLB caption.
struct Bout {
    Micros cpu = 0;
    Micros wall = 0;
    Micros engine = 0;
    std::uint64_t exchanges = 0;
    std::uint64_t pauses = 0;
    QString method;
    // Everything the bout decided, to compare builds by.
    QByteArray outcome;
};

// One bout from the main screen's list to "Done", between the listed
// fighters `red` and `blue`, from the generator state `seed`.
Bout playBout(const Options& options, int red, int blue, quint32 seed) {
    // The rows are selected and the buttons pressed in this order, red then blue, followed by the
    // round count and the commentary choice on FightSetup.
    MainScreen->fightergrid->selectRow(red);
    press(MainScreen, "SpeedButton971");
    MainScreen->fightergrid->selectRow(blue);
    press(MainScreen, "SpeedButton9714");
    press(MainScreen, "SpeedButton9716");
    press(FightSetup, options.rounds == 15   ? "Round15RB"
                      : options.rounds == 12 ? "Round12RB"
                                             : "Round10RB");
    press(FightSetup, options.commentary ? "RadioButton7" : "RadioButton8");
    // Seeding right before the fight starts makes each bout's random draws depend only on `seed`.
    platform::setRandSeed(seed);
    {
        // The round card's answer lasts only for this press, so it closes the card this press
        // brings up and no later one.
        const Answer closeCard(Roundcard, [] { Roundcard->close(); });
        press(FightSetup, "SpeedButton971");
    }

    Bout bout;
    bool finished = false;
    // The result form, shown from the bout's last round, until "Done" has run.
    BusyFromShow resultForm(FinalBell);
    // Runs once the result form is up: it records the result captions and both memos, presses
    // through the form, then stops the result form's timing after those presses so their cost is
    // counted there.
    const Answer finish(FinalBell, [&] {
        bout.method = FinalBell->ByLB->caption();
        QStringList decided;
        for (const platform::Label* label :
             {FinalBell->WinnerLB, FinalBell->LoserLB, FinalBell->ByLB, FinalBell->RoundLB,
              FinalBell->FIGHTENDRESULT, FinalBell->FIGHTENDRESULT2, FinalBell->RJ1Score,
              FinalBell->BJ1Score, FinalBell->RJ2Score, FinalBell->BJ2Score, FinalBell->RJ3Score,
              FinalBell->BJ3Score})
            decided << label->caption();
        decided << Mainbar->RedMemo->lines() << Mainbar->BlueMemo->lines();
        press(FinalBell, "SpeedButton2");
        press(FinalBell, "OKBtn");
        resultForm.done();
        // The generator state is read after the presses, so any draws they make also change the
        // digest.
        decided << QString::number(platform::randSeed());
        bout.outcome = decided.join(QLatin1Char('|')).toUtf8();
        finished = true;
    });
    // Each pass of the round loop moves the round clock bar on: one exchange.
    std::uint64_t exchanges = 0;
    // Only positive values count, so a reset of the bar to zero is not taken for an exchange.
    const QMetaObject::Connection clockMoved =
        QObject::connect(Mainbar->TimeBar, &QProgressBar::valueChanged, [&exchanges](int units) {
            if (units > 0)
                ++exchanges;
        });
    // All baselines are taken just before the first press, so the set-up presses above are not
    // part of the bout's cost.
    const Micros waitedBefore = waitedMicros();
    const std::uint64_t pausesBefore = platform::Timer::waited().waits;
    QElapsedTimer wall;
    wall.start();
    const Micros cpu = processCpuMicros();
    const Micros gameThread = gameThreadCpuMicros();
    press(Mainbar, "SpeedButton971");
    // Keeps pressing the round button while it is enabled; the loop ends either when the result
    // form's answer has run or when the button turns disabled without a result.
    while (!finished && Mainbar->SpeedButton972->isEnabled())
        press(Mainbar, "SpeedButton972");
    bout.cpu = processCpuMicros() - cpu;
    const Micros gameThreadCpu = gameThreadCpuMicros() - gameThread;
    bout.wall = static_cast<Micros>(wall.nsecsElapsed()) / 1e3;
    // The counting lambda holds a reference to this function's local counter, so it is
    // disconnected before the function returns.
    QObject::disconnect(clockMoved);
    // What is neither waiting nor the result form is the engine's own steps.
    bout.engine = gameThreadCpu - (waitedMicros() - waitedBefore) - resultForm.busy();
    bout.exchanges = exchanges;
    bout.pauses = platform::Timer::waited().waits - pausesBefore;
    // A disabled round button with no result form seen means the bout stalled, which ends the run
    // with status 2.
    if (!finished) {
        std::fprintf(stderr, "k98-bench: the bout from seed %u reached no result\n", seed);
        std::exit(2);
    }
    return bout;
}

// Callers pass non-empty vectors: parse demands at least one bout, and benchStartup only reaches
// the summary after at least one run.
double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Takes a copy so sorting leaves the caller's order alone. With {3, 1, 2, 4} the sorted middle
// pair 2 and 3 gives 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The member pointer picks which figure of each bout is collected, e.g. &Bout::cpu.
std::vector<double> column(const std::vector<Bout>& bouts, double Bout::*figure) {
    std::vector<double> values;
    for (const Bout& bout : bouts)
        values.push_back(bout.*figure);
    return values;
}

// Same as column, for the whole-number counts, widened to double for mean.
std::vector<double> counts(const std::vector<Bout>& bouts, std::uint64_t Bout::*figure) {
    std::vector<double> values;
    for (const Bout& bout : bouts)
        values.push_back(static_cast<double>(bout.*figure));
    return values;
}

// The run folder, working directory, database alias, fast clock, audio device for testing and
// message script are all set before the Application exists and the game starts.
int benchBouts(int argc, char** argv, const Options& options) {
    QTemporaryDir run;
    prepareRunFolder(run.path());
    QDir::setCurrent(run.path());
    platform::Session::setAliasPath(QString::fromLatin1(database::databaseAlias),
                                    run.filePath(QString::fromLatin1(database::databaseFileName)));
    platform::Timer::setFastClock(true);
    platform::MediaPlayer::setAudioDeviceForTesting(true);
    platform::setMessageScript([](const platform::Message& message) {
        std::fprintf(stderr, "k98-bench: the game said: %s\n", qPrintable(message.text));
    });
    platform::Application app(argc, argv);
    shell::startGame();
    press(MainScreen, "SpeedButton977");
    const int fighters = MainScreen->fightergrid->rowCount();
    // The pairing below needs at least two fighters to give every bout two different ones.
    if (fighters < 2) {
        std::fprintf(stderr, "k98-bench: the seed lists fewer than two middleweights\n");
        return 2;
    }

    std::vector<Bout> bouts;
    bouts.reserve(static_cast<std::size_t>(options.bouts));
    for (int i = 0; i < options.bouts; ++i) {
        // Fixed pairings of different fighters and fixed seeds, the same every run.
        const int red = i % fighters;
        // The offset from red runs from 1 to fighters-1, so blue never equals red. With 4
        // fighters, bouts 0, 4 and 8 put fighter 0 against 1, 2 and 3, and bout 12 starts over
        // against 1.
        const int blue = (red + 1 + (i / fighters) % (fighters - 1)) % fighters;
        bouts.push_back(playBout(options, red, blue, 1998u + static_cast<quint32>(i)));
    }
    shell::endGame();

    // Tallies bouts by the result's method caption; share then gives a percentage of all bouts,
    // e.g. 123 KO results in 1000 bouts print 12.3%.
    std::map<QString, int> methods;
    for (const Bout& bout : bouts)
        ++methods[bout.method];
    const double n = static_cast<double>(bouts.size());
    const auto share = [&](std::initializer_list<const char*> codes) {
        int count = 0;
        for (const char* code : codes)
            count += methods[QString::fromLatin1(code)];
        return 100.0 * count / n;
    };
    const double exchanges = mean(counts(bouts, &Bout::exchanges));
    const double cpu = mean(column(bouts, &Bout::cpu));
    const double engine = mean(column(bouts, &Bout::engine));
    std::printf("bouts played: %d (%d rounds, %s)\n", options.bouts, options.rounds,
                options.commentary ? "Normal Commentary" : "Quick Fight");
    std::printf("per bout, CPU us: mean %.0f, median %.0f\n", cpu,
                median(column(bouts, &Bout::cpu)));
    std::printf("per bout, wall us: mean %.0f, median %.0f\n", mean(column(bouts, &Bout::wall)),
                median(column(bouts, &Bout::wall)));
    std::printf("per bout, exchanges: mean %.1f\n", exchanges);
    std::printf("per bout, pauses: mean %.1f\n", mean(counts(bouts, &Bout::pauses)));
    std::printf("CPU us per exchange: %.1f\n", cpu / exchanges);
    std::printf("ended by: KO %.1f%%, TKO %.1f%%, points %.1f%%, draw %.1f%%\n", share({"KO"}),
                share({"TKO"}), share({"PTS", "PTS(SPLIT)"}), share({"DRAWN"}));
    std::printf("peak memory (RSS): %ld KiB\n", peakRssKiB());
    // SHA-256 over every bout's outcome in play order; the first 16 hex digits are printed, so a
    // change in any bout's captions, memo lines or final generator state changes the digest.
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const Bout& bout : bouts)
        digest.addData(bout.outcome);
    std::printf("outcomes digest (results, sentences, cards, knockdowns, generator): %s\n",
                digest.result().toHex().left(16).constData());
    std::printf("engine's own steps per bout: mean %.1f us (%.2f%% of the bout's CPU)\n", engine,
                100.0 * engine / cpu);
    return 0;
}

// The game's own start-up on the real clock, in `runDir`; says "shown" once
// the main window has been painted, and ends.
int startupChild(int argc, char** argv, const QString& runDir) {
    // Uses the folder benchStartup prepared; messages are ignored so no dialog can hold up the
    // start.
    QDir::setCurrent(runDir);
    platform::setMessageScript([](const platform::Message&) {});
    platform::Application app(argc, argv);
    const auto lock = shell::lockRunDirectory(runDir);
    struct Shown : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            // Once the window's first paint, children and pictures included, is done.
            if (event->type() == QEvent::Paint)
                QTimer::singleShot(0, [] {
                    std::printf("shown, sound device %s, cpu %.1f ms\n",
                                platform::MediaPlayer::audioDeviceAvailable() ? "yes" : "no",
                                processCpuMicros() / 1e3);
                    // std::_Exit skips stdio flushing and destructors, so the output is flushed by
                    // hand first or the parent might never read "shown".
                    std::fflush(stdout);
                    std::_Exit(0);
                });
            return false;
        }
    } shown;
    return platform::runProgram([&] {
        shell::startGame();
        MainScreen->installEventFilter(&shown);
        app.run();
    });
}

// Launches the start-up `runs` times and reports the time from launch to the
// main window shown, beyond the fight screen's mandated one-second pause.
int benchStartup(const char* self, int runs) {
    // All runs share one prepared folder.
    QTemporaryDir run;
    prepareRunFolder(run.path());
    std::vector<double> beyond;
    bool withSound = false;
    std::vector<double> cpu;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        // The child's error output goes straight to ours, while its standard output is read here.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(QString::fromLocal8Bit(self), {QStringLiteral("--startup-child"), run.path()});
        QByteArray said;
        // Reads until "shown" arrives or 30 s pass with no output at all.
        while (!said.contains("shown") && child.waitForReadyRead(30000))
            said += child.readAllStandardOutput();
        // Taken as soon as "shown" is read; for example 1350 ms elapsed prints as 350 ms beyond
        // the pause.
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6 - 1000.0;
        child.waitForFinished();
        if (!said.contains("shown")) {
            std::fprintf(stderr, "k98-bench: the game did not start\n");
            return 2;
        }
        beyond.push_back(ms);
        // Reflects the last run only.
        withSound = said.contains("sound device yes");
        const qsizetype at = said.indexOf("cpu ");
        // Reads the number after "cpu ", e.g. "cpu 812.4 ms" gives 812.4; without it the run
        // counts as 0.
        cpu.push_back(at < 0 ? 0.0 : said.mid(at + 4).split(' ').front().toDouble());
    }
    std::printf("start-up runs: %d, %s sound device\n", runs, withSound ? "with a" : "without a");
    std::printf("launch to main window shown, beyond the 1000 ms pause: median %.0f ms, "
                "min %.0f ms, max %.0f ms\n",
                median(beyond), *std::min_element(beyond.begin(), beyond.end()),
                *std::max_element(beyond.begin(), beyond.end()));
    std::printf("CPU of the start-up, all threads: median %.0f ms\n", median(cpu));
    return 0;
}

} // namespace

// The child role is checked first, then start-up timing, which only needs a core application to
// launch children; otherwise bouts run on the offscreen platform unless QT_QPA_PLATFORM is already
// set.
int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        usage();
        return 2;
    }
    if (!options->startupChild.isEmpty())
        return startupChild(argc, argv, options->startupChild);
    if (options->startupRuns > 0) {
        QCoreApplication core(argc, argv);
        return benchStartup(argv[0], options->startupRuns);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return benchBouts(argc, argv, *options);
}
