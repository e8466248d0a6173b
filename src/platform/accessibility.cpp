#include "platform/accessibility.h"

#include "platform/controls.h"
#include "platform/dataviews.h"
#include "platform/form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace platform {

namespace {

// A caption as a reader speaks it: "&Red" is "Red", "&&" is "&".
QString withoutMnemonic(const QString& caption) {
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        else if (caption[i] == QLatin1Char('&'))
            continue;
        name += caption[i];
    }
    return name;
}

// Whether a control takes a reader's changes: as for the player's input, only
// while it is enabled, which a form held behind a modal one is not.
bool takesInput(const QAccessibleWidget& control) {
    return static_cast<QWidget*>(control.object())->isEnabled();
}

// Push buttons, flat buttons, radio buttons and check boxes. A radio button
// keeps its own exclusivity, which Qt would report as a check box's.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::Role role() const override {
        if (qobject_cast<RadioButton*>(button()) != nullptr)
            return QAccessible::RadioButton;
        return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        if (auto* push = qobject_cast<QPushButton*>(button()))
            state.defaultButton = push->isDefault();
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return withoutMnemonic(button()->text());
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (takesInput(*this))
            names.prepend(ownAction());
        return names;
    }

    // The reader's call returns at once; the click runs from the event loop
    // right after, and does nothing if the button no longer takes input then
    // (a modal form came up meanwhile).
    void doAction(const QString& action) override {
        if (action == ownAction() && takesInput(*this))
            QMetaObject::invokeMethod(button(), &QAbstractButton::click, Qt::QueuedConnection);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    // A check box toggles; every other button is pressed. Either is a click,
    // so the button's handler runs as for the player's.
    QString ownAction() const {
        return role() == QAccessible::CheckBox ? QAccessibleActionInterface::toggleAction()
                                               : QAccessibleActionInterface::pressAction();
    }
};

// A scroll bar, whose value a reader may set.
class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScrollBarAccessible(QScrollBar* bar)
        : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QString::number(bar()->value());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant& value) override {
        if (takesInput(*this))
            bar()->setValue(value.toInt());
    }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

private:
    QScrollBar* bar() const { return static_cast<QScrollBar*>(widget()); }
};

// A memo's text, read as a reader reads it. The selection, the caret and the
// scrolling are a reader's to move while the form takes input, and the text
// its to change only when the memo is not read-only.
class MemoAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit MemoAccessible(Memo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && !memo()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.readOnly = memo()->isReadOnly();
        state.editable = !memo()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return memo()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    // Text reads.
    QString text(int startOffset, int endOffset) const override {
        return memo()->toPlainText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(memo()->toPlainText().size()); }
    int cursorPosition() const override { return memo()->textCursor().position(); }
    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const QTextCursor cursor = memo()->textCursor();
        const bool some = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = some ? cursor.selectionStart() : 0;
        *endOffset = some ? cursor.selectionEnd() : 0;
    }
    QRect characterRect(int offset) const override {
        const QRect place = memo()->cursorRect(cursorAt(offset));
        return QRect(memo()->viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = memo()->viewport()->mapFromGlobal(point);
        return memo()->cursorForPosition(local).position();
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return QString();
    }

    // Moves of the selection, the caret and the view.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            setSelection(0, cursorPosition(), cursorPosition());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0 || !takesInput(*this))
            return;
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        memo()->setTextCursor(cursor);
    }
    void setCursorPosition(int position) override {
        if (takesInput(*this))
            memo()->setTextCursor(cursorAt(position));
    }
    void scrollToSubstring(int startIndex, int) override {
        // A plain text view scrolls by lines.
        if (takesInput(*this))
            memo()->verticalScrollBar()->setValue(
                memo()->document()->findBlock(clamped(startIndex)).firstLineNumber());
    }

    // Changes of the text.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (memo()->isReadOnly() || !takesInput(*this))
            return;
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }

private:
    Memo* memo() const { return static_cast<Memo*>(widget()); }
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
    QTextCursor cursorAt(int offset) const {
        QTextCursor cursor(memo()->document());
        cursor.setPosition(clamped(offset));
        return cursor;
    }
};

// One cell of a grid: its text, where it stands and whether its row is chosen.
// Row -1 holds the column titles and column -1 the row headers, as the view
// counts them.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(DBGrid* grid, int row, int column)
        : grid_(grid), row_(row), column_(column) {}

    bool isValid() const override {
        return grid_ != nullptr && row_ >= -1 && column_ >= -1 && row_ < grid_->rowCount() &&
               column_ < grid_->model()->columnCount();
    }
    bool isHeader() const { return row_ < 0 || column_ < 0; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return grid_ != nullptr ? grid_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grid_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if ((t != QAccessible::Name && t != QAccessible::Value) || !isValid())
            return QString();
        if (row_ < 0 && column_ >= 0)
            return grid_->model()->headerData(column_, Qt::Horizontal).toString();
        return isHeader() ? QString() : grid_->cellText(row_, column_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid() || isHeader())
            return QRect();
        const QRect place = grid_->visualRect(grid_->model()->index(row_, column_));
        return QRect(grid_->viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override {
        if (row_ < 0 && column_ >= 0)
            return QAccessible::ColumnHeader;
        if (column_ < 0 && row_ >= 0)
            return QAccessible::RowHeader;
        return column_ < 0 ? QAccessible::Pane : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid())
            return state;
        if (isHeader()) {
            state.invisible = row_ < 0 ? grid_->horizontalHeader()->isHidden()
                                       : grid_->verticalHeader()->isHidden();
            return state;
        }
        state.selectable = true;
        state.selected = isSelected();
        state.disabled = !grid_->isEnabled();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface && !isHeader())
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    bool isSelected() const override {
        return isValid() && !isHeader() &&
               grid_->selectionModel()->isRowSelected(row_, QModelIndex());
    }
    QAccessibleInterface* table() const override { return parent(); }
    // Where the view counts the cell in the events it sends: after a row of
    // column titles, each row led by its header, shown or not.
    int place() const { return (row_ + 1) * (grid_->model()->columnCount() + 1) + column_ + 1; }

private:
    QPointer<DBGrid> grid_;
    int row_;
    int column_;
};

// A grid of rows, read cell by cell. A reader chooses a row as the player's
// click does, and only while the form takes input.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(DBGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridAccessible() override {
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Children are numbered as the view numbers them in its events, which a
    // reader looks up here: a row of column titles first, a header leading
    // each row.
    int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        return placeAt(index / (columnCount() + 1) - 1, index % (columnCount() + 1) - 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const GridCellAccessible*>(child);
        return cell != nullptr && child->parent() == this ? cell->place() : -1;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0)
            return nullptr;
        return placeAt(row, column);
    }
    int columnCount() const override { return grid()->model()->columnCount(); }
    int rowCount() const override { return grid()->rowCount(); }
    QString columnDescription(int column) const override {
        return grid()->model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int) const override { return QString(); }
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const int row : selectedRows())
            for (int column = 0; column < columnCount(); ++column)
                cells << cellAt(row, column);
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (const QModelIndex& index : grid()->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override {
        return grid()->selectionModel()->isRowSelected(row, QModelIndex());
    }
    bool selectRow(int row) override {
        if (!takesInput(*this) || row < 0 || row >= rowCount())
            return false;
        grid()->selectRow(row);
        return true;
    }
    // A row is chosen whole, and one stays chosen.
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    DBGrid* grid() const { return static_cast<DBGrid*>(widget()); }
    QAccessibleInterface* placeAt(int row, int column) const {
        if (row < -1 || column < -1 || row >= rowCount() || column >= columnCount())
            return nullptr;
        const QPoint place(column, row);
        auto found = cells_.find(place);
        if (found == cells_.end())
            found = cells_.insert(place, QAccessible::registerAccessibleInterface(
                                             new GridCellAccessible(grid(), row, column)));
        return QAccessible::accessibleInterface(*found);
    }
    // The cells handed out so far, by place; a cell reads its grid as it is now.
    mutable QHash<QPoint, QAccessible::Id> cells_;
};

template <class Control, class Interface>
QAccessibleInterface* interfaceOf(const QString& className, QObject* object) {
    if (className != QLatin1String(Control::staticMetaObject.className()))
        return nullptr;
    if (auto* control = qobject_cast<Control*>(object))
        return new Interface(control);
    return nullptr;
}

class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(Form* form) : QAccessibleWidget(form, QAccessible::Window) {}
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    using Factory = QAccessibleInterface* (*)(const QString&, QObject*);
    static const Factory factories[] = {
        interfaceOf<Form, FormAccessible>,
        interfaceOf<Button, ButtonAccessible>,
        interfaceOf<SpeedButton97, ButtonAccessible>,
        interfaceOf<RadioButton, ButtonAccessible>,
        interfaceOf<CheckBox, ButtonAccessible>,
        interfaceOf<Memo, MemoAccessible>,
        interfaceOf<DBGrid, GridAccessible>,
        interfaceOf<QScrollBar, ScrollBarAccessible>,
    };
    for (const Factory factory : factories)
        if (QAccessibleInterface* found = factory(className, object))
            return found;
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
