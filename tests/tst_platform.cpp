/*
 * Exercises the platform layer on its own: the random generator and integer conversion, message
 * boxes and error reports, forms and how they show, radio and toggle controls, the Image picture
 * cache and its reload decisions, painting and caption shadows, timers that wait by pumping
 * messages, the build and create order of createForms, and how a modal form holds back input,
 * including input from assistive technology. init builds a fresh Application before every test,
 * and cleanup destroys it and sets the fast clock off. The helpers in the anonymous namespace
 * build one control or button of each kind, save small test bitmaps, switch the working folder for
 * a scope and count paint events.
 */
#include "support/gamefixture.h"

#include "platform/application.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/convert.h"
#include "platform/form.h"
#include "platform/messagebox.h"
#include "platform/random.h"
#include "platform/timer.h"

#include <QAccessible>
#include <QCursor>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QImageReader>
#include <QImageWriter>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

using namespace platform;

namespace {

// Waits on its own one-shot timer while messages flow, as the fight's pacing does.
void waitOnTimer(QObject* owner, int ms) {
    // The unique_ptr deletes the timer when the wait returns, so no timer from an ended wait stays
    // on owner.
    auto timer = std::make_unique<Timer>(owner);
    Timer* raw = timer.get();
    // The handler disables its own timer at the first tick, which is what ends the loop below. It
    // captures the raw pointer because the unique_ptr cannot be copied into the handler.
    timer->onTimer = [raw] { raw->setEnabled(false); };
    timer->setInterval(ms);
    timer->setEnabled(true);
    // Each pass handles one message, so other timers, events and the waits they start all run
    // inside this wait. The loop ends only once this timer's own tick has run, which is why an
    // outer wait cannot return before an inner one.
    while (timer->enabled())
        Application::instance().handleMessage();
}

// Saves an 8 x 4 bitmap whose left and right halves have the given colours.
QString savePicture(const QString& path, const QColor& left, const QColor& right) {
    // The picture is 8 pixels wide, so columns 0 to 3 take left and columns 4 to 7 take right.
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(left);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = picture.width() / 2; x < picture.width(); ++x)
            picture.setPixelColor(x, y, right);
    // A failed save only logs a warning, and the test then fails later, when the picture is
    // loaded.
    if (!picture.save(path, "BMP"))
        qWarning("cannot save %s", qPrintable(path));
    return path;
}

// Works in another folder until the end of the scope.
class WorkingDir {
public:
    // The current folder is read before it is changed, so the destructor can go back to it.
    explicit WorkingDir(const QString& path) : previous_(QDir::currentPath()) {
        QDir::setCurrent(path);
    }
    // The folder is restored on every way out of the scope, including an early return from a
    // failed check.
    ~WorkingDir() { QDir::setCurrent(previous_); }
    WorkingDir(const WorkingDir&) = delete;
    WorkingDir& operator=(const WorkingDir&) = delete;

private:
    QString previous_;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The counter has to be built after the paints it should not see, because it counts only from
    // its installation on.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the paint on unchanged, so counting never alters what is drawn.
        return false;
    }
};

// A toolkit button captioned "&Red Corner" with a hint, that counts its clicks.
template <class T> QAbstractButton* countingButton(QWidget* parent, int* clicks) {
    // The ampersand marks a mnemonic. The accessible name is expected without it, as "Red Corner".
    auto* button = make<T>(parent, QStringLiteral("Corner"), QRect(8, 8, 150, 24),
                           QStringLiteral("&Red Corner"));
    // Every click adds one to the caller's counter, which must outlive the button.
    button->onClick = [clicks] { ++*clicks; };
    button->setToolTip(QStringLiteral("Choose the red corner"));
    return button;
}

// Maps the kind names used by addButtonKindRows to button classes. Any name not matched gives a
// check box.
QAbstractButton* makeButton(const QString& kind, QWidget* parent, int* clicks) {
    if (kind == QLatin1String("push button"))
        return countingButton<Button>(parent, clicks);
    if (kind == QLatin1String("glyph button")) {
        auto* button = countingButton<BitBtn>(parent, clicks);
        // countingButton returns the BitBtn it made as a QAbstractButton, so this cast goes back
        // to that same type.
        static_cast<BitBtn*>(button)->setGlyph(BitBtn::Glyph::Ok);
        return button;
    }
    if (kind == QLatin1String("flat button"))
        return countingButton<SpeedButton97>(parent, clicks);
    if (kind == QLatin1String("radio button"))
        return countingButton<RadioButton>(parent, clicks);
    return countingButton<CheckBox>(parent, clicks);
}

// Each row holds a button kind, the accessible role it should report and the first action it
// should offer. The check box offers toggle, and the other four kinds offer press.
void addButtonKindRows() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("action");
    const QString press = QAccessibleActionInterface::pressAction();
    QTest::newRow("push button") << QStringLiteral("push button") << int(QAccessible::Button)
                                 << press;
    QTest::newRow("glyph button") << QStringLiteral("glyph button") << int(QAccessible::Button)
                                  << press;
    QTest::newRow("flat button") << QStringLiteral("flat button") << int(QAccessible::Button)
                                 << press;
    QTest::newRow("radio button") << QStringLiteral("radio button") << int(QAccessible::RadioButton)
                                  << press;
    QTest::newRow("check box") << QStringLiteral("check box") << int(QAccessible::CheckBox)
                               << QAccessibleActionInterface::toggleAction();
}

// One control of each kind the forms are built from, on `parent`.
QWidget* makeControl(const QString& kind, QWidget* parent) {
    // Every kind gets the same rectangle and caption, so any difference in a grab comes from the
    // kind alone.
    const QRect place(8, 8, 200, 100);
    const QString caption = QStringLiteral("Fight Sound On");
    if (kind == QLatin1String("push button"))
        return make<Button>(parent, QStringLiteral("Control"), place, caption);
    if (kind == QLatin1String("glyph button")) {
        auto* button = make<BitBtn>(parent, QStringLiteral("Control"), place, caption);
        button->setGlyph(BitBtn::Glyph::Ok);
        return button;
    }
    if (kind == QLatin1String("default button")) {
        auto* button = make<Button>(parent, QStringLiteral("Control"), place, caption);
        button->setDefault(true);
        return button;
    }
    if (kind == QLatin1String("flat button"))
        return make<SpeedButton97>(parent, QStringLiteral("Control"), place, caption);
    if (kind == QLatin1String("radio button")) {
        auto* radio = make<RadioButton>(parent, QStringLiteral("Control"), place, caption);
        radio->setChecked(true);
        return radio;
    }
    if (kind == QLatin1String("coloured check box")) {
        auto* box = make<CheckBox>(parent, QStringLiteral("Control"), place, caption);
        box->setChecked(true);
        setFontColor(box, colors::maroon);
        setIndicatorColors(box, colors::yellow, colors::navy);
        return box;
    }
    if (kind == QLatin1String("radio group")) {
        auto* group = make<RadioGroup>(parent, QStringLiteral("Control"), place, caption);
        group->setItems({QStringLiteral("10 Rounds"), QStringLiteral("15 Rounds")});
        group->setItemIndex(1);
        return group;
    }
    if (kind == QLatin1String("coloured label"))
        return makeLabel(parent, QStringLiteral("Control"), place, caption,
                         TextStyle{12, true, colors::navy});
    if (kind == QLatin1String("panel"))
        return make<Panel>(parent, QStringLiteral("Control"), place, caption);
    if (kind == QLatin1String("progress bar")) {
        auto* bar = make<ProgressBar>(parent, QStringLiteral("Control"), place);
        bar->setValue(40);
        return bar;
    }
    if (kind == QLatin1String("page control")) {
        auto* pages = make<PageControl>(parent, QStringLiteral("Control"), place);
        pages->addSheet(QStringLiteral("TabSheet1"), QStringLiteral("Round"));
        pages->addSheet(QStringLiteral("TabSheet2"), QStringLiteral("Tactics"));
        return pages;
    }
    // Any kind not named above gives a memo. Its 40 lines are more than 100 pixels can show, so it
    // has a scroll bar.
    auto* memo = make<Memo>(parent, QStringLiteral("Control"), place);
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("Round %1").arg(i);
    memo->setLines(lines);
    return memo;
}

// Adds each of the 12 kinds twice, enabled and disabled, for 24 rows.
void addControlKindRows() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("enabled");
    for (const char* kind : {"push button", "glyph button", "default button", "flat button",
                             "radio button", "coloured check box", "radio group", "coloured label",
                             "panel", "progress bar", "page control", "memo"}) {
        QTest::addRow("%s", kind) << QString::fromLatin1(kind) << true;
        QTest::addRow("%s disabled", kind) << QString::fromLatin1(kind) << false;
    }
}

// A form that writes down when it is built and when it is created, and what
// it was told to do then.
class ProbeForm : public Form {
public:
    // The state that the test and every ProbeForm share. log collects the build and create lines.
    // built counts constructor calls, including one that throws. failingForm is the number whose
    // constructor throws, and -1 means none, since numbers start at 0. instances points at the
    // test's own form variables.
    struct Script {
        QStringList log;
        int built = 0;
        int failingForm = -1;
        std::function<void(int number)> whenCreated;
        // Each form sees the pointers to the forms before it while it is built.
        std::vector<ProbeForm**> instances;
    };
    // Must be set before any ProbeForm is built, because the constructor dereferences it.
    static inline Script* script = nullptr;

    // The number is taken from built and incremented before the body runs, so a form that throws
    // still counts as built.
    ProbeForm() : Form(QStringLiteral("Probe%1").arg(script->built)), number_(script->built++) {
        if (number_ == script->failingForm)
            throw InvalidOperation(QStringLiteral("Probe%1 cannot be built").arg(number_));
        QString seen;
        // Writes one character for each earlier form: '+' if its variable is already set, '-' if
        // it is still null. Form 2, built after both others are assigned, logs "built 2 ++".
        for (int before = 0; before < number_; ++before)
            seen += *script->instances[static_cast<size_t>(before)] != nullptr ? u'+' : u'-';
        // trimmed drops the trailing space that form 0's empty seen leaves, which gives "built 0".
        script->log << QStringLiteral("built %1 %2").arg(number_).arg(seen).trimmed();
        // The handler captures this, so it is only valid while the form lives. It logs the create
        // line first, then calls whenCreated with the form's number.
        onCreate = [this] {
            script->log << QStringLiteral("create %1").arg(number_);
            if (script->whenCreated)
                script->whenCreated(number_);
        };
    }

private:
    int number_;
};

} // namespace

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    // Every test gets a new Application and, after it, tears that Application down.
    void init() { app_ = std::make_unique<Application>(); }
    void cleanup() {
        app_.reset();
        // The fast clock is left off after each test, whatever the test set it to.
        Timer::setFastClock(false);
    }

    // A fixed seed and six ranges must give exactly this list of draws and this final seed. Any
    // change in the generator's rule, or in how a draw is scaled into its range, shows here.
    void randomFollowsTheLinearCongruentialRule() {
        setRandSeed(12345);
        const QList<int> ranges{100, 79, 11, 2, 1000000, 79};
        QList<int> draws;
        for (int n : ranges)
            draws << random(n);
        QCOMPARE(draws, (QList<int>{38, 22, 0, 1, 633675, 26}));
        QCOMPARE(randSeed(), 1467157059u);
    }

    void randomOfOneIsAlwaysZero() {
        // Starting from the largest seed, every draw in a range of one is still 0.
        setRandSeed(0xFFFFFFFFu);
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(random(1), 0);
    }

    void randomStaysInItsRangeAndReachesBothEnds() {
        setRandSeed(7);
        QSet<int> seen;
        // With 5000 draws of 79 values, every value from 0 to 78 should appear, so the set ends
        // with 79 members.
        for (int i = 0; i < 5000; ++i) {
            const int draw = random(79);
            QVERIFY(draw >= 0 && draw < 79);
            seen << draw;
        }
        QCOMPARE(seen.size(), 79);
    }

    void randomizeSeedsFromTheTimeOfDay() {
        randomize();
        // The seed must be below the number of milliseconds in a day: 24 × 60 × 60 × 1000 =
        // 86,400,000.
        QVERIFY(randSeed() < 24u * 60 * 60 * 1000);
    }

    void integerConversion_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "130" << true << 130;
        QTest::newRow("negative") << "-5" << true << -5;
        // Leading blanks are accepted, while a trailing blank, a lone sign and an empty string are
        // not.
        QTest::newRow("leading blanks") << "  42" << true << 42;
        QTest::newRow("design caption") << "RCFS" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("trailing blank") << "7 " << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        // 2147483648 is one more than the largest int, so it is refused.
        QTest::newRow("too large") << "2147483648" << false << 0;
        // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not
        // fit in an int.
        QTest::newRow("smallest") << "-2147483648" << true << -2147483647 - 1;
    }
    void integerConversion() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        if (valid) {
            QCOMPARE(strToInt(text), value);
            return;
        }
        // Every invalid text must raise ConvertError, with the text quoted in the message.
        try {
            strToInt(text);
            QFAIL("no error raised");
        } catch (const ConvertError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }

    void handlerErrorIsShownWithAFullStopUnderTheTitle() {
        testing::MessageRecorder boxes;
        app_->setTitle(QStringLiteral("Game Title"));
        // runHandler catches the ConvertError and turns it into an Error box. The box's text gains
        // a full stop, and its caption is the application title.
        runHandler([] { strToInt(QStringLiteral("RKO")); });
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages()[0].caption, QStringLiteral("Game Title"));
        QCOMPARE(boxes.messages()[0].text, QStringLiteral("'RKO' is not a valid integer value."));
        QVERIFY(boxes.messages()[0].kind == MessageKind::Error);
    }

    void eachKindOfMessageShowsItsIcon_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::newRow("information")
            << int(MessageKind::Information) << int(QMessageBox::Information);
        QTest::newRow("warning") << int(MessageKind::Warning) << int(QMessageBox::Warning);
        QTest::newRow("error") << int(MessageKind::Error) << int(QMessageBox::Critical);
    }

    void eachKindOfMessageShowsItsIcon() {
        QFETCH(int, kind);
        QFETCH(int, icon);
        int shown = -1;
        // The callback given to whenIdle finds the visible QMessageBox, records its icon and
        // accepts it, which lets showMessage return.
        testing::whenIdle([&shown] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                    shown = box->icon();
                    box->accept();
                }
        });
        showMessage(MessageKind(kind), QStringLiteral("Game Title"), QStringLiteral("Text"));
        QCOMPARE(shown, icon);
    }

    void aMessageBoxIsWideEnoughForItsTitle() {
        // A long title, so that a box sized only for its text would cut the title off.
        const QString title = QStringLiteral("Kestrawyn '98 - Historic Boxing Simulation");
        int width = 0;
        testing::whenIdle([&width] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                    width = box->width();
                    box->accept();
                }
        });
        showMessage(MessageKind::Information, title, QStringLiteral("Saved."));
        // The window system writes the title in bold, beside the window's
        // icon and three buttons, which take some seven lines' height of
        // width under a common window manager.
        QFont face = QApplication::font("QMdiSubWindowTitleBar");
        face.setBold(true);
        const QFontMetrics metrics(face);
        // For a 400-pixel title advance and 15-pixel lines, the box must be at least 400 + 105 =
        // 505 pixels wide.
        QVERIFY2(width >= metrics.horizontalAdvance(title) + 7 * metrics.height(),
                 qPrintable(QString::number(width)));
    }

    // Until the window manager sizes it, and where there is none, a
    // maximised form covers the screen's available area; a fixed frame does
    // not keep the window manager from giving it another size.
    void aMaximisedFormIsSizedByTheWindowSystem() {
        // The available area leaves out the parts of the screen the desktop keeps for itself.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        Form form(QStringLiteral("Maximised"));
        form.setMaximised(true);
        form.setFixedFrame(true);
        // Before it is shown, a maximised form already has the available area's size.
        QCOMPARE(form.size(), available.size());
        form.show();
        QCoreApplication::processEvents();
        QVERIFY(form.isMaximized());
        // Once it is shown, its whole frame covers the available area.
        QCOMPARE(form.frameGeometry(), available);
        form.showNormal();
        // After showNormal, the fixed frame still lets the form take a size larger than the
        // screen.
        form.resize(available.size() + QSize(200, 100));
        QCOMPARE(form.size(), available.size() + QSize(200, 100));
    }

    // Some window managers maximise only a window that offers a maximise
    // button, and leave a maximised form at the size it asked for, its foot
    // past the screen's edge: the form is laid out for the part on screen.
    void aMaximisedFormIsLaidOutForThePartOfItOnScreen() {
        // Records the client size each layOut call is given, after passing it on to Form.
        struct Recorded : Form {
            using Form::Form;
            QSize laidOutFor;
            void layOut(const QSize& client) override {
                Form::layOut(client);
                laidOutFor = client;
            }
        };
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        Recorded form(QStringLiteral("Maximised"));
        form.setMaximised(true);
        form.show();
        QCoreApplication::processEvents();
        // A form maximised by the window manager is laid out for its whole size.
        QCOMPARE(form.laidOutFor, form.size());
        form.showNormal();
        // Shifting both edges down by 24 pixels puts the foot 24 pixels past the available area.
        // An available area 1920 × 1040 would then be laid out for 1920 × 1016.
        form.setGeometry(available.adjusted(0, 24, 0, 24));
        QCOMPARE(form.laidOutFor, available.size() - QSize(0, 24));
        form.setGeometry(available);
        // Back inside the available area, the form is laid out for its whole size again.
        QCOMPARE(form.laidOutFor, available.size());
    }

    void topLevelFailureNamesTheErrorClassAndExitsWithOne() {
        testing::MessageRecorder boxes;
        // A body that throws makes runProgram return 1 and show one box, captioned "Application
        // Error", that names the error class and its message.
        const int code =
            runProgram([] { throw DatabaseError(QStringLiteral("no such table: judges")); });
        QCOMPARE(code, 1);
        QCOMPARE(boxes.messages().size(), 1);
        QCOMPARE(boxes.messages()[0].caption, QStringLiteral("Application Error"));
        QVERIFY(boxes.messages()[0].text.contains(QStringLiteral("DatabaseError")));
        QVERIFY(boxes.messages()[0].text.contains(QStringLiteral("no such table: judges")));
        // A body that returns normally gives 0.
        QCOMPARE(runProgram([] {}), 0);
    }

    void radioButtonsOfOneParentExcludeEachOther() {
        QWidget parent;
        auto* first = new RadioButton(QStringLiteral("a"), &parent);
        auto* second = new RadioButton(QStringLiteral("b"), &parent);
        QWidget other;
        auto* elsewhere = new RadioButton(QStringLiteral("c"), &other);
        // The button on another parent is checked first, to show that the later clicks leave it
        // alone.
        elsewhere->click();
        first->click();
        QVERIFY(first->isChecked());
        second->click();
        QVERIFY(!first->isChecked());
        QVERIFY(second->isChecked());
        // Exclusion holds only among the buttons of one parent, so "c" stays checked.
        QVERIFY(elsewhere->isChecked());
    }

    void radioButtonsInANestedGroupAreAGroupOfTheirOwn() {
        QWidget parent;
        auto* bout = new RadioButton(QStringLiteral("bout"), &parent);
        auto* criteria = new RadioGroup(QStringLiteral("criteria"), &parent);
        criteria->setItems({QStringLiteral("By KO"), QStringLiteral("Random")});
        criteria->setItemIndex(1);
        // The group's items form a group of their own. Clicking bout leaves the group's choice at
        // 1, and choosing item 0 leaves bout checked.
        bout->click();
        QVERIFY(bout->isChecked());
        QCOMPARE(criteria->itemIndex(), 1);
        criteria->button(0)->click();
        QVERIFY(bout->isChecked());
        QCOMPARE(criteria->itemIndex(), 0);
    }

    void radioButtonAloneIsNotUncheckedByASecondClick() {
        GroupBox box(QStringLiteral("Summary"), nullptr);
        auto* alone = new RadioButton(QStringLiteral("Round Summarizer"), &box);
        int clicks = 0;
        alone->onClick = [&clicks] { ++clicks; };
        alone->click();
        QVERIFY(alone->isChecked());
        // A second click keeps the lone button checked but still runs onClick, so clicks reaches
        // 2.
        alone->click();
        QVERIFY(alone->isChecked());
        QCOMPARE(clicks, 2);
        // Code can still clear it, even though a click cannot.
        alone->setChecked(false);
        QVERIFY(!alone->isChecked());
    }

    // The empty rest of a radio button beside or below its caption selects
    // it as its circle does.
    void aRadioButtonTakesAClickAnywhereOnIt_data() {
        QTest::addColumn<QPoint>("at");
        // Points in the chosen button's own coordinates inside its 200 × 40 rectangle. (199, 39)
        // is its last pixel.
        QTest::newRow("on its circle") << QPoint(7, 20);
        QTest::newRow("right of its caption") << QPoint(190, 20);
        QTest::newRow("below its caption") << QPoint(40, 36);
        QTest::newRow("in its bottom right corner") << QPoint(199, 39);
    }
    void aRadioButtonTakesAClickAnywhereOnIt() {
        QFETCH(QPoint, at);
        Form form(QStringLiteral("Options"));
        form.setClientSize(240, 60);
        auto* chosen = make<RadioButton>(&form, QStringLiteral("Sound"), QRect(0, 0, 200, 40),
                                         QStringLiteral("On"));
        auto* other = make<RadioButton>(&form, QStringLiteral("Silent"), QRect(0, 40, 200, 20),
                                        QStringLiteral("Off"));
        // The other button starts checked, so choosing the first must uncheck it.
        other->setChecked(true);
        int clicks = 0;
        chosen->onClick = [&clicks] { ++clicks; };
        form.show();
        QTest::mouseClick(chosen, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(chosen->isChecked());
        QVERIFY(!other->isChecked());
        QCOMPARE(clicks, 1);
        // Off the control, nothing is chosen.
        QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(100, 25));
        // In the form's coordinates, (100, 25) in the other button is (100, 65), which is below
        // the 60-pixel client area and past that button's 20-pixel height.
        QVERIFY(!other->isChecked());
    }

    void radioGroupReportsItsChosenItem() {
        RadioGroup group(QStringLiteral("Order"), nullptr);
        group.setItems({QStringLiteral("By Name"), QStringLiteral("By Wins")});
        // Before any item is chosen, the index is -1.
        QCOMPARE(group.itemIndex(), -1);
        group.setItemIndex(0);
        group.button(1)->click();
        QCOMPARE(group.itemIndex(), 1);
        QCOMPARE(group.items(),
                 (QStringList{QStringLiteral("By Name"), QStringLiteral("By Wins")}));
    }

    void disabledTogglesLookDimmedOnAFormWithItsOwnTextColour_data() {
        QTest::addColumn<QString>("toggle");
        QTest::newRow("radio button") << "radio button";
        QTest::newRow("check box") << "check box";
        QTest::newRow("radio group item") << "radio group item";
    }

    void disabledTogglesLookDimmedOnAFormWithItsOwnTextColour() {
        QFETCH(QString, toggle);
        Form form(QStringLiteral("Options"));
        // A black form with white text, so a disabled toggle must dim on its own rather than take
        // the desktop's dark grey.
        form.setColor(colors::black);
        form.setFontColor(colors::white);
        QAbstractButton* control = nullptr;
        if (toggle == QStringLiteral("radio button")) {
            control = make<RadioButton>(&form, QStringLiteral("Sound"), QRect(0, 0, 160, 20),
                                        QStringLiteral("Fight Sound On"));
            setFontColor(control, colors::white);
        } else if (toggle == QStringLiteral("check box")) {
            control = make<CheckBox>(&form, QStringLiteral("Sound"), QRect(0, 0, 160, 20),
                                     QStringLiteral("Fight Sound On"));
            setFontColor(control, colors::white);
        } else {
            auto* group = make<RadioGroup>(&form, QStringLiteral("Order"), QRect(0, 0, 200, 60),
                                           QStringLiteral("Order"));
            group->setItems({QStringLiteral("By Name"), QStringLiteral("By Wins")});
            control = group->button(1);
        }
        const int enabled = testing::brightestPixel(control);
        control->setEnabled(false);
        const int disabled = testing::brightestPixel(control);
        // The brightest pixel drops once the control is disabled, while the white set for active
        // text stays in the palette.
        QVERIFY2(disabled < enabled,
                 qPrintable(QStringLiteral("disabled %1, enabled %2").arg(disabled).arg(enabled)));
        QCOMPARE(control->palette().color(QPalette::Active, QPalette::WindowText), colors::white);
    }

    void aColourGivenToAControlHoldsWhenItIsDisabled_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("label") << "label";
        QTest::newRow("memo") << "memo";
        QTest::newRow("button") << "button";
    }

    void aColourGivenToAControlHoldsWhenItIsDisabled() {
        QFETCH(QString, control);
        Form form(QStringLiteral("Card"));
        QWidget* shown = nullptr;
        if (control == QStringLiteral("label")) {
            shown = make<Label>(&form, QStringLiteral("Name"), QRect(0, 0, 160, 30),
                                QStringLiteral("Bruno"));
        } else if (control == QStringLiteral("memo")) {
            auto* memo = make<Memo>(&form, QStringLiteral("Events"), QRect(0, 0, 160, 60));
            memo->setLines({QStringLiteral("Knocked down in round 3")});
            shown = memo;
        } else {
            shown = make<Button>(&form, QStringLiteral("Close"), QRect(0, 0, 160, 30),
                                 QStringLiteral("Close"));
        }
        // Red background with white text: once disabled, the brightest pixel must still be exactly
        // white's lightness.
        setBackground(shown, colors::red);
        setFontColor(shown, colors::white);
        shown->setEnabled(false);
        QCOMPARE(testing::brightestPixel(shown), QColor(colors::white).lightness());
    }

    void aPictureIsDecodedOnceAndSharedByEveryLoadOfItsFile() {
        QTemporaryDir first;
        QTemporaryDir second;
        savePicture(first.filePath(QStringLiteral("ring.bmp")), colors::red, colors::red);
        savePicture(second.filePath(QStringLiteral("ring.bmp")), colors::blue, colors::blue);
        Image byName(nullptr);
        Image byPath(nullptr);
        Image elsewhere(nullptr);
        {
            // The relative name is resolved against the first folder, and the scope ends before
            // the absolute load below.
            WorkingDir in(first.path());
            byName.loadFromFile(QStringLiteral("ring.bmp"));
        }
        byPath.loadFromFile(first.filePath(QStringLiteral("ring.bmp")));
        // The load by name and the load by full path share one decoded picture, with the same
        // cache key.
        QCOMPARE(byPath.picture().cacheKey(), byName.picture().cacheKey());
        // The same name in another folder is a picture of its own.
        {
            WorkingDir in(second.path());
            elsewhere.loadFromFile(QStringLiteral("ring.bmp"));
        }
        // The second folder's file is blue, so a shared entry would show red here.
        QCOMPARE(elsewhere.picture().toImage().pixelColor(0, 0), colors::blue);
    }

    void aFileThatIsNoPictureIsRefusedWhenLoaded() {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("10.bmp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The bytes are no image format, so decoding fails.
        file.write("not a picture at all");
        file.close();
        Image image(nullptr);
        try {
            image.loadFromFile(file.fileName());
            QFAIL("the file was taken for a picture");
        } catch (const FileError& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Cannot read picture")),
                     qPrintable(error.message()));
        }
        // A refused load leaves the control with no picture.
        QVERIFY(!image.hasPicture());
    }

    // Each row names a way to spoil the file and the expected message, in which %1 and %2 both
    // stand for the file's path.
    void aFileThatIsNoPictureIsRefusedAtEveryLoad_data() { testing::addSpoiledPictureRows(); }
    void aFileThatIsNoPictureIsRefusedAtEveryLoad() {
        QFETCH(QString, how);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString file =
            savePicture(dir.filePath(QStringLiteral("15.bmp")), colors::red, colors::red);
        Image image(nullptr);
        image.loadFromFile(file);
        // The first load succeeds, so the later failures come from a file that was once a good
        // picture.
        QCOMPARE(image.grab().toImage().pixelColor(0, 0), colors::red);
        // Spoiled while the game runs, after its picture has been shown.
        testing::spoilPicture(file, how);
        // Both loads must fail with the same message, so a first refusal is not remembered as a
        // picture or as nothing at all.
        for (int load = 1; load <= 2; ++load) {
            try {
                image.loadFromFile(file);
                QFAIL("the file was taken for a picture");
            } catch (const FileError& error) {
                QCOMPARE(error.message(), QString(message)
                                              .replace(QStringLiteral("%1"), file)
                                              .replace(QStringLiteral("%2"), file));
            }
            // As for a missing file, the picture shown stays.
            QCOMPARE(image.grab().toImage().pixelColor(0, 0), colors::red);
        }
    }

    void aReplacedPictureIsShownAtTheNextLoad() {
        QTemporaryDir dir;
        const QString file =
            savePicture(dir.filePath(QStringLiteral("15.bmp")), colors::red, colors::blue);
        Form form(QStringLiteral("Pictured"));
        Image* picture = make<Image>(&form, QStringLiteral("Image1"), QRect(0, 0, 10, 10));
        // The picture is loaded again each time the form is shown.
        form.onShow = [picture, file] { picture->loadFromFile(file); };
        form.show();
        QCOMPARE(picture->grab().toImage().pixelColor(0, 0), colors::red);
        form.close();
        // Another picture of the same size, written within the same second.
        savePicture(file, colors::lime, colors::lime);
        form.show();
        // The rewritten file is the same size and was written within the same second, yet the next
        // show draws the new lime picture.
        QCOMPARE(picture->grab().toImage().pixelColor(0, 0), colors::lime);
        const qint64 shown = picture->picture().cacheKey();
        form.close();
        // Unchanged, the file is not decoded again.
        form.show();
        // The third show finds the file unchanged and keeps the same decoded picture.
        QCOMPARE(picture->picture().cacheKey(), shown);
        form.close();
    }

    void aRewriteWithinTheSameSecondIsTakenForANewPicture() {
        QTemporaryDir dir;
        const QString file =
            savePicture(dir.filePath(QStringLiteral("ring.bmp")), colors::red, colors::red);
        // std::filesystem needs the name in the local 8-bit encoding that QFile::encodeName
        // produces.
        const std::filesystem::path stamped(QFile::encodeName(file).toStdString());
        // Written long ago, so that its stamp alone tells whether it changed.
        const auto written = std::filesystem::last_write_time(stamped) - std::chrono::hours(1);
        std::filesystem::last_write_time(stamped, written);
        Image image(nullptr);
        image.loadFromFile(file);
        QCOMPARE(image.picture().toImage().pixelColor(0, 0), colors::red);
        const qint64 first = image.picture().cacheKey();
        image.loadFromFile(file);
        // A second load of the unchanged file keeps the decoded picture.
        QCOMPARE(image.picture().cacheKey(), first);
        savePicture(file, colors::blue, colors::blue);
        // The new stamp is 1 ms after the old one, which is enough to tell a rewrite.
        std::filesystem::last_write_time(stamped, written + std::chrono::milliseconds(1));
        image.loadFromFile(file);
        QCOMPARE(image.picture().toImage().pixelColor(0, 0), colors::blue);
    }

    // Where the filesystem keeps whole seconds, a picture written over in
    // place within the second of its last write keeps its whole stamp; only
    // its bytes tell the new picture from the old.
    void aRewriteThatKeepsTheFileStampIsTakenForANewPicture() {
        // The scope guard turns whole-second stamps off again even when a check returns early.
        Image::setWholeSecondStampsForTesting(true);
        const auto restore = qScopeGuard([] { Image::setWholeSecondStampsForTesting(false); });
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("ring.bmp"));
        Image image(nullptr);
        using std::chrono::system_clock;
        // The current time, floored to whole seconds, used to tell whether the loop stayed within
        // one second.
        const auto second = [] {
            return std::chrono::floor<std::chrono::seconds>(system_clock::now());
        };
        // Both writes and both loads inside one second of the clock.
        for (int attempt = 1;; ++attempt) {
            const auto started = second();
            savePicture(file, colors::red, colors::red);
            image.loadFromFile(file);
            QCOMPARE(image.picture().toImage().pixelColor(0, 0), colors::red);
            savePicture(file, colors::blue, colors::blue);
            image.loadFromFile(file);
            if (second() == started)
                break;
            QVERIFY2(attempt < 5, "no two writes came within one second");
        }
        // The stamps matched, so only reading the bytes shows blue.
        QCOMPARE(image.picture().toImage().pixelColor(0, 0), colors::blue);
    }

    // A file unpacked or copied with its old modification time was still
    // written just now: what makes a stamp too recent to trust is when the
    // file last changed, which a program cannot set back.
    void aPictureWrittenJustNowWithAnOldModificationTimeIsNotTrustedByItsStamp() {
        Image::setWholeSecondStampsForTesting(true);
        const auto restore = qScopeGuard([] { Image::setWholeSecondStampsForTesting(false); });
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("ring.bmp"));
        const std::filesystem::path stamped(QFile::encodeName(file).toStdString());
        // An hour before now on the file clock, the stamp an unpacked or copied file might carry.
        const auto unpacked = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        Image image(nullptr);
        using std::chrono::system_clock;
        const auto second = [] {
            return std::chrono::floor<std::chrono::seconds>(system_clock::now());
        };
        // Both writes and both loads inside one second of the clock, so that
        // the second write keeps the first one's whole stamp.
        for (int attempt = 1;; ++attempt) {
            const auto started = second();
            savePicture(file, colors::red, colors::red);
            // Both writes are given the same old time, so the modification time alone cannot show
            // the second write.
            std::filesystem::last_write_time(stamped, unpacked);
            image.loadFromFile(file);
            QCOMPARE(image.picture().toImage().pixelColor(0, 0), colors::red);
            savePicture(file, colors::blue, colors::blue);
            std::filesystem::last_write_time(stamped, unpacked);
            image.loadFromFile(file);
            if (second() == started)
                break;
            QVERIFY2(attempt < 5, "no two writes came within one second");
        }
        QCOMPARE(image.picture().toImage().pixelColor(0, 0), colors::blue);
    }

    // A picture of the same size given its predecessor's modification time,
    // as a move keeps a file's own time and an archive gives its files one.
    void aPictureReplacedWithTheSameSizeAndTimeIsShownAtTheNextLoad_data() {
        QTest::addColumn<bool>("moved");
        QTest::newRow("moved over the old file") << true;
        QTest::newRow("rewritten in place") << false;
    }
    void aPictureReplacedWithTheSameSizeAndTimeIsShownAtTheNextLoad() {
        QFETCH(bool, moved);
        QTemporaryDir dir;
        const QString file =
            savePicture(dir.filePath(QStringLiteral("15.bmp")), colors::red, colors::red);
        // Builds a std::filesystem path from a Qt file name in the local encoding.
        const auto stamped = [](const QString& path) {
            return std::filesystem::path(QFile::encodeName(path).toStdString());
        };
        const auto written =
            std::filesystem::last_write_time(stamped(file)) - std::chrono::hours(1);
        std::filesystem::last_write_time(stamped(file), written);
        // Past the clock tick within which a stamp cannot tell a rewrite, so
        // that only the stamp decides whether the file is read again.
        QTest::qSleep(100);
        Image image(nullptr);
        image.loadFromFile(file);
        QCOMPARE(image.grab().toImage().pixelColor(0, 0), colors::red);
        const qint64 size = QFileInfo(file).size();
        // Moved: the new picture is written to a second file and renamed over the old one.
        // Otherwise it is written in place.
        const QString replacement = moved ? dir.filePath(QStringLiteral("unpacked.bmp")) : file;
        savePicture(replacement, colors::blue, colors::blue);
        std::filesystem::last_write_time(stamped(replacement), written);
        if (moved)
            QVERIFY(std::rename(QFile::encodeName(replacement).constData(),
                                QFile::encodeName(file).constData()) == 0);
        // Both 8 × 4 bitmaps have the same size, and the stamp is set back, so nothing but the
        // content differs.
        QCOMPARE(QFileInfo(file).size(), size);
        QCOMPARE(std::filesystem::last_write_time(stamped(file)), written);
        image.loadFromFile(file);
        QCOMPARE(image.grab().toImage().pixelColor(0, 0), colors::blue);
    }

    // Any picture may be dropped in under a bitmap's name; a whole JPEG is
    // shown, however its scans are laid out and whatever follows its end.
    void aWholeJpegIsShown_data() {
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<QByteArray>("trailer");
        QTest::newRow("baseline") << false << QByteArray();
        QTest::newRow("progressive") << true << QByteArray();
        // Extra bytes appended after the end of a finished JPEG.
        QTest::newRow("followed by other bytes") << false << QByteArray("\xFF\xD8 camera notes");
    }
    void aWholeJpegIsShown() {
        QFETCH(bool, progressive);
        QFETCH(QByteArray, trailer);
        QTemporaryDir dir;
        // A JPEG saved under a bitmap's name.
        const QString file = dir.filePath(QStringLiteral("crowd.bmp"));
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(colors::blue);
        QImageWriter writer(file, "JPEG");
        writer.setProgressiveScanWrite(progressive);
        QVERIFY2(writer.write(picture), qPrintable(writer.errorString()));
        QFile appended(file);
        QVERIFY(appended.open(QIODevice::Append));
        appended.write(trailer);
        appended.close();
        Image image(nullptr);
        image.loadFromFile(file);
        // The size matches the 64 × 32 picture written.
        QCOMPARE(image.size(), picture.size());
        const QColor shown = image.grab().toImage().pixelColor(32, 16);
        // The centre pixel at (32, 16) must be near pure blue, with room for JPEG's loss: blue
        // above 240, red and green below 16.
        QVERIFY2(shown.blue() > 240 && shown.red() < 16 && shown.green() < 16,
                 qPrintable(shown.name()));
    }

    void everyImageReaderIsBoundFromStartUp() {
        // The Application is destroyed and the reader's limit cleared to 0, so only the new
        // Application's constructor can set it.
        app_.reset();
        QImageReader::setAllocationLimit(0);
        app_ = std::make_unique<Application>();
        // The limit is set again from start-up to kPictureMegabytes.
        QCOMPARE(QImageReader::allocationLimit(), Image::kPictureMegabytes);
    }

    void aPictureShowsItsFileAsItWasWhenLoaded() {
        QTemporaryDir dir;
        const QString file =
            savePicture(dir.filePath(QStringLiteral("ring.bmp")), colors::red, colors::red);
        Image image(nullptr);
        image.loadFromFile(file);
        // Replaced after the load, before the picture is first drawn.
        savePicture(file, colors::blue, colors::blue);
        // Replacing the file before the first draw does not change what is drawn, so the picture
        // is decoded when it is loaded, not when it is painted.
        QCOMPARE(image.grab().toImage().pixelColor(0, 0), colors::red);
    }

    void aPictureRemovedWhileRunningIsReportedAtEveryShow() {
        testing::MessageRecorder boxes;
        QTemporaryDir dir;
        const QString file =
            savePicture(dir.filePath(QStringLiteral("15.bmp")), colors::red, colors::blue);
        Form form(QStringLiteral("Pictured"));
        Image* picture = make<Image>(&form, QStringLiteral("Image1"), QRect(0, 0, 10, 10));
        form.onShow = [picture, file] { picture->loadFromFile(file); };
        form.show();
        QVERIFY(form.isVisible());
        form.close();
        // The file is removed after a successful showing.
        QVERIFY(QFile::remove(file));
        const QString missing =
            QStringLiteral("Cannot open file \"%1\". No such file or directory.").arg(file);
        // Each show fails in its onShow: the form stays hidden, and one more identical box is
        // added each time.
        for (int show = 1; show <= 2; ++show) {
            form.show();
            QVERIFY(!form.isVisible());
            // QStringList(show, missing) holds show copies of the message.
            QCOMPARE(boxes.texts(), QStringList(show, missing));
        }
    }

    void aStretchedPictureFillsTheControlAfterEveryResizeAndLoad() {
        QTemporaryDir dir;
        const QString halves =
            savePicture(dir.filePath(QStringLiteral("halves.bmp")), colors::red, colors::blue);
        const QString plain =
            savePicture(dir.filePath(QStringLiteral("plain.bmp")), colors::lime, colors::lime);
        Image image(nullptr);
        // Stretched, the 8 × 4 picture fills whatever size the control has.
        image.setStretch(true);
        image.resize(40, 20);
        image.loadFromFile(halves);
        QImage shown = image.grab().toImage();
        // At 40 pixels wide, x = 2 lies in the red half and x = 37 in the blue half.
        QCOMPARE(shown.pixelColor(2, 10), colors::red);
        QCOMPARE(shown.pixelColor(37, 10), colors::blue);
        image.resize(80, 20);
        shown = image.grab().toImage();
        // Resized to 80 pixels wide, x = 5 and x = 75 land in the two halves of the stretched
        // picture.
        QCOMPARE(shown.pixelColor(5, 10), colors::red);
        QCOMPARE(shown.pixelColor(75, 10), colors::blue);
        image.loadFromFile(plain);
        shown = image.grab().toImage();
        // A new load into the same control also fills all 80 pixels.
        QCOMPARE(shown.pixelColor(5, 10), colors::lime);
        QCOMPARE(shown.pixelColor(75, 10), colors::lime);
    }

    void controlsPaintWhenTheEventLoopRunsNotWhenTheyChange_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("progress bar") << "progress bar";
        QTest::newRow("gauge") << "gauge";
        QTest::newRow("label") << "label";
        QTest::newRow("panel") << "panel";
    }
    // Every row changes all four controls on each step but counts the paints of just one of them.
    void controlsPaintWhenTheEventLoopRunsNotWhenTheyChange() {
        QFETCH(QString, kind);
        Form form(QStringLiteral("Painted"));
        form.setClientSize(300, 100);
        auto* bar = make<ProgressBar>(&form, QStringLiteral("Bar"), QRect(10, 10, 200, 20));
        bar->setMax(40);
        auto* gauge = make<Gauge>(&form, QStringLiteral("Gauge"), QRect(10, 40, 200, 20));
        auto* label = make<Label>(&form, QStringLiteral("Label"), QRect(10, 70, 200, 20),
                                  QStringLiteral("Round"));
        auto* panel = make<Panel>(&form, QStringLiteral("Panel"), QRect(220, 10, 60, 60));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The first paints of the new window are handled first, so the counter sees only those
        // that the changes cause.
        QApplication::processEvents();
        // The operands have different pointer types, so each one is cast to QWidget.
        QWidget* changed = kind == QLatin1String("progress bar") ? static_cast<QWidget*>(bar)
                           : kind == QLatin1String("gauge")      ? static_cast<QWidget*>(gauge)
                           : kind == QLatin1String("label")      ? static_cast<QWidget*>(label)
                                                                 : static_cast<QWidget*>(panel);
        const PaintCounter counter(changed);
        // A loop changes the control many times without letting the event loop run.
        for (int step = 1; step <= 40; ++step) {
            bar->setPosition(step);
            gauge->setProgress(step);
            label->setCaption(QString::number(step));
            panel->setCaption(QString::number(step));
        }
        // Forty changes with no event loop give no paint at all.
        QCOMPARE(counter.paints, 0);
        // The value itself changes at once, even though nothing has been drawn yet.
        QCOMPARE(bar->position(), 40);
        QApplication::processEvents();
        // Once the loop runs, one paint shows the last state.
        QCOMPARE(counter.paints, 1);
    }

    void aBarMovedWhileItsParentHoldsUpdatesPaintsWhenTheyResume() {
        Form form(QStringLiteral("Painted"));
        form.setClientSize(220, 40);
        auto* bar = make<ProgressBar>(&form, QStringLiteral("Bar"), QRect(10, 10, 200, 20));
        bar->setMax(40);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QApplication::processEvents();
        // The bar's look at position 0, before it moves.
        const QImage empty = bar->grab().toImage();
        // The bar moves while its form holds updates.
        form.setUpdatesEnabled(false);
        bar->setPosition(30);
        form.setUpdatesEnabled(true);
        const PaintCounter counter(bar);
        QApplication::processEvents();
        QVERIFY(counter.paints > 0);
        QVERIFY(bar->updatesEnabled());
        // Once updates resume, the bar is painted at 30 of 40 and no longer looks empty.
        QVERIFY(bar->grab().toImage() != empty);
    }

    void aCaptionsShadowFollowsTheCaption() {
        Form form(QStringLiteral("Shadowed"));
        form.setClientSize(200, 40);
        form.setColor(colors::silver);
        auto* label = makeLabel(&form, QStringLiteral("Comment"), QRect(0, 0, 200, 40),
                                QStringLiteral("I"), {20, true, colors::white, Qt::AlignCenter});
        // A black shadow 3 pixels right and down, with no blur.
        label->setShadow(colors::black, QPointF(3, 3), 0);
        // The darkest column on the label's grab: where the shadow of the caption falls.
        const auto darkestColumn = [label] {
            const QImage drawn = label->grab().toImage();
            int darkest = -1;
            int lightness = 256;
            // The strict less-than keeps the first column at which the lowest lightness appears.
            for (int x = 0; x < drawn.width(); ++x)
                for (int y = 0; y < drawn.height(); ++y)
                    if (const int l = drawn.pixelColor(x, y).lightness(); l < lightness) {
                        lightness = l;
                        darkest = x;
                    }
            return std::pair{darkest, lightness};
        };
        const auto [centred, centredLightness] = darkestColumn();
        QVERIFY2(centredLightness < 40, qPrintable(QString::number(centredLightness)));
        // The label is 200 wide, so a centred caption sits near x 100, and its shadow falls near
        // 103.
        QVERIFY(std::abs(centred - 103) < 12);
        // A new caption, drawn at the left: its shadow moves with it.
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setCaption(QStringLiteral("II"));
        const auto [left, leftLightness] = darkestColumn();
        QVERIFY(leftLightness < 40);
        // Left-aligned, the new caption's shadow lies within the first 40 columns.
        QVERIFY2(left < 40, qPrintable(QString::number(left)));
        // Without a caption there is no shadow either.
        label->setCaption(QString());
        // With no caption, the darkest pixel is plain silver, lighter than 150.
        QVERIFY(darkestColumn().second > 150);
    }

    void aCaptionsShadowLooksAsTheDesktopsDropShadowDrawsIt() {
        // The commentary line: white bold text on silver, edged by a soft shadow.
        const auto shadowed = [](Form& form, bool effect) {
            form.setClientSize(400, 80);
            form.setColor(colors::silver);
            auto* label = makeLabel(&form, QStringLiteral("Comment"), QRect(12, 0, 376, 80),
                                    QStringLiteral("A left hook!"),
                                    {17, true, colors::white, Qt::AlignCenter});
            if (effect) {
                auto* edge = new QGraphicsDropShadowEffect(label);
                edge->setBlurRadius(3);
                edge->setOffset(1.5, 1.5);
                edge->setColor(QColor(0, 0, 0, 200));
                label->setGraphicsEffect(edge);
            } else {
                label->setShadow(QColor(0, 0, 0, 200), QPointF(1.5, 1.5), 3);
            }
            // Both grabs are converted to one format, so their pixels can be compared channel by
            // channel.
            return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        Form cached(QStringLiteral("Cached"));
        Form blurred(QStringLiteral("Blurred"));
        const QImage drawn = shadowed(cached, false);
        const QImage expected = shadowed(blurred, true);
        int darkest = 255;
        int expectedDarkest = 255;
        int worst = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                darkest = std::min(darkest, drawn.pixelColor(x, y).lightness());
                expectedDarkest = std::min(expectedDarkest, expected.pixelColor(x, y).lightness());
                const QColor a = drawn.pixelColor(x, y);
                const QColor b = expected.pixelColor(x, y);
                worst = std::max({worst, std::abs(a.red() - b.red()),
                                  std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            }
        // The darkest pixel of each must be equal, and no channel of any pixel may differ by more
        // than 1.
        QCOMPARE(darkest, expectedDarkest);
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("a pixel is off by %1").arg(worst)));
    }

    void aBitmapButtonShowsItsGlyph() {
        Form form(QStringLiteral("Buttons"));
        auto* done = make<BitBtn>(&form, QStringLiteral("Done"), QRect(10, 10, 100, 30),
                                  QStringLiteral("Done"));
        done->setGlyph(BitBtn::Glyph::Ok);
        // The glyph must appear on a form that is already on screen.
        form.show();
        QVERIFY(!done->icon().isNull());
        // A glyph changed on screen changes at once.
        done->setGlyph(BitBtn::Glyph::None);
        QVERIFY(done->icon().isNull());
        done->setGlyph(BitBtn::Glyph::Close);
        QVERIFY(!done->icon().isNull());
    }

    void gaugeHoldsProgressAtTheNearerBound_data() {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("inside") << 37 << 37 << "37%";
        // Progress is held between 0 and 100, and the text follows the held value: -20 shows "0%",
        // 130 shows "100%".
        QTest::newRow("below") << -20 << 0 << "0%";
        QTest::newRow("above") << 130 << 100 << "100%";
    }
    void gaugeHoldsProgressAtTheNearerBound() {
        QFETCH(int, progress);
        QFETCH(int, shown);
        QFETCH(QString, text);
        Gauge gauge(nullptr);
        gauge.setMinValue(0);
        gauge.setMaxValue(100);
        gauge.setProgress(progress);
        QCOMPARE(gauge.progress(), shown);
        QCOMPARE(gauge.text(), text);
        // With showText off, the text is empty.
        gauge.setShowText(false);
        QCOMPARE(gauge.text(), QString());
    }

    void waitLastsAtLeastItsTime() {
        Timer::setFastClock(false);
        QObject owner;
        QElapsedTimer clock;
        clock.start();
        // A wait on the real clock lasts at least its 120 ms.
        waitOnTimer(&owner, 120);
        QVERIFY2(clock.elapsed() >= 120, qPrintable(QString::number(clock.elapsed())));
    }

    void nestedWaitsEndInnermostFirst() {
        Timer::setFastClock(false);
        QObject owner;
        QStringList order;
        QElapsedTimer clock;
        clock.start();
        // At 10 ms, an inner wait of 150 ms starts inside the outer wait's loop.
        QTimer::singleShot(10, [&] {
            waitOnTimer(&owner, 150);
            order << QStringLiteral("inner");
        });
        // The outer timer fires at 50 ms, but its loop only sees that after the inner wait
        // returns, near 160 ms. So the inner wait ends first, and the whole wait lasts at least
        // 150 ms.
        waitOnTimer(&owner, 50);
        order << QStringLiteral("outer");
        QCOMPARE(order, (QStringList{QStringLiteral("inner"), QStringLiteral("outer")}));
        QVERIFY(clock.elapsed() >= 150);
    }

    void modalFormsNest() {
        Form outer(QStringLiteral("Outer"));
        Form inner(QStringLiteral("Inner"));
        QStringList events;
        outer.onShow = [&] { events << QStringLiteral("outer shown"); };
        inner.onClose = [&] { events << QStringLiteral("inner closed"); };
        // Runs inside outer's modal loop, opens inner modally, and closes outer after inner
        // returns.
        testing::whenIdle([&] {
            QVERIFY(outer.isModal());
            // Runs inside inner's modal loop and closes it, which lets inner.showModal return.
            testing::whenIdle([&] {
                QVERIFY(inner.isModal());
                inner.close();
            });
            inner.showModal();
            events << QStringLiteral("inner returned");
            outer.close();
        });
        outer.showModal();
        events << QStringLiteral("outer returned");
        QCOMPARE(events,
                 (QStringList{QStringLiteral("outer shown"), QStringLiteral("inner closed"),
                              QStringLiteral("inner returned"), QStringLiteral("outer returned")}));
        QVERIFY(!outer.isVisible());
    }

    // Building the forms to come while a creation handler waits (the start-up
    // pause) changes only when they are built: each is created at its turn.
    void formsToComeAreBuiltWhileACreationHandlerWaitsAndCreatedInTurn() {
        // Form 0's creation handler waits 300 ms. During that wait forms 1 and 2 are built, each
        // seeing the earlier variables set, but they are created only after the wait, in turn.
        ProbeForm *first = nullptr, *second = nullptr, *third = nullptr;
        ProbeForm::Script script;
        script.instances = {&first, &second, &third};
        int paintsWhileHidden = 0;
        script.whenCreated = [&](int number) {
            if (number != 0)
                return;
            // The counter is attached to the main form while it is still hidden.
            PaintCounter paints(first);
            waitOnTimer(first, 300);
            // -1 marks a main form that was already visible, so the check below fails in that
            // case.
            paintsWhileHidden = first->isVisible() ? -1 : paints.paints;
            script.log << QStringLiteral("wait 0 over");
        };
        ProbeForm::script = &script;
        app_->createForms(first, second, third);
        QCOMPARE(script.log, (QStringList{QStringLiteral("built 0"), QStringLiteral("create 0"),
                                          QStringLiteral("built 1 +"), QStringLiteral("built 2 ++"),
                                          QStringLiteral("wait 0 over"), QStringLiteral("create 1"),
                                          QStringLiteral("create 2")}));
        // Forms are listed in creation order, and the first is the main form.
        QCOMPARE(app_->forms(), (std::vector<QObject*>{first, second, third}));
        QCOMPARE(app_->mainForm(), first);
        // The main form was painted offscreen for its first showing.
        QVERIFY2(paintsWhileHidden > 0, qPrintable(QString::number(paintsWhileHidden)));
    }

    void formsWhoseHandlersDoNotWaitAreBuiltEachAtItsTurn() {
        ProbeForm *first = nullptr, *second = nullptr, *third = nullptr;
        ProbeForm::Script script;
        script.instances = {&first, &second, &third};
        ProbeForm::script = &script;
        app_->createForms(first, second, third);
        // With no handler waiting, building and creating alternate form by form.
        QCOMPARE(script.log,
                 (QStringList{QStringLiteral("built 0"), QStringLiteral("create 0"),
                              QStringLiteral("built 1 +"), QStringLiteral("create 1"),
                              QStringLiteral("built 2 ++"), QStringLiteral("create 2")}));
    }

    void aFormThatFailsToBuildDuringAWaitFailsAtItsTurnAndNothingAfterItIsBuilt() {
        ProbeForm *first = nullptr, *second = nullptr, *third = nullptr;
        ProbeForm::Script script;
        script.instances = {&first, &second, &third};
        // Form 1's constructor throws. It is tried during form 0's wait, yet the exception comes
        // out of createForms only after the wait.
        script.failingForm = 1;
        script.whenCreated = [&](int number) {
            if (number == 0) {
                waitOnTimer(first, 300);
                script.log << QStringLiteral("wait 0 over");
            }
        };
        ProbeForm::script = &script;
        QVERIFY_THROWS_EXCEPTION(InvalidOperation, app_->createForms(first, second, third));
        // Form 1 throws before it logs, so only form 0's lines are there.
        QCOMPARE(script.log, (QStringList{QStringLiteral("built 0"), QStringLiteral("create 0"),
                                          QStringLiteral("wait 0 over")}));
        QCOMPARE(app_->forms(), (std::vector<QObject*>{first}));
        QVERIFY(second == nullptr);
        QVERIFY(third == nullptr);
        // Two constructor calls: form 1 was attempted, and form 2 never was.
        QCOMPARE(script.built, 2);
    }

    // What a form to come shows while it is built must not come up over a
    // box a creation handler waits on.
    void nothingIsBuiltAheadWhileAModalFormIsUp() {
        ProbeForm *first = nullptr, *second = nullptr;
        ProbeForm::Script script;
        script.instances = {&first, &second};
        Form box(QStringLiteral("Box"));
        script.whenCreated = [&](int number) {
            if (number != 0)
                return;
            // Closes the box after 300 ms from its modal loop.
            QTimer::singleShot(300, [&] {
                script.log << QStringLiteral("box closes");
                box.close();
            });
            box.showModal();
            waitOnTimer(first, 300);
            script.log << QStringLiteral("wait 0 over");
        };
        ProbeForm::script = &script;
        app_->createForms(first, second);
        // Nothing is built while the box is up. Form 1 is built only during the wait that follows
        // "box closes".
        QCOMPARE(script.log,
                 (QStringList{QStringLiteral("built 0"), QStringLiteral("create 0"),
                              QStringLiteral("box closes"), QStringLiteral("built 1 +"),
                              QStringLiteral("wait 0 over"), QStringLiteral("create 1")}));
    }

    // A window manager draws a minimise button on every form; the game then
    // showing or raising it brings it back as it was, maximised or not.
    void aMinimisedFormComesBackWhenTheGameShowsIt_data() {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QString>("how");
        QTest::newRow("shown") << false << "shown";
        QTest::newRow("shown through a QWidget") << false << "shown through a QWidget";
        QTest::newRow("raised") << false << "raised";
        QTest::newRow("maximised, shown") << true << "shown";
        QTest::newRow("closed while minimised, shown again") << false << "reopened";
    }
    void aMinimisedFormComesBackWhenTheGameShowsIt() {
        QFETCH(bool, maximised);
        QFETCH(QString, how);
        Form form(QStringLiteral("Fight"));
        form.setMaximised(maximised);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The form is minimised through its window state, as a minimise button would do.
        form.setWindowState(form.windowState() | Qt::WindowMinimized);
        QVERIFY(form.isMinimized());
        QWidget* widget = &form;
        // The reopened row closes the form while it is minimised, before showing it again.
        if (how == QLatin1String("reopened"))
            form.close();
        if (how == QLatin1String("shown") || how == QLatin1String("reopened"))
            form.show();
        else if (how == QLatin1String("shown through a QWidget"))
            widget->show();
        else
            widget->raise();
        QVERIFY(!form.isMinimized());
        // Coming back restores the state the form had before, maximised or not.
        QCOMPARE(form.isMaximized(), maximised);
        form.close();
    }

    void showHandlerRunsOnlyWhenTheFormBecomesVisible() {
        Form form(QStringLiteral("Shown"));
        int shows = 0;
        form.onShow = [&shows] { ++shows; };
        form.show();
        // A show while the form is already visible does not run the handler again.
        form.show();
        QCOMPARE(shows, 1);
        form.close();
        form.show();
        // Closing and showing again runs it a second time.
        QCOMPARE(shows, 2);
        form.close();
    }

    void aModalFormHoldsBackInputToTheFormsOnScreenButNotToThoseItOpens() {
        Form below(QStringLiteral("Below"));
        Form modal(QStringLiteral("Modal"));
        Form opened(QStringLiteral("Opened"));
        QStringList pressed;
        const auto button = [&pressed](Form& form) {
            form.resize(120, 40);
            auto* button = make<Button>(&form, QStringLiteral("Press"), QRect(0, 0, 120, 40),
                                        QStringLiteral("Press"));
            button->onClick = [&pressed, &form] { pressed << form.objectName(); };
            return button;
        };
        Button* belowButton = button(below);
        Button* openedButton = button(opened);
        below.show();
        const QImage belowLook = below.grab().toImage();
        bool belowDisabledAsAWhole = false;
        QImage belowLookHeld;
        // Runs inside the modal form's loop, since showModal returns only when the modal form is
        // closed.
        QTimer::singleShot(0, [&] {
            // Disabled as the desktop disables a window behind a modal one;
            // its button keeps its own state.
            belowDisabledAsAWhole = !below.isEnabled() && belowButton->isEnabledTo(&below);
            // The form's look during the hold is compared with its look before, to show that
            // disabling it changed nothing on screen.
            belowLookHeld = below.grab().toImage();
            QTest::mouseClick(belowButton, Qt::LeftButton);
            belowButton->setFocus();
            QTest::keyClick(belowButton, Qt::Key_Space);
            opened.show();
            // A form opened while the modal one is up takes clicks.
            QTest::mouseClick(openedButton, Qt::LeftButton);
            modal.close();
        });
        modal.showModal();
        QVERIFY(belowDisabledAsAWhole);
        QVERIFY(belowLookHeld == belowLook);
        QVERIFY(below.isEnabled());
        // Neither the mouse click nor the space key on the held form's button ran its handler.
        QCOMPARE(pressed, QStringList{QStringLiteral("Opened")});
        // Closing the modal form gives the input back.
        QTest::mouseClick(belowButton, Qt::LeftButton);
        QCOMPARE(pressed, (QStringList{QStringLiteral("Opened"), QStringLiteral("Below")}));
        opened.close();
        below.close();
    }

    // A form held behind a modal form is disabled, yet every control on it
    // looks as it did: an enabled one as enabled, one the program disabled
    // as disabled.
    void everyKindOfControlLooksTheSameOnAFormHeldBehindAModalForm_data() { addControlKindRows(); }
    void everyKindOfControlLooksTheSameOnAFormHeldBehindAModalForm() {
        QFETCH(QString, kind);
        QFETCH(bool, enabled);
        Form below(QStringLiteral("Below"));
        Form other(QStringLiteral("Other"));
        Form modal(QStringLiteral("Modal"));
        // Just large enough for a 200 × 100 control at (8, 8).
        below.resize(216, 116);
        QWidget* control = makeControl(kind, &below);
        control->setEnabled(enabled);
        // Compared with its look behind an ordinary window, the form shows
        // only what the hold changed; the pointer stays off it.
        QCursor::setPos(below.mapToGlobal(QPoint(400, 400)));
        below.show();
        // Another form is made active first, so the form below looks inactive both before and
        // during the hold.
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        const QImage before = below.grab().toImage();
        QImage held;
        bool disabled = false;
        QTimer::singleShot(0, [&] {
            disabled = !control->isEnabled();
            held = below.grab().toImage();
            modal.close();
        });
        modal.showModal();
        QVERIFY(disabled);
        QVERIFY(held == before);
        // The hold leaves the program's own enabled setting as it was, in both rows.
        QCOMPARE(control->isEnabled(), enabled);
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // After the hold, the form below looks as it did before.
        QVERIFY(below.grab().toImage() == before);
    }

    // Held with its form, a button the program enables meanwhile looks as
    // an enabled one when it is painted.
    void aButtonEnabledWhileItsFormIsHeldLooksEnabled_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("flat button") << "flat button";
        QTest::newRow("push button") << "push button";
    }
    void aButtonEnabledWhileItsFormIsHeldLooksEnabled() {
        QFETCH(QString, kind);
        Form below(QStringLiteral("Below"));
        Form other(QStringLiteral("Other"));
        Form modal(QStringLiteral("Modal"));
        below.resize(216, 116);
        QWidget* button = makeControl(kind, &below);
        // Grey on grey, as a disabled caption stands out from the desktop's.
        QPalette greyed = button->palette();
        // A distinct grey for disabled button text, so a disabled look shows in the grab.
        greyed.setColor(QPalette::Disabled, QPalette::ButtonText, colors::gray);
        button->setPalette(greyed);
        button->setEnabled(false);
        QCursor::setPos(below.mapToGlobal(QPoint(400, 400)));
        below.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QImage held;
        QTimer::singleShot(0, [&] {
            // The button is enabled while its form is held.
            button->setEnabled(true);
            held = below.grab().toImage();
            modal.close();
        });
        modal.showModal();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The look painted during the hold equals the look after it, which is the enabled one.
        QVERIFY(held == below.grab().toImage());
    }

    // The fight colours its commentary while the result form is up; the
    // colour holds in every state once the result form has closed.
    void aColourGivenToAControlWhileItsFormIsHeldHoldsAfterward() {
        Form below(QStringLiteral("Below"));
        Form modal(QStringLiteral("Modal"));
        Label* comment =
            makeLabel(&below, QStringLiteral("Comment"), QRect(8, 8, 200, 20),
                      QStringLiteral("A left hook"), TextStyle{10, true, colors::navy});
        below.show();
        QTimer::singleShot(0, [&] {
            // The colour is given while the modal form holds the label's form.
            setFontColor(comment, colors::maroon);
            modal.close();
        });
        modal.showModal();
        comment->setEnabled(false);
        // After the hold, the label's disabled text keeps the maroon given during it.
        QCOMPARE(comment->palette().color(QPalette::Disabled, QPalette::WindowText),
                 colors::maroon);
        below.close();
    }

    void aFormHeldBehindAModalFormReportsItselfUnavailable() {
        Form below(QStringLiteral("Below"));
        Form modal(QStringLiteral("Modal"));
        RadioButton* sound = make<RadioButton>(&below, QStringLiteral("SoundOn"),
                                               QRect(8, 8, 150, 20), QStringLiteral("Sound On"));
        below.show();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&below);
        QAccessibleInterface* radio = QAccessible::queryAccessibleInterface(sound);
        QVERIFY(!window->state().disabled);
        bool heldDisabled = false;
        bool heldOffersPress = true;
        QTimer::singleShot(0, [&] {
            // Read during the hold: the window reports itself disabled, and the radio button
            // offers no press.
            heldDisabled = window->state().disabled;
            heldOffersPress = radio->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction());
            radio->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            modal.close();
        });
        modal.showModal();
        QVERIFY(heldDisabled);
        QVERIFY(!heldOffersPress);
        // The press the reader asked for during the hold checked nothing.
        QVERIFY(!sound->isChecked());
        QVERIFY(!window->state().disabled);
        below.close();
    }

    void aFlatButtonClickedAsItsFormClosesIsNotFramedWhenTheFormReturns() {
        Form form(QStringLiteral("Records"));
        form.resize(200, 60);
        auto* close = make<SpeedButton97>(&form, QStringLiteral("Close"), QRect(10, 10, 120, 30),
                                          QStringLiteral("Close Records"));
        close->onClick = [&form] { form.close(); };
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage atRest = close->grab().toImage();
        QTest::mouseMove(close);
        // The hover look differs from the look at rest.
        QVERIFY(close->grab().toImage() != atRest);
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        // (190, 55) is inside the 200 × 60 form but outside the button, which spans (10, 10) to
        // (130, 40).
        QCursor::setPos(form.mapToGlobal(QPoint(190, 55)));
        form.show();
        // Shown again with the pointer away from it, the button has no hover frame left.
        QVERIFY(close->grab().toImage() == atRest);
        form.close();
    }

    void showHandlerErrorIsReportedAndTheFormStaysHidden() {
        testing::MessageRecorder boxes;
        Form form(QStringLiteral("Pictured"));
        Image* picture = make<Image>(&form, QStringLiteral("Image1"), QRect(0, 0, 10, 10));
        // The file does not exist, so onShow throws.
        form.onShow = [picture] { picture->loadFromFile(QStringLiteral("no-such-picture.bmp")); };
        form.show();
        QVERIFY(!form.isVisible());
        QCOMPARE(boxes.messages().size(), 1);
        QVERIFY(boxes.messages()[0].text.contains(QStringLiteral("no-such-picture.bmp")));
        // A modal showing that fails returns at once instead of waiting for a close.
        QCOMPARE(form.showModal(), 0);
        QVERIFY(!form.isVisible());
        QCOMPARE(boxes.messages().size(), 2);
    }

    void formsAndRadioButtonsReachAssistiveTechnologyInTheirRoles() {
        Form form(QStringLiteral("Options"));
        form.setCaption(QStringLiteral("Find Fighter"));
        GroupBox* box = make<GroupBox>(&form, QStringLiteral("GroupBox1"), QRect(0, 0, 200, 80),
                                       QStringLiteral("Sound"));
        RadioButton* sound =
            make<RadioButton>(box, QStringLiteral("SoundOn"), QRect(8, 20, 150, 20),
                              QStringLiteral("Fight Sound On"));
        form.show();

        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
        QVERIFY(window != nullptr);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Find Fighter"));

        QAccessibleInterface* radio = QAccessible::queryAccessibleInterface(sound);
        QVERIFY(radio != nullptr);
        QCOMPARE(radio->role(), QAccessible::RadioButton);
        QCOMPARE(radio->text(QAccessible::Name), QStringLiteral("Fight Sound On"));
        QVERIFY(!radio->state().checked);
        radio->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press runs from the event loop, so the check waits for it.
        QTRY_VERIFY(sound->isChecked());
        QVERIFY(radio->state().checked);
        form.close();
    }

    void everyKindOfButtonReachesAssistiveTechnologyInItsRoleAndIsPressed_data() {
        addButtonKindRows();
    }
    void everyKindOfButtonReachesAssistiveTechnologyInItsRoleAndIsPressed() {
        QFETCH(QString, kind);
        QFETCH(int, role);
        QFETCH(QString, action);
        Form form(QStringLiteral("Corners"));
        int clicks = 0;
        QAbstractButton* button = makeButton(kind, &form, &clicks);
        form.show();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
        // Each kind reports its role, a name without the ampersand, and its tooltip as the
        // description.
        QCOMPARE(int(reader->role()), role);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Red Corner"));
        QCOMPARE(reader->text(QAccessible::Description), QStringLiteral("Choose the red corner"));
        QVERIFY(!reader->state().disabled);
        QCOMPARE(reader->actionInterface()->actionNames().value(0), action);
        // A press returns at once; its click runs from the event loop right
        // after, and the handler runs as for the player's.
        reader->actionInterface()->doAction(action);
        QCOMPARE(clicks, 0);
        QCoreApplication::processEvents();
        QCOMPARE(clicks, 1);
        button->setEnabled(false);
        QVERIFY(reader->state().disabled);
        // Disabled, the button offers no action, and a press asked for anyway does not click it.
        QVERIFY(reader->actionInterface()->actionNames().isEmpty());
        reader->actionInterface()->doAction(action);
        QCoreApplication::processEvents();
        QCOMPARE(clicks, 1);
        form.close();
    }

    void noKindOfButtonIsClickedBehindAModalFormByAnyPath_data() { addButtonKindRows(); }
    void noKindOfButtonIsClickedBehindAModalFormByAnyPath() {
        QFETCH(QString, kind);
        QFETCH(QString, action);
        Form below(QStringLiteral("Below"));
        Form modal(QStringLiteral("Modal"));
        int clicks = 0;
        QAbstractButton* button = makeButton(kind, &below, &clicks);
        below.show();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
        bool unavailable = false;
        QStringList offered{QStringLiteral("not asked")};
        int clicksHeld = -1;
        bool checkedHeld = true;
        QTimer::singleShot(0, [&] {
            // Read during the hold: the button reports itself disabled and offers no action.
            unavailable = reader->state().disabled;
            offered = reader->actionInterface()->actionNames();
            // Three paths are tried: the reader's action, click() from code, and an animated
            // click.
            reader->actionInterface()->doAction(action);
            button->click();
            button->animateClick();
            // The animated click lands after its delay.
            QTest::qWait(250);
            // None of the three reached the handler or checked the button.
            clicksHeld = clicks;
            checkedHeld = button->isChecked();
            modal.close();
        });
        modal.showModal();
        QVERIFY(unavailable);
        QCOMPARE(offered, QStringList());
        QCOMPARE(clicksHeld, 0);
        QVERIFY(!checkedHeld);
        // The modal form closed, the button is the reader's and the code's again.
        QVERIFY(!reader->state().disabled);
        // After the hold, the reader's press clicks once more from the event loop, and click()
        // from code runs at once.
        reader->actionInterface()->doAction(action);
        QCoreApplication::processEvents();
        QCOMPARE(clicks, 1);
        button->click();
        QCOMPARE(clicks, 2);
        below.close();
    }

    // A reader's call gets its answer at once, also when the press opens a
    // modal form, which comes up from the event loop right after.
    void aReadersPressReturnsBeforeTheModalFormItOpensComesUp() {
        Form below(QStringLiteral("Below"));
        Form modal(QStringLiteral("Modal"));
        int clicks = 0;
        QAbstractButton* button = makeButton(QStringLiteral("flat button"), &below, &clicks);
        // The flat button's click opens the modal form.
        static_cast<SpeedButton97*>(button)->onClick = [&modal] { modal.showModal(); };
        bool cameUp = false;
        // The modal form records that it came up, then closes itself from its own event loop.
        modal.onShow = [&] {
            cameUp = true;
            QTimer::singleShot(0, &modal, [&modal] { modal.close(); });
        };
        below.show();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
        reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // doAction returned before the click, and so before the modal form.
        QVERIFY(!cameUp);
        QTRY_VERIFY(cameUp);
        QTRY_VERIFY(!modal.isVisible());
        below.close();
    }

    // The click a reader asked for runs once the event loop gets to it; a
    // modal form that came up meanwhile holds the button, which then does
    // nothing.
    void aReadersPressQueuedJustBeforeAModalFormComesUpDoesNothing_data() { addButtonKindRows(); }
    void aReadersPressQueuedJustBeforeAModalFormComesUpDoesNothing() {
        QFETCH(QString, kind);
        QFETCH(QString, action);
        Form below(QStringLiteral("Below"));
        Form modal(QStringLiteral("Modal"));
        int clicks = 0;
        QAbstractButton* button = makeButton(kind, &below, &clicks);
        below.show();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
        // The press is queued, and the modal form comes up before the event loop runs that click.
        reader->actionInterface()->doAction(action);
        int clicksInTheModal = -1;
        QTimer::singleShot(50, &modal, [&] {
            clicksInTheModal = clicks;
            modal.close();
        });
        modal.showModal();
        // Read 50 ms into the modal form: the queued click did nothing.
        QCOMPARE(clicksInTheModal, 0);
        QCoreApplication::processEvents();
        // Even after the modal form closes, the queued click is not run again.
        QCOMPARE(clicks, 0);
        QVERIFY(!button->isChecked());
        below.close();
    }

    void aMemoAndItsScrollBarTakeNoChangeFromAReaderBehindAModalForm() {
        Form below(QStringLiteral("Below"));
        Form modal(QStringLiteral("Modal"));
        Memo* memo = make<Memo>(&below, QStringLiteral("Memo1"), QRect(0, 0, 200, 60));
        QStringList lines;
        for (int i = 1; i <= 40; ++i)
            lines << QStringLiteral("Round %1").arg(i);
        memo->setLines(lines);
        below.show();
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(memo);
        QAccessibleInterface* bar =
            QAccessible::queryAccessibleInterface(memo->verticalScrollBar());
        QCOMPARE(text->role(), QAccessible::EditableText);
        QCOMPARE(bar->role(), QAccessible::ScrollBar);
        // The reader sees the first line's text, "Round 1".
        QCOMPARE(text->textInterface()->text(0, 7), QStringLiteral("Round 1"));
        const QString before = memo->toPlainText();
        bool unavailable = false;
        QString heldText;
        bool heldSelection = true;
        int heldCursor = -1;
        int heldScroll = -1;
        QTimer::singleShot(0, [&] {
            // Read during the hold: both the text and its scroll bar report themselves disabled.
            unavailable = text->state().disabled && bar->state().disabled;
            // Each edit, selection, cursor move and scroll the reader tries during the hold.
            text->editableTextInterface()->insertText(0, QStringLiteral("Knockout "));
            text->editableTextInterface()->deleteText(0, 6);
            text->textInterface()->setSelection(0, 0, 7);
            text->textInterface()->setCursorPosition(12);
            text->textInterface()->scrollToSubstring(200, 210);
            bar->valueInterface()->setCurrentValue(5);
            heldText = memo->toPlainText();
            heldSelection = memo->textCursor().hasSelection();
            heldCursor = memo->textCursor().position();
            heldScroll = memo->verticalScrollBar()->value();
            modal.close();
        });
        modal.showModal();
        QVERIFY(unavailable);
        QCOMPARE(heldText, before);
        QVERIFY(!heldSelection);
        QCOMPARE(heldCursor, 0);
        // None of them changed the text, the cursor, the selection or the scroll position.
        QCOMPARE(heldScroll, 0);
        // Closed, the modal form gives the reader the memo back.
        QVERIFY(!text->state().disabled);
        // Once the modal form is closed, the same calls take effect.
        bar->valueInterface()->setCurrentValue(5);
        QCOMPARE(memo->verticalScrollBar()->value(), 5);
        text->textInterface()->setSelection(0, 0, 7);
        QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("Round 1"));
        text->editableTextInterface()->insertText(0, QStringLiteral("Knockout "));
        QVERIFY(memo->toPlainText().startsWith(QStringLiteral("Knockout Round 1")));
        below.close();
    }

    void aReadOnlyMemoTakesNoTextFromAReader() {
        Form form(QStringLiteral("Commentary"));
        Memo* memo = make<Memo>(&form, QStringLiteral("Memo1"), QRect(0, 0, 200, 60));
        memo->setReadOnly(true);
        memo->setLines({QStringLiteral("Round 1")});
        form.show();
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(memo);
        QVERIFY(text->state().readOnly);
        // A read-only memo may give no editable text interface at all. If it gives one, an insert
        // must not change the text.
        if (QAccessibleEditableTextInterface* edit = text->editableTextInterface())
            edit->insertText(0, QStringLiteral("Knockout "));
        QCOMPARE(memo->toPlainText(), QStringLiteral("Round 1"));
        form.close();
    }

private:
    // Built by init and destroyed by cleanup around each test.
    std::unique_ptr<Application> app_;
};

QTEST_MAIN(PlatformTest)
#include "tst_platform.moc"
