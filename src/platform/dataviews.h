#pragma once

#include "platform/controls.h"

#include <QAbstractTableModel>
#include <QTableView>

namespace platform {

class DataSource;

// A label that shows one field of its data source's current row.
class DBText : public Label {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent);
    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    QString dataField() const { return field_; }
    void setDataField(const QString& field);

private:
    void refreshCaption();
    DataSource* source_ = nullptr;
    QString field_;
    QMetaObject::Connection dataLink_;
    QMetaObject::Connection currentLink_;
};

class DatasetModel;

// A read-only grid of the rows of its data source. Selecting a row moves the
// dataset's cursor there, and the selection follows the cursor.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent);
    ~DBGrid() override;

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    // Fields shown, in order; an empty list shows every field.
    void setColumns(const QStringList& fields, const QList<int>& widths = {});
    QStringList columns() const { return fields_; }
    void setTitles(bool shown);
    void setLines(bool shown);
    int rowCount() const;
    // The text of a cell as the grid shows it.
    QString cellText(int row, int column) const;
    // Selects a row as the player's click does.
    void selectRow(int row);

private:
    void followCursor();
    DataSource* source_ = nullptr;
    DatasetModel* model_ = nullptr;
    QStringList fields_;
    QList<int> widths_;
    QMetaObject::Connection currentLink_;
    bool following_ = false;
};

} // namespace platform
