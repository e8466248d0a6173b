#pragma once

#include "platform/application.h"
#include "platform/messagebox.h"

#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>

class QWidget;

namespace testing {

// Answers every message box instead of a player and keeps what it saw.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    const QVector<platform::Message>& messages() const { return messages_; }
    QStringList texts() const;
    void clear() { messages_.clear(); }
    // How every question is answered from now on; No at first.
    void answerQuestions(bool yes);

private:
    QVector<platform::Message> messages_;
};

// A run directory of its own for one test: a fresh database built from the
// seed in data/ (or from a seed folder the test names), the generated pictures
// and sounds, the working directory moved there, timers on the fast clock and
// every message box recorded.
class GameFixture {
public:
    explicit GameFixture(const QString& seedDir = QString());
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    QString runDir() const { return dir_.path(); }
    QString path(const QString& file) const { return dir_.filePath(file); }

    // Runs SQL on the game's database, e.g. to shape a fixture before start().
    void sql(const QString& statement, const QVariantList& values = {});
    // The first column of every row of a query, as text.
    QStringList column(const QString& query, const QVariantList& values = {});
    QVariant scalar(const QString& query, const QVariantList& values = {});

    // Creates all the forms as the game's start-up does.
    void start();
    // Runs start-up under the program's top-level guard, as the game does,
    // and returns the exit code that guard gives (0 when start-up succeeds).
    int startGuarded();
    // Destroys the forms again (also done by the destructor).
    void stop();

    MessageRecorder& messages() { return messages_; }

private:
    QTemporaryDir dir_;
    QString previousDir_;
    std::unique_ptr<platform::Application> app_;
    MessageRecorder messages_;
    bool started_ = false;
};

// Finds a named component on a form; fails the test when it is missing.
template <class T> T* component(QObject* form, const QString& name) {
    T* found = form != nullptr ? form->findChild<T*>(name) : nullptr;
    if (found == nullptr)
        qWarning("component %s not found on %s", qPrintable(name),
                 form != nullptr ? qPrintable(form->objectName()) : "(null form)");
    return found;
}

// Clicks a named button (any kind) on a form.
void click(QObject* form, const QString& name);

// Presses a named button with the mouse, through the event system as a
// player's click goes, so that any hold on the form's input applies.
void mouseClick(QObject* form, const QString& name);

// The caption of a named label, panel or button on a form.
QString caption(QObject* form, const QString& name);

// The text of one column of every row a grid lists.
QStringList gridColumn(QObject* form, const QString& gridName, int column = 0);

// The lightest opaque pixel a control draws: its caption and indicator.
int brightestPixel(QWidget* control);

// Replaces a picture file by one of the ways a file can fail to be a picture:
// "garbage" (5,000 bytes of it), "empty", "directory", "cut short" (a bitmap
// header with only part of its pixels), "cut JPEG" (a JPEG cut halfway
// through its image data) or "huge" (a bitmap header claiming 60,000 x 60,000
// pixels).
void spoilPicture(const QString& path, const QString& how);

// One row for each way of spoilPicture, with the columns "how" and "message":
// the error a load raises, with %1 for the name the load gives and %2 for the
// file's absolute path.
void addSpoiledPictureRows();

// Runs `action` as soon as the next modal form or message loop is running,
// e.g. to answer a modal form by script.
void whenIdle(std::function<void()> action);

} // namespace testing
