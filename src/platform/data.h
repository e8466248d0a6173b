#pragma once

#include <QHash>
#include <QObject>
#include <QRegularExpressionMatch>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace platform {

// Database aliases name SQLite files; every dataset reaches its database by
// alias. An alias nobody set resolves to "<alias in lower case>.db" in the
// working directory.
class Session {
public:
    static void setAliasPath(const QString& alias, const QString& path);
    static QString aliasPath(const QString& alias);
    // The open connection of an alias; a missing database file raises
    // DatabaseError rather than creating an empty one.
    static QSqlDatabase connection(const QString& alias);
    static void closeAll();

    static void startTransaction(const QString& alias);
    static void commit(const QString& alias);
    static void rollback(const QString& alias);

    // Runs one statement with its values bound as parameters.
    static void execute(const QString& alias, const QString& sql, const QVariantList& values = {});

    // How long a connection opened from now on waits for another program's
    // lock before the statement fails with "database is locked".
    static void setBusyTimeout(int milliseconds);

    // Counts the writes, commits and rollbacks made to an alias's database
    // through this session, so that datasets know when the rows they hold may
    // be out of date.
    static quint64 changeCount(const QString& alias);
    static void noteChange(const QString& alias);
};

enum class FieldKind { Integer, Float, Text, Boolean };

// The whole numbers a field holds.
struct WholeNumberRange {
    qint64 min;
    qint64 max;
    constexpr bool contains(qint64 value) const { return value >= min && value <= max; }
};
// An integer field is 32-bit.
inline constexpr WholeNumberRange integerFieldRange{-2147483647LL - 1, 2147483647LL};
// "Field <name> must be a whole number from <min> to <max>": how a value
// outside a field's range is refused, by the toolkit and by a database's own
// checks alike.
QString wholeNumberRule(const QString& field, WholeNumberRange range = integerFieldRange);

class Dataset;

// A handle on one field of a dataset's current row. An empty (null) field
// reads as 0, false or the empty text.
class Field {
public:
    Field(Dataset* dataset, int index) : dataset_(dataset), index_(index) {}

    QString name() const;
    bool isNull() const;
    bool isCalculated() const;
    QVariant value() const;
    // A value past the 32 bits an integer field holds (only a database
    // without range checks stores that) is refused, never cut down.
    int asInteger() const;
    // The same value in 64 bits, for arithmetic: a sum or product of a few
    // cannot wrap.
    qint64 asWholeNumber() const;
    double asFloat() const;
    QString asString() const;
    bool asBoolean() const;

    void setValue(const QVariant& value);
    // An integer field is 32-bit: a value past that is refused, not wrapped.
    void setAsInteger(qint64 value);
    void setAsFloat(double value) { setValue(value); }
    void setAsString(const QString& value) { setValue(value); }
    void setAsBoolean(bool value) { setValue(value ? 1 : 0); }
    void clear() { setValue(QVariant()); }

private:
    Dataset* dataset_;
    int index_;
};

// Rows read from the database, with a cursor. Navigation follows the classic
// rules: moving past either end leaves the cursor on the last (first) row and
// raises the end-of-data (start-of-data) flag.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, CalcFields };

    explicit Dataset(QObject* owner);
    ~Dataset() override;

    QString databaseName() const { return alias_; }
    void setDatabaseName(const QString& alias) { alias_ = alias; }

    // A failed open changes nothing: the dataset stays closed, on the
    // statement or table its caller set, and may be changed and opened again.
    void open();
    // Closes the dataset and forgets its rows.
    void close();
    bool active() const { return state_ != State::Inactive; }
    void setActive(bool active);
    State state() const { return state_; }

    void first();
    void last();
    void next();
    void prior();
    // Moves up to `distance` rows and returns how far it moved.
    int moveBy(int distance);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return rows_.isEmpty(); }
    int recordCount() const { return static_cast<int>(rows_.size()); }
    // The current row's index from 0, or -1 without rows.
    int recNo() const { return current_; }
    void setRecNo(int index);

    // Reads the rows again from the database file as it is now; the cursor
    // stays on the same record where it can. A failed read leaves the rows.
    void refresh();

    void edit();
    void post();
    void cancel();

    int fieldCount() const { return static_cast<int>(names_.size()); }
    QStringList fieldNames() const { return names_; }
    // Field names match regardless of case; -1 when there is none.
    int fieldIndex(const QString& name) const;
    Field fieldByName(const QString& name);
    Field field(int index) { return Field(this, index); }

    // A field computed by `onCalcFields` for every row that is read.
    void addCalculatedField(const QString& name, FieldKind kind);
    std::function<void(Dataset&)> onCalcFields;

    // A value of any row, for views that show many rows at once.
    QVariant valueAt(int row, int column) const;

    // Drops the rows kept for sharing between datasets (the connections close).
    static void forgetSharedRows();

signals:
    void dataChanged();
    void currentChanged();

protected:
    // The statement that reads the rows.
    virtual QString selectStatement() const = 0;
    // Whether the rows carry their record id in a leading hidden column.
    virtual bool readsRecordIds() const = 0;
    // The table that posted rows are written to; empty for read-only sets.
    virtual QString updateTable() const = 0;
    // The one table the rows come from, by record id; empty when they come
    // from several or from none.
    virtual QString sourceTable() const = 0;
    virtual QString describe() const = 0;
    // The table whose every row and column the dataset reads, with no
    // condition, and whether in record order rather than key order; no table
    // for any other read.
    struct WholeTable {
        QString table;
        bool recordOrder = false;
    };
    virtual WholeTable wholeTable() const { return {}; }

    void checkInactive(const QString& what) const;
    // Reads the rows and shows them from the first, in place of any shown
    // now; a failed read leaves the rows, the cursor and the state as they were.
    void readAndShow();
    QSqlDatabase connection() const;
    // The row holding a record id, or -1.
    int indexOfRecord(qint64 recordId) const;
    // Reads the row again from the database if anything was written since
    // it was read.
    void freshen(int row);

private:
    friend class Field;
    struct Row {
        QVector<QVariant> values;
        qint64 recordId = -1;
        // The database's change count when the values were read.
        quint64 readAt = 0;
    };

    struct Result {
        QStringList names;
        QVector<Row> rows;
        QHash<qint64, int> rowOfRecord;
    };
    void adopt(const Result& result);
    static Result inRecordOrder(Result result);

    // Rows read by plain statements, shared between datasets while their
    // database file is unchanged: several forms open the same table one after
    // the other at start-up.
    struct SharedRows;
    static QHash<QString, SharedRows>& sharedRows();

    // Reads the rows; `share` lets a read of the same statement from the file
    // as it still is stand in for running it.
    void readRows(bool share);
    void setNames(const QStringList& names);
    void calculate(int row);
    void checkBrowse();
    void moveTo(int index);
    const Row* activeRow();
    // Reads the row again from the database if anything was written since
    // it was read.
    void reloadRow(int row);
    QVariant read(int index);
    void write(int index, const QVariant& value);
    [[noreturn]] void fail(const QString& message) const;

    QString alias_;
    State state_ = State::Inactive;
    QStringList names_;
    // Field names case-folded, for look-ups regardless of case.
    QHash<QString, int> indexOfName_;
    QVector<bool> calculated_;
    QStringList calcNames_;
    QVector<FieldKind> calcKinds_;
    QVector<Row> rows_;
    QHash<qint64, int> rowOfRecord_;
    Row editBuffer_;
    int current_ = -1;
    int calcRow_ = -1;
    bool eof_ = true;
    bool bof_ = true;
};

// A whole table in key order (record order when it has no key). The name may
// carry a file extension: "fighters.DB", "fighters.db" and "fighters" are the
// same table.
class Table : public Dataset {
    Q_OBJECT
public:
    explicit Table(QObject* owner);

    QString tableName() const { return tableName_; }
    void setTableName(const QString& name);
    QStringList keyFields() const { return keys_; }

    // Moves to the row whose key equals `values`, as the database holds it
    // now; false leaves the cursor.
    bool findKey(const QVariantList& values);

protected:
    QString selectStatement() const override;
    bool readsRecordIds() const override { return true; }
    QString updateTable() const override { return tableName_; }
    QString sourceTable() const override { return tableName_; }
    QString describe() const override { return tableName_; }
    WholeTable wholeTable() const override;

private:
    QString tableName_;
    mutable QStringList keys_;
    mutable QString statement_;
};

// A query whose text is a list of lines. A live query reads one table with
// "select * from <table> ..." and its rows can be edited and posted.
class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(QObject* owner);

    QStringList& sql() { return sql_; }
    const QStringList& sql() const { return sql_; }
    QString sqlText() const { return sql_.join(QLatin1Char('\n')); }

    // Reads `sql` and shows its rows from the first in place of what the
    // query showed, open or closed; a pending edit is dropped. A failed read
    // changes nothing: the query keeps its statement, its rows, its cursor
    // and whether it is open.
    void reopen(const QStringList& sql);

    bool requestLive() const { return live_; }
    void setRequestLive(bool live) { live_ = live; }

protected:
    QString selectStatement() const override;
    bool readsRecordIds() const override;
    QString updateTable() const override;
    QString sourceTable() const override { return singleTable(); }
    QString describe() const override { return objectName(); }
    WholeTable wholeTable() const override;

private:
    QRegularExpressionMatch matchSelectAll() const;
    QString singleTable() const;
    QStringList sql_;
    bool live_ = false;
};

// Connects views to a dataset.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* owner) : QObject(owner) {}
    Dataset* dataset() const { return dataset_; }
    void setDataset(Dataset* dataset);

signals:
    void dataChanged();
    void currentChanged();

private:
    Dataset* dataset_ = nullptr;
    QMetaObject::Connection dataLink_;
    QMetaObject::Connection currentLink_;
};

// The table name of a file name: its extension dropped.
QString tableNameOf(const QString& name);

// A table or column name quoted for SQL, whatever characters it holds.
QString quotedIdentifier(const QString& identifier);

} // namespace platform
