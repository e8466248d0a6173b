#pragma once

#include "platform/errors.h"

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QApplication;
class QWidget;

namespace platform {

class Form;
class DataModule;

// The one application object: title, the forms in creation order, the
// message loop and the handler that reports errors raised by event handlers.
class Application {
public:
    Application(int& argc, char** argv);
    // Runs on a Qt application that already exists (tests).
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& instance();
    static bool exists();

    QString title() const { return title_; }
    void setTitle(const QString& title);

    // Builds the forms in the order given and runs each one's creation
    // handler. While a creation handler waits on the message loop (the fight
    // screen's pause at start-up), the forms still to come are built ahead,
    // one per pass of the loop, and then the main form is painted once
    // offscreen, so that the wait is not idle and the first showing finds its
    // pictures decoded and its text drawn. A form's instance pointer is set
    // once it is built, for the forms after it that use its components, and
    // stays null if building it fails; it is adopted and its creation handler
    // run only at its turn, and an error that handler raises is reported. A
    // failure to build a form propagates at its turn, after the forms before
    // it are created, and nothing after it is built.
    template <class... T> void createForms(T*&... instances) {
        std::vector<PendingForm> pending;
        pending.reserve(sizeof...(T));
        (pending.push_back(pendingForm(instances)), ...);
        createInTurn(pending);
    }

    // The forms and data modules in creation order.
    const std::vector<QObject*>& forms() const { return forms_; }
    // The first form created.
    Form* mainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until it closes.
    void run();
    // Handles whatever messages are pending, without waiting.
    void processMessages();
    // Waits for at least one message and handles it.
    void handleMessage();

    // Reports an error raised by a handler: an error box captioned with the
    // title, the message with a full stop appended.
    void handleException(const std::exception& error);

    // Destroys the forms, last created first.
    void destroyForms();

private:
    struct PendingForm {
        // Builds the form and sets its instance pointer.
        std::function<QObject*()> build;
        std::function<void(QObject*)> adopt;
        std::unique_ptr<QObject> built;
        std::exception_ptr failure;
    };
    template <class T> PendingForm pendingForm(T*& instance) {
        instance = nullptr;
        return {[&instance]() -> QObject* {
                    instance = new T();
                    return instance;
                },
                [this](QObject* built) { adopt(static_cast<T*>(built)); }, nullptr, nullptr};
    }
    void createInTurn(std::vector<PendingForm>& pending);
    static void paintOffscreen(QWidget* form);
    // How long building ahead stands back while a box or modal form is up.
    static constexpr int kBusyRetryMs = 50;

    void adopt(Form* form);
    void adopt(DataModule* module);

    QApplication* qt_ = nullptr;
    QString title_;
    std::vector<QObject*> forms_;
    Form* mainForm_ = nullptr;
};

// Runs an event handler; an error it raises ends it and is reported.
// Returns false when it ended by an error.
bool runHandler(const std::function<void()>& handler);

// The top-level guard of a program: an error escaping `body` is shown in a
// box captioned "Application Error" naming its class, and gives exit code 1.
int runProgram(const std::function<void()>& body);

} // namespace platform
