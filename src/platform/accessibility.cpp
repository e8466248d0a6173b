#include "platform/accessibility.h"

#include "platform/controls.h"
#include "platform/form.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {

namespace {

class RadioButtonAccessible : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(RadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return QString(button()->text()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        if (action == pressAction() && pressable())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    RadioButton* button() const { return static_cast<RadioButton*>(widget()); }
    // Behind a modal form a button is not pressed, by a reader neither.
    bool pressable() const {
        return button()->isEnabled() && !isHeldBehindModal(button()->window());
    }
};

// A form reports itself unavailable while a modal form holds it behind.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(Form* form) : QAccessibleWidget(form, QAccessible::Window) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (isHeldBehindModal(widget()))
            state.disabled = true;
        return state;
    }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String(RadioButton::staticMetaObject.className()))
        if (auto* button = qobject_cast<RadioButton*>(object))
            return new RadioButtonAccessible(button);
    if (className == QLatin1String(Form::staticMetaObject.className()))
        if (auto* form = qobject_cast<Form*>(object))
            return new FormAccessible(form);
    return nullptr;
}

} // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(accessibleFor);
}

} // namespace platform
