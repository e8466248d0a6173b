#include "platform/application.h"

#include "platform/accessibility.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QImageReader>
#include <QStyleFactory>
#include <QTimer>

namespace platform {

namespace {
Application* current = nullptr;

QString withFullStop(QString message) {
    if (!message.endsWith(QLatin1Char('.')))
        message += QLatin1Char('.');
    return message;
}

// What holds for the whole run, whoever made the Qt application.
void setUpToolkit() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installAccessibility();
    // The reader's bound is the process's, so it is given once, before any
    // picture is read.
    QImageReader::setAllocationLimit(Image::kPictureMegabytes);
}
} // namespace

Application::Application(int& argc, char** argv) {
    if (QApplication::instance() == nullptr)
        qt_ = new QApplication(argc, argv);
    setUpToolkit();
    current = this;
}

Application::Application() {
    Q_ASSERT(QApplication::instance() != nullptr);
    setUpToolkit();
    current = this;
}

Application::~Application() {
    destroyForms();
    // Pictures are kept for one run and must go before the GUI does.
    Image::forgetDecodedPictures();
    current = nullptr;
    delete qt_;
}

Application& Application::instance() {
    Q_ASSERT(current != nullptr);
    return *current;
}

bool Application::exists() {
    return current != nullptr;
}

void Application::setTitle(const QString& title) {
    title_ = title;
    QApplication::setApplicationName(title);
}

void Application::createInTurn(std::vector<PendingForm>& pending) {
    // The forms are built in order, each once: pending[0, built) are built
    // (or failed to be), ahead of their turn or at it.
    size_t built = 0;
    const auto buildNext = [&] {
        PendingForm& form = pending[built++];
        try {
            form.built.reset(form.build());
        } catch (...) {
            form.failure = std::current_exception();
        }
    };
    bool mainPainted = false;
    const auto workLeft = [&] {
        const bool failed = built > 0 && pending[built - 1].failure != nullptr;
        return !failed && (built < pending.size() || !mainPainted);
    };
    // Runs only while a creation handler runs the message loop, one step per
    // pass so that the loop still serves the handler's own timers.
    QTimer ahead;
    ahead.setSingleShot(true);
    QObject::connect(&ahead, &QTimer::timeout, [&] {
        // A box or modal form a handler waits on is answered first: what the
        // forms to come would show of their own must not come up over it.
        if (ModalHold::anyRunning()) {
            ahead.start(kBusyRetryMs);
            return;
        }
        if (built < pending.size()) {
            buildNext();
        } else {
            mainPainted = true;
            if (mainForm_ != nullptr && !mainForm_->isVisible())
                paintOffscreen(mainForm_);
        }
        if (workLeft())
            ahead.start(0);
    });
    for (size_t turn = 0; turn < pending.size(); ++turn) {
        if (turn == built)
            buildNext();
        PendingForm& form = pending[turn];
        if (form.failure != nullptr)
            std::rethrow_exception(form.failure);
        if (workLeft())
            ahead.start(0);
        form.adopt(form.built.release());
        ahead.stop();
    }
}

void Application::paintOffscreen(QWidget* form) {
    QImage image(form->size(), QImage::Format_ARGB32_Premultiplied);
    form->render(&image);
}

void Application::adopt(Form* form) {
    forms_.push_back(form);
    if (mainForm_ == nullptr)
        mainForm_ = form;
    runHandler([form] { form->doCreate(); });
}

void Application::adopt(DataModule* module) {
    forms_.push_back(module);
    runHandler([module] { module->doCreate(); });
}

void Application::run() {
    Form* main = mainForm();
    if (main == nullptr)
        return;
    QEventLoop loop;
    QObject::connect(main, &Form::closed, &loop, &QEventLoop::quit);
    main->show();
    if (main->isVisible())
        loop.exec();
}

void Application::processMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Application::handleMessage() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void Application::handleException(const std::exception& error) {
    showMessage(MessageKind::Error, title_, withFullStop(QString::fromUtf8(error.what())));
}

void Application::destroyForms() {
    mainForm_ = nullptr;
    while (!forms_.empty()) {
        QObject* form = forms_.back();
        forms_.pop_back();
        delete form;
    }
}

bool runHandler(const std::function<void()>& handler) {
    if (!handler)
        return true;
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        if (Application::exists())
            Application::instance().handleException(error);
        else
            showMessage(MessageKind::Error, QString(),
                        withFullStop(QString::fromUtf8(error.what())));
    }
    return false;
}

int runProgram(const std::function<void()>& body) {
    try {
        body();
        return 0;
    } catch (const Error& error) {
        showMessage(MessageKind::Error, QStringLiteral("Application Error"),
                    QStringLiteral("%1: %2").arg(error.className(), withFullStop(error.message())));
    } catch (const std::exception& error) {
        showMessage(MessageKind::Error, QStringLiteral("Application Error"),
                    withFullStop(QString::fromUtf8(error.what())));
    }
    return 1;
}

} // namespace platform
