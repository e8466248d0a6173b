#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class QEventLoop;

namespace platform {

// A top-level window with the creation, show and close events of a form.
// Its object name is the name of its single instance.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& instanceName);
    ~Form() override;

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    void setClientSize(int width, int height);
    void setColor(const QColor& color);
    void setFontColor(const QColor& color);
    void setFontFamily(const QString& family);

    // Window styles.
    // A maximised form is sized by the window manager when it is shown and
    // lays itself out for the client area it gets, in its resize event.
    // Until then, and where no window manager sizes it, it covers the
    // screen's available area.
    void setMaximised(bool maximised);
    void setCentred(bool centred) { centred_ = centred; }
    void setBorderless(bool borderless);
    // A fixed frame that the player cannot resize. A maximised form keeps the
    // size the window manager gives it.
    void setFixedFrame(bool fixed);
    // A title bar without the close, minimise and maximise buttons; the
    // window system's close request is refused as well.
    void setNoBorderIcons(bool none);

    // Runs the show handler, then makes the form visible. An error in the
    // handler is reported and the form stays hidden. A visible form is only
    // brought to the front.
    void show();
    // Raised or activated by the program from within a modal form, a form
    // held behind it takes input again, as when it is shown from there.
    void raise();
    void activateWindow();
    // Shows the form and returns when it closes; modal forms nest. The forms
    // on screen meanwhile look as they did but take no input; forms shown
    // from it do.
    int showModal();
    bool isModal() const { return modalLoop_ != nullptr; }
    // Asks the form to close: when `onCloseQuery` allows it, its close
    // handler runs, it hides and a modal showing ends. A close request from
    // the window system takes the same way.
    void close();

    int modalResult() const { return modalResult_; }
    void setModalResult(int result) { modalResult_ = result; }

    std::function<void()> onCreate;
    std::function<void()> onShow;
    std::function<void()> onClose;
    // Whether the form may close now; without it, it always may.
    std::function<bool()> onCloseQuery;

    // Called once by the application after the form's components exist.
    void doCreate();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Places the form's controls for its client area; called whenever that
    // changes. For a maximised form it is the part on screen: a window
    // manager that may not maximise a window offering no maximise button
    // leaves it at the size it asked for, its foot past the screen's edge.
    virtual void layOut(const QSize& client);

private:
    void placeOnScreen();
    void applyFrame();
    QSize clientOnScreen() const;

    bool maximised_ = false;
    bool fixedFrame_ = false;
    bool centred_ = false;
    bool placed_ = false;
    int modalResult_ = 0;
    QEventLoop* modalLoop_ = nullptr;
    QSize laidOutFor_;
};

// Whether a window is one of the forms behind a running modal form, which
// keep their look but take no input.
bool isHeldBehindModal(const QWidget* window);

// A non-visual container of datasets, created in line with the forms.
class DataModule : public QObject {
    Q_OBJECT
public:
    explicit DataModule(const QString& instanceName) { setObjectName(instanceName); }
    std::function<void()> onCreate;
    void doCreate() {
        if (onCreate)
            onCreate();
    }
};

} // namespace platform
