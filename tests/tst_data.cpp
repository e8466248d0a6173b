/*
 * Tests the data layer's tables, queries, session, fields and data-aware views against a small
 * SQLite file that init builds afresh for every test function and registers under the alias TEST.
 * init writes the rows through a private "fixture" connection and removes it before the alias is
 * set, so datasets reach the file only through Session. cleanup then calls Session::closeAll,
 * restores the busy timeout, drops the "other" connection and deletes the directory. The helpers
 * open a table, list the names a dataset walks through, read a stored value through the session's
 * connection and write through a separate connection. Other writers, such as a second connection,
 * a second alias, the sqlite3 program or testing::OtherProgram holding an exclusive lock, check
 * what later opens and refreshes see and what a failed open leaves behind.
 */
#include "platform/application.h"
#include "platform/data.h"
#include "platform/dataviews.h"
#include "platform/errors.h"
#include "support/otherprogram.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace platform;

// A throw-away database of three people, with one null age.
class DataTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // A new temporary directory for each test function, so every test starts from the same
        // three people and two notes whatever the previous test wrote.
        dir_ = std::make_unique<QTemporaryDir>();
        const QString path = dir_->filePath(QStringLiteral("test.db"));
        {
            // The inner scope destroys this QSqlDatabase handle before removeDatabase runs; Qt
            // warns when a connection is removed while a handle to it still exists.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Name is the primary key, so key order is Alice, Bob, Carol while insertion order is
            // Carol, Alice, Bob; several tests rely on telling these two orders apart.
            QVERIFY(q.exec(QStringLiteral(
                "CREATE TABLE people (Name VARCHAR(20) PRIMARY KEY, Age INTEGER, Town TEXT)")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO people VALUES ('Carol', 41, 'Leeds')")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO people VALUES ('Alice', 30, 'York')")));
            // Bob's null Age and Town drive the null-reading tests and the skipped half-age in the
            // calculated-field test.
            QVERIFY(q.exec(QStringLiteral("INSERT INTO people VALUES ('Bob', NULL, NULL)")));
            // notes has no key, and 'second' is inserted before 'first', so record order and
            // alphabetical order differ.
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE notes (Line TEXT)")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO notes VALUES ('second'), ('first')")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        // Datasets name the alias rather than the path, so tests can repoint TEST or add a second
        // alias for the same file.
        Session::setAliasPath(QStringLiteral("TEST"), path);
    }
    void cleanup() {
        Session::closeAll();
        // Tests that hold a lock lower the timeout to 50; restoring it here keeps the shorter wait
        // from carrying into later tests.
        Session::setBusyTimeout(5000);
        // If a QVERIFY fails inside writeThroughAnotherConnection, it returns before its own
        // removeDatabase call, so the connection is dropped here as well.
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        // Deleting the directory removes test.db and any other.db or absent.db a test made.
        dir_.reset();
    }

    void tableNameIgnoresItsFileExtension() {
        // The spellings with an upper-case extension, a lower-case extension and no extension must
        // all reach the same table and count its three rows.
        for (const QString& name :
             {QStringLiteral("people.DB"), QStringLiteral("people.db"), QStringLiteral("people")}) {
            Table table(nullptr);
            table.setDatabaseName(QStringLiteral("TEST"));
            table.setTableName(name);
            table.open();
            QCOMPARE(table.recordCount(), 3);
        }
    }

    void tableReadsInKeyOrderOrElseRecordOrder() {
        // people has a primary key, so it reads in key order; notes has none, so its first row is
        // 'second', the one inserted first.
        auto people = openTable(QStringLiteral("people"));
        QCOMPARE(names(*people), (QStringList{"Alice", "Bob", "Carol"}));
        auto notes = openTable(QStringLiteral("notes"));
        QCOMPARE(notes->fieldByName(QStringLiteral("Line")).asString(), QStringLiteral("second"));
    }

    void fieldsMatchRegardlessOfCaseAndNullsReadEmpty() {
        auto people = openTable(QStringLiteral("people"));
        // Field names match without regard to case: "AGE" and "town" find Age and Town.
        QCOMPARE(people->fieldByName(QStringLiteral("AGE")).asInteger(), 30);
        QCOMPARE(people->fieldByName(QStringLiteral("town")).asString(), QStringLiteral("York"));
        // In key order the row after Alice is Bob, whose Age and Town are null.
        people->next();
        QVERIFY(people->fieldByName(QStringLiteral("Age")).isNull());
        // A null reads as 0 through asInteger and as an empty string through asString, while
        // isNull still reports it.
        QCOMPARE(people->fieldByName(QStringLiteral("Age")).asInteger(), 0);
        QCOMPARE(people->fieldByName(QStringLiteral("Town")).asString(), QString());
    }

    void missingFieldIsADatabaseError() {
        auto people = openTable(QStringLiteral("people"));
        // Height is no column of people, so the lookup throws instead of returning an empty field.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, people->fieldByName(QStringLiteral("Height")));
    }

    void navigationStopsAtTheEndsAndRaisesTheFlags() {
        auto people = openTable(QStringLiteral("people"));
        // A freshly opened table sits on its first row with bof raised and eof clear.
        QVERIFY(people->bof());
        QVERIFY(!people->eof());
        people->next();
        people->next();
        QVERIFY(!people->eof());
        // The third next from Alice goes past Carol: eof is raised but the current row stays
        // Carol.
        people->next();
        QVERIFY(people->eof());
        QCOMPARE(people->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Carol"));
        people->first();
        // From Alice, moveBy(5) can move only two rows to Carol and returns the distance actually
        // moved, here 2, with eof raised.
        QCOMPARE(people->moveBy(5), 2);
        QVERIFY(people->eof());
        // moveBy(-1) moves from Carol to Bob and clears eof; of the two priors, one reaches Alice
        // and the other raises bof without moving.
        QCOMPARE(people->moveBy(-1), -1);
        QVERIFY(!people->eof());
        people->prior();
        people->prior();
        QVERIFY(people->bof());
        QCOMPARE(people->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Alice"));
    }

    void emptyResultHasNoCurrentRow() {
        Query query(nullptr);
        query.setDatabaseName(QStringLiteral("TEST"));
        // The statement is given as two lines; no row has Age over 100, so the result is empty.
        query.sql() << QStringLiteral("Select * from people") << QStringLiteral("where Age > 100");
        query.open();
        // With no rows, bof and eof are both raised and recNo is -1; a field lookup then reads
        // empty instead of throwing.
        QVERIFY(query.eof() && query.bof());
        QCOMPARE(query.recNo(), -1);
        QCOMPARE(query.fieldByName(QStringLiteral("Name")).asString(), QString());
        query.next();
        QVERIFY(query.eof());
    }

    void findKeyMovesToTheRowOrLeavesTheCursor() {
        auto people = openTable(QStringLiteral("people"));
        // findKey matches the key exactly: 'Carol' is found, 'carol' is not, and neither failed
        // lookup moves the cursor away from Carol.
        QVERIFY(people->findKey({QStringLiteral("Carol")}));
        QCOMPARE(people->fieldByName(QStringLiteral("Age")).asInteger(), 41);
        QVERIFY(!people->findKey({QStringLiteral("carol")}));
        QVERIFY(!people->findKey({QStringLiteral("Zed")}));
        QCOMPARE(people->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Carol"));
    }

    void editAndPostWriteTheRow() {
        // Opened with a .db suffix to show that edits work under that spelling too.
        auto people = openTable(QStringLiteral("people.db"));
        QVERIFY(people->findKey({QStringLiteral("Bob")}));
        people->edit();
        people->fieldByName(QStringLiteral("Age")).setAsInteger(0);
        people->fieldByName(QStringLiteral("Town")).setAsString(QStringLiteral("Hull"));
        people->post();
        // Concatenation with a null Age would give a null result, so "0Hull" shows that 0 was
        // stored as a number and not as a null.
        QCOMPARE(stored(QStringLiteral("SELECT Age || Town FROM people WHERE Name = 'Bob'")),
                 QStringLiteral("0Hull"));
        // After post, the dataset's own current row shows the written Town.
        QCOMPARE(people->fieldByName(QStringLiteral("Town")).asString(), QStringLiteral("Hull"));
    }

    void writingOutsideEditIsRefused() {
        auto people = openTable(QStringLiteral("people"));
        // No edit call came first, so setting a field throws.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 people->fieldByName(QStringLiteral("Age")).setAsInteger(1));
    }

    void liveQueryRowCanBeEditedAndPosted() {
        Query query(nullptr);
        query.setDatabaseName(QStringLiteral("TEST"));
        // Only with request-live set may a query's row be edited and posted, as
        // readOnlyQueryRefusesEdit shows from the other side.
        query.setRequestLive(true);
        query.sql() << QStringLiteral("Select * from people")
                    << QStringLiteral("where Name='Alice'");
        query.open();
        query.edit();
        // The apostrophe checks that the value reaches the table intact and is not broken as part
        // of the SQL text.
        query.fieldByName(QStringLiteral("Town")).setAsString(QStringLiteral("it's Whitby"));
        query.post();
        QCOMPARE(stored(QStringLiteral("SELECT Town FROM people WHERE Name = 'Alice'")),
                 QStringLiteral("it's Whitby"));
    }

    void readOnlyQueryRefusesEdit() {
        Query query(nullptr);
        query.setDatabaseName(QStringLiteral("TEST"));
        query.sql() << QStringLiteral("select * from people");
        query.open();
        // A query without request-live refuses edit with a DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.edit());
    }

    void refreshKeepsTheCurrentRecord() {
        Query query(nullptr);
        query.setDatabaseName(QStringLiteral("TEST"));
        query.sql() << QStringLiteral("select * from people")
                    << QStringLiteral("Order by Name Asc");
        query.open();
        // One step from Alice in Name order gives Bob.
        query.moveBy(1);
        QCOMPARE(query.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Bob"));
        // Aaron, inserted through bound parameters, sorts before Alice, so after the refresh Alice
        // is at the position Bob held; the refresh must keep Bob by record, not by position.
        Session::execute(QStringLiteral("TEST"),
                         QStringLiteral("INSERT INTO people VALUES (?, ?, ?)"),
                         {QStringLiteral("Aaron"), 20, QStringLiteral("Ely")});
        Session::execute(QStringLiteral("TEST"),
                         QStringLiteral("UPDATE people SET Age = 55 WHERE Name = 'Bob'"));
        query.refresh();
        QCOMPARE(query.recordCount(), 4);
        QCOMPARE(query.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Bob"));
        // The refreshed row also reads Bob's new age, 55, written by the other statement.
        QCOMPARE(query.fieldByName(QStringLiteral("Age")).asInteger(), 55);
    }

    void calculatedFieldsAreComputedForEveryRowRead() {
        Query query(nullptr);
        query.setDatabaseName(QStringLiteral("TEST"));
        query.sql() << QStringLiteral("select * from people")
                    << QStringLiteral("Order by Name Asc");
        // The calculated field is declared before open and has no column in the table.
        query.addCalculatedField(QStringLiteral("HalfAge"), FieldKind::Float);
        QStringList seen;
        query.onCalcFields = [&seen](Dataset& row) {
            seen << row.fieldByName(QStringLiteral("Name")).asString();
            // Each call begins with HalfAge null, so a value never carries over from the row read
            // before.
            QVERIFY(row.fieldByName(QStringLiteral("HalfAge")).isNull());
            // The lookup in lower case finds HalfAge. The division is on integers: Alice's 30
            // gives 15 and Carol's 41 gives 20; Bob's null Age leaves HalfAge null.
            if (!row.fieldByName(QStringLiteral("Age")).isNull())
                row.fieldByName(QStringLiteral("halfage"))
                    .setAsFloat(row.fieldByName(QStringLiteral("Age")).asInteger() / 2);
        };
        query.open();
        // open alone has already called the handler for all three rows, in the query's Name order.
        QCOMPARE(seen, (QStringList{"Alice", "Bob", "Carol"}));
        QCOMPARE(query.fieldByName(QStringLiteral("HalfAge")).asString(), QStringLiteral("15"));
        query.next();
        QVERIFY(query.fieldByName(QStringLiteral("HalfAge")).isNull());
        query.next();
        QCOMPARE(query.fieldByName(QStringLiteral("HalfAge")).asFloat(), 20.0);
    }

    void databaseErrorCarriesTheEnginesMessage() {
        Query query(nullptr);
        query.setDatabaseName(QStringLiteral("TEST"));
        query.sql() << QStringLiteral("select * from judges");
        try {
            // The table does not exist, so open must throw; QFAIL marks it as a failure if it does
            // not.
            query.open();
            QFAIL("no error raised");
        } catch (const DatabaseError& error) {
            // The engine's own text must appear in the message; on failure the whole message is
            // printed.
            QVERIFY2(error.message().contains(QStringLiteral("no such table: judges")),
                     qPrintable(error.message()));
        }
        // A failed open leaves the query inactive.
        QVERIFY(!query.active());
    }

    void missingDatabaseFileIsAnErrorAndIsNotCreated() {
        const QString path = dir_->filePath(QStringLiteral("absent.db"));
        Session::setAliasPath(QStringLiteral("ABSENT"), path);
        Table table(nullptr);
        table.setDatabaseName(QStringLiteral("ABSENT"));
        table.setTableName(QStringLiteral("people"));
        // Opening a missing file throws instead of creating a new empty database, and the file
        // stays absent.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, table.open());
        QVERIFY(!QFileInfo::exists(path));
    }

    void rolledBackTransactionLeavesTheRowsAsTheyWere() {
        auto people = openTable(QStringLiteral("people"));
        // The transaction starts after the table opened on Alice, so the posted 99 falls inside
        // it.
        Session::startTransaction(QStringLiteral("TEST"));
        people->edit();
        people->fieldByName(QStringLiteral("Age")).setAsInteger(99);
        people->post();
        Session::rollback(QStringLiteral("TEST"));
        // stored reads through the same TEST connection, so after the rollback it sees Alice's
        // original 30.
        QCOMPARE(stored(QStringLiteral("SELECT Age FROM people WHERE Name = 'Alice'")),
                 QStringLiteral("30"));
    }

    void aTableOpenedAfterARollbackShowsTheRowsAsStored() {
        Session::startTransaction(QStringLiteral("TEST"));
        Session::execute(QStringLiteral("TEST"), QStringLiteral("UPDATE people SET Age = 99"));
        auto during = openTable(QStringLiteral("people"));
        // A table opened inside the transaction sees its uncommitted 99; one opened after the
        // rollback sees 30.
        QCOMPARE(during->fieldByName(QStringLiteral("Age")).asInteger(), 99);
        Session::rollback(QStringLiteral("TEST"));
        auto after = openTable(QStringLiteral("people"));
        QCOMPARE(after->fieldByName(QStringLiteral("Age")).asInteger(), 30);
    }

    void aWriteThroughOneDatasetIsSeenThroughAnother() {
        auto writer = openTable(QStringLiteral("people"));
        auto reader = openTable(QStringLiteral("people.DB"));
        Query list(nullptr);
        list.setDatabaseName(QStringLiteral("TEST"));
        // Only Carol, aged 41, passes Age > 35, so this list holds the one row that the writer
        // then changes.
        list.sql() << QStringLiteral("select * from people") << QStringLiteral("where Age > 35");
        list.open();
        QVERIFY(reader->findKey({QStringLiteral("Carol")}));
        QCOMPARE(reader->fieldByName(QStringLiteral("Age")).asInteger(), 41);

        QVERIFY(writer->findKey({QStringLiteral("Carol")}));
        writer->edit();
        writer->fieldByName(QStringLiteral("Age")).setAsInteger(42);
        // After the post, the reader's current row, a later key look-up and the list already
        // opened must all show 42 without a refresh.
        writer->post();

        // The current row read again, a look-up by key, and a list that read the row earlier.
        QCOMPARE(reader->fieldByName(QStringLiteral("Age")).asInteger(), 42);
        // Moving to Alice and back makes the reader look Carol up again instead of keeping its
        // current row.
        QVERIFY(reader->findKey({QStringLiteral("Alice")}));
        QVERIFY(reader->findKey({QStringLiteral("Carol")}));
        QCOMPARE(reader->fieldByName(QStringLiteral("Age")).asInteger(), 42);
        QCOMPARE(list.fieldByName(QStringLiteral("Age")).asInteger(), 42);

        // So is a statement run on the database, and a write taken back.
        Session::startTransaction(QStringLiteral("TEST"));
        Session::execute(QStringLiteral("TEST"),
                         QStringLiteral("UPDATE people SET Town = 'Ripon' WHERE Name = 'Carol'"));
        // A statement run directly through the session is seen at once; after the rollback, both
        // datasets read Leeds again.
        QCOMPARE(reader->fieldByName(QStringLiteral("Town")).asString(), QStringLiteral("Ripon"));
        Session::rollback(QStringLiteral("TEST"));
        QCOMPARE(reader->fieldByName(QStringLiteral("Town")).asString(), QStringLiteral("Leeds"));
        QCOMPARE(writer->fieldByName(QStringLiteral("Town")).asString(), QStringLiteral("Leeds"));
    }

    void tablesOpenedOneAfterAnotherShowTheRowsAsStored() {
        auto first = openTable(QStringLiteral("people"));
        // Another table opened on the same rows, then changed through the first.
        auto second = openTable(QStringLiteral("people"));
        // Two tables opened in turn list the same names in the same key order.
        QCOMPARE(names(*second), names(*first));
        QVERIFY(first->findKey({QStringLiteral("Alice")}));
        first->edit();
        first->fieldByName(QStringLiteral("Age")).setAsInteger(31);
        // An edit not yet posted is the first table's alone.
        auto duringEdit = openTable(QStringLiteral("people"));
        // The unposted 31 does not leak into a table opened during the edit, which reads the
        // stored 30.
        QCOMPARE(duringEdit->fieldByName(QStringLiteral("Age")).asInteger(), 30);
        first->post();
        Session::execute(QStringLiteral("TEST"),
                         QStringLiteral("INSERT INTO people VALUES ('Dora', 25, 'Hull')"));
        // A table opened after the writes reads them.
        auto third = openTable(QStringLiteral("people"));
        // After the post and the direct insert, a table opened later reads Alice's 31 and four
        // names including Dora.
        QCOMPARE(third->fieldByName(QStringLiteral("Age")).asInteger(), 31);
        QCOMPARE(names(*third), (QStringList{"Alice", "Bob", "Carol", "Dora"}));
    }

    void aPlainSelectListsATablesRowsInRecordOrderWhateverWasReadBefore() {
        // The engine's own order for the statement.
        QStringList engineOrder;
        {
            // The inner scope finishes the direct query before the datasets open on the same
            // connection.
            QSqlQuery direct(Session::connection(QStringLiteral("TEST")));
            QVERIFY(direct.exec(QStringLiteral("select * from people")));
            while (direct.next())
                engineOrder << direct.value(0).toString();
        }
        // Without an ORDER BY, SQLite returns the rows in insertion order here, Carol, Alice, Bob,
        // unlike key order.
        QCOMPARE(engineOrder, (QStringList{"Carol", "Alice", "Bob"}));
        auto byKey = openTable(QStringLiteral("people"));
        Query all(nullptr);
        all.setDatabaseName(QStringLiteral("TEST"));
        all.sql() << QStringLiteral("select * from people");
        all.open();
        // A plain query keeps the engine's order even though a keyed table was read first, and the
        // table keeps key order and still finds its keys.
        QCOMPARE(names(all), engineOrder);
        QCOMPARE(names(*byKey), (QStringList{"Alice", "Bob", "Carol"}));
        QVERIFY(byKey->findKey({QStringLiteral("Bob")}));
    }

    void findKeyFindsARowInsertedAfterTheTableWasRead() {
        auto people = openTable(QStringLiteral("people"));
        Session::execute(QStringLiteral("TEST"),
                         QStringLiteral("INSERT INTO people VALUES (?, ?, ?)"),
                         {QStringLiteral("Dora"), 25, QStringLiteral("Selby")});
        // Dora was inserted after the table read its rows, yet findKey finds her and the record
        // count grows to 4.
        QVERIFY(people->findKey({QStringLiteral("Dora")}));
        QCOMPARE(people->fieldByName(QStringLiteral("Town")).asString(), QStringLiteral("Selby"));
        QCOMPARE(people->recordCount(), 4);
    }

    void anEditStartsFromTheRowAsStoredNow() {
        auto writer = openTable(QStringLiteral("people"));
        auto other = openTable(QStringLiteral("people"));
        // Both tables sit on Alice; the other one stores 40 first.
        other->edit();
        other->fieldByName(QStringLiteral("Age")).setAsInteger(40);
        other->post();
        // A count raised by one must count from what the other dataset stored.
        writer->edit();
        Field age = writer->fieldByName(QStringLiteral("Age"));
        // The writer's edit must start from the stored 40 and store 41, not 31 from the 30 it read
        // when opened.
        age.setAsInteger(age.asInteger() + 1);
        writer->post();
        QCOMPARE(stored(QStringLiteral("SELECT Age FROM people WHERE Name = 'Alice'")),
                 QStringLiteral("41"));
    }

    void anIntegerFieldHoldsExactly32BitsBothWays_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("fits");
        // The largest and smallest 32-bit values must fit; the smallest is written as -2147483647
        // - 1 because 2147483648 alone is not an int literal.
        QTest::newRow("the largest") << QVariant(2147483647) << true;
        QTest::newRow("the smallest") << QVariant(-2147483647 - 1) << true;
        QTest::newRow("one past the largest") << QVariant(2147483648LL) << false;
        QTest::newRow("one below the smallest") << QVariant(-2147483649LL) << false;
        // 4294967296 is 2^32, whose low 32 bits are all zero, so a truncating reading would give 0
        // instead of refusing.
        QTest::newRow("2^32, whose low 32 bits are 0") << QVariant(4294967296LL) << false;
        // 3.0e9 is a double past the 32-bit range, so the value does not arrive as an integer.
        QTest::newRow("a fraction past 32 bits") << QVariant(3.0e9) << false;
    }

    void anIntegerFieldHoldsExactly32BitsBothWays() {
        QFETCH(QVariant, value);
        QFETCH(bool, fits);
        // The value is bound as a parameter, so SQLite stores it with its own type, an integer or
        // a real.
        Session::execute(QStringLiteral("TEST"),
                         QStringLiteral("UPDATE people SET Age = ? WHERE Name = 'Alice'"), {value});
        auto people = openTable(QStringLiteral("people"));
        Field age = people->fieldByName(QStringLiteral("Age"));
        // The expected whole number comes from the double, so 3.0e9 gives 3000000000 and the
        // 64-bit integers keep their values.
        const auto whole = static_cast<qint64>(value.toDouble());
        // Both readings refuse what they cannot hold: 2^32 never reads as 0.
        if (fits) {
            // When the value fits, both readings return it; when it does not, both throw.
            QCOMPARE(age.asWholeNumber(), whole);
            QCOMPARE(age.asInteger(), whole);
        } else {
            QVERIFY_THROWS_EXCEPTION(DatabaseError, age.asWholeNumber());
            QVERIFY_THROWS_EXCEPTION(DatabaseError, age.asInteger());
        }

        // The write side matches the read side: a fitting value is posted and stored as the same
        // decimal text, and an unfitting one is refused by setAsInteger.
        people->edit();
        if (fits) {
            age.setAsInteger(whole);
            people->post();
            QCOMPARE(stored(QStringLiteral("SELECT Age FROM people WHERE Name = 'Alice'")),
                     QString::number(whole));
        } else {
            QVERIFY_THROWS_EXCEPTION(DatabaseError, age.setAsInteger(whole));
        }
    }

    void aWriteFromOutsideIsSeenByTheNextOpenAndByRefresh_data() {
        QTest::addColumn<QString>("writer");
        // The same write arrives through a separate Qt connection, through a second alias on the
        // same file, or through the external sqlite3 program.
        QTest::newRow("another connection") << "connection";
        QTest::newRow("a second alias on the same file") << "alias";
        QTest::newRow("the sqlite3 program") << "sqlite3";
    }

    void aWriteFromOutsideIsSeenByTheNextOpenAndByRefresh() {
        QFETCH(QString, writer);
        auto before = openTable(QStringLiteral("people"));
        Query list(nullptr);
        list.setDatabaseName(QStringLiteral("TEST"));
        list.sql() << QStringLiteral("select * from people") << QStringLiteral("where Age > 35")
                   << QStringLiteral("order by Name");
        list.open();
        QCOMPARE(names(list), QStringList{"Carol"});

        const QString write = QStringLiteral(
            "UPDATE people SET Age = 36 WHERE Name = 'Alice'; INSERT INTO people VALUES "
            "('Dora', 50, 'Hull')");
        if (writer == QLatin1String("connection")) {
            writeThroughAnotherConnection(write);
        } else if (writer == QLatin1String("alias")) {
            // A second alias pointing at the same file; each statement is split off the "; "
            // separator and run on its own.
            Session::setAliasPath(QStringLiteral("SAME"),
                                  dir_->filePath(QStringLiteral("test.db")));
            for (const QString& statement : write.split(QStringLiteral("; ")))
                Session::execute(QStringLiteral("SAME"), statement);
        } else {
            // The sqlite3 case is skipped when the program is not on the search path.
            const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
            if (sqlite3.isEmpty())
                QSKIP("no sqlite3 program on this machine");
            QProcess program;
            // The file path and the whole SQL text go as two arguments; sqlite3 runs every
            // statement in that text.
            program.start(sqlite3, {dir_->filePath(QStringLiteral("test.db")), write});
            // waitForFinished takes milliseconds, so the program gets thirty seconds before the
            // test fails.
            QVERIFY(program.waitForFinished(30000));
            QCOMPARE(program.exitCode(), 0);
        }

        auto after = openTable(QStringLiteral("people"));
        QCOMPARE(after->fieldByName(QStringLiteral("Age")).asInteger(), 36);
        QCOMPARE(names(*after), (QStringList{"Alice", "Bob", "Carol", "Dora"}));
        Query listAgain(nullptr);
        listAgain.setDatabaseName(QStringLiteral("TEST"));
        // The new query gets the same statement lines as the old list.
        listAgain.sql() = list.sql();
        listAgain.open();
        QCOMPARE(names(listAgain), (QStringList{"Alice", "Carol", "Dora"}));
        // Besides the new opens, refresh on the table and the list opened before the write must
        // also see Alice at 36 and the added Dora.
        before->refresh();
        QCOMPARE(names(*before), (QStringList{"Alice", "Bob", "Carol", "Dora"}));
        list.refresh();
        QCOMPARE(names(list), (QStringList{"Alice", "Carol", "Dora"}));
    }

    // A table rebuilt under its own name on the dataset's own connection moves
    // none of the change signals the shared rows are kept by: refresh still
    // reads what the file holds.
    void refreshReadsTheFileWhenItsSharedRowsSeemCurrent() {
        auto people = openTable(QStringLiteral("people"));
        Query list(nullptr);
        list.setDatabaseName(QStringLiteral("TEST"));
        list.sql() << QStringLiteral("select * from people order by Name");
        list.open();
        QSqlQuery rebuild(Session::connection(QStringLiteral("TEST")));
        // The rebuild keeps only the rows with Age > 35, leaving Carol alone in people; each
        // statement's failure prints the engine's error.
        for (const QString& statement :
             {QStringLiteral("CREATE TABLE elders AS SELECT * FROM people WHERE Age > 35"),
              QStringLiteral("DROP TABLE people"),
              QStringLiteral("ALTER TABLE elders RENAME TO people")})
            QVERIFY2(rebuild.exec(statement), qPrintable(rebuild.lastError().text()));

        // Both the table and the list read only Carol after refresh, not the three rows they held
        // before.
        people->refresh();
        QCOMPARE(names(*people), QStringList{"Carol"});
        list.refresh();
        QCOMPARE(names(list), QStringList{"Carol"});
    }

    void aStatementWhoseResultChangesByItselfRunsAtEveryOpen_data() {
        QTest::addColumn<QString>("statement");
        // The first statement reorders the rows at random; the second appends a random number to
        // each Name, so the names differ at every run.
        QTest::newRow("order by random()") << "select * from people order by random()";
        QTest::newRow("a random value") << "select Name || random() as Name from people";
    }

    void aStatementWhoseResultChangesByItselfRunsAtEveryOpen() {
        QFETCH(QString, statement);
        // Three rows have six orders: thirty opens all alike are a fault.
        QSet<QString> seen;
        // A new query for each of the thirty opens; each result is recorded as its names joined by
        // commas.
        for (int open = 0; open < 30; ++open) {
            Query query(nullptr);
            query.setDatabaseName(QStringLiteral("TEST"));
            query.sql() << statement;
            query.open();
            seen.insert(names(query).join(QLatin1Char(',')));
        }
        // More than one distinct result shows the statement ran again; on failure all results seen
        // are printed.
        QVERIFY2(seen.size() > 1, qPrintable(seen.values().join(QLatin1Char(' '))));
    }

    void anAliasPointedAtAnotherFileReadsThatFile() {
        const QString other = dir_->filePath(QStringLiteral("other.db"));
        // other.db starts as a copy of test.db; only the copy then gets every Age set to 99.
        QVERIFY(QFile::copy(dir_->filePath(QStringLiteral("test.db")), other));
        // This table keeps a TEST connection open on test.db while the alias is pointed elsewhere.
        auto first = openTable(QStringLiteral("people"));
        writeThroughAnotherConnection(QStringLiteral("UPDATE people SET Age = 99"), other);
        Session::setAliasPath(QStringLiteral("TEST"), other);
        auto moved = openTable(QStringLiteral("people"));
        // After the repoint, a new table reads Alice's 99 from other.db; pointed back, it reads 30
        // from test.db.
        QCOMPARE(moved->fieldByName(QStringLiteral("Age")).asInteger(), 99);
        Session::setAliasPath(QStringLiteral("TEST"), dir_->filePath(QStringLiteral("test.db")));
        auto back = openTable(QStringLiteral("people"));
        QCOMPARE(back->fieldByName(QStringLiteral("Age")).asInteger(), 30);
    }

    void aFailedOpenLeavesTheDatasetClosedOnWhatItsCallerSet_data() {
        QTest::addColumn<bool>("table");
        // A table reads in key order, a plain query in record order.
        QTest::addColumn<QStringList>("people");
        // A query with no ORDER BY lists Carol, Alice, Bob; a table lists Alice, Bob, Carol.
        QTest::newRow("a query given a new statement")
            << false << QStringList{"Carol", "Alice", "Bob"};
        QTest::newRow("a table given a new name") << true << QStringList{"Alice", "Bob", "Carol"};
    }

    // Another program holds the file locked while the dataset opens on what
    // its caller has just set; the caller may then set something else.
    void aFailedOpenLeavesTheDatasetClosedOnWhatItsCallerSet() {
        QFETCH(bool, table);
        // A short busy timeout, so the open blocked by the exclusive lock fails without a long
        // wait.
        Session::setBusyTimeout(50);
        std::unique_ptr<Dataset> dataset;
        if (table)
            dataset = std::make_unique<Table>(nullptr);
        else
            dataset = std::make_unique<Query>(nullptr);
        dataset->setDatabaseName(QStringLiteral("TEST"));
        // readFrom sets a table name, or replaces the query's statement with a single line;
        // readsFrom checks that the same setting is still in place.
        auto readFrom = [&](const QString& name) {
            if (table) {
                static_cast<Table&>(*dataset).setTableName(name);
                return;
            }
            auto& query = static_cast<Query&>(*dataset);
            query.sql().clear();
            query.sql() << QStringLiteral("select * from ") + name;
        };
        auto readsFrom = [&](const QString& name) {
            return table ? static_cast<Table&>(*dataset).tableName() == name
                         : static_cast<Query&>(*dataset).sqlText() ==
                               QStringLiteral("select * from ") + name;
        };
        readFrom(QStringLiteral("people"));
        dataset->open();
        // The dataset is moved off its first row, so the later recNo of 0 shows that the reopen
        // starts at the top instead of resuming.
        dataset->next();
        {
            // The other program's exclusive transaction keeps the dataset from reading the file
            // until release is called.
            testing::OtherProgram other(dir_->filePath(QStringLiteral("test.db")));
            QVERIFY(other.sql(QStringLiteral("BEGIN EXCLUSIVE")));
            // Closed first so the failing open is on a setting that has never been read.
            dataset->close();
            readFrom(QStringLiteral("notes"));
            QVERIFY_THROWS_EXCEPTION(DatabaseError, dataset->open());
            QVERIFY(!dataset->active());
            // After the failed open the dataset is inactive, keeps the notes setting its caller
            // gave, and has no fields and no records; the caller may then set people again.
            QVERIFY(readsFrom(QStringLiteral("notes")));
            QCOMPARE(dataset->fieldCount(), 0);
            QCOMPARE(dataset->recordCount(), 0);
            readFrom(QStringLiteral("people"));
            QVERIFY(readsFrom(QStringLiteral("people")));
            other.release();
        }
        // With the lock released, the open reads people from the first row in the order given by
        // the data row.
        dataset->open();
        QCOMPARE(dataset->recNo(), 0);
        QTEST(names(*dataset), "people");
    }

    // Another program holds the file locked while the query is given a new
    // statement to show, and while it reads its own again.
    void aFailedReopenLeavesTheQueryShowingWhatItShowed() {
        Session::setBusyTimeout(50);
        Query query(nullptr);
        query.setDatabaseName(QStringLiteral("TEST"));
        query.sql() << QStringLiteral("select * from people") << QStringLiteral("order by Name");
        query.open();
        query.next();
        // The statement lines are kept to check that the failed reopen leaves them unchanged.
        const QStringList statement = query.sql();
        {
            testing::OtherProgram other(dir_->filePath(QStringLiteral("test.db")));
            QVERIFY(other.sql(QStringLiteral("BEGIN EXCLUSIVE")));
            // The reopen with a new statement fails under the lock, but the query stays active on
            // its old statement, three rows and Bob as its current row.
            QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                     query.reopen({QStringLiteral("select * from notes")}));
            QVERIFY(query.active());
            QCOMPARE(query.sql(), statement);
            QCOMPARE(query.recordCount(), 3);
            QCOMPARE(query.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Bob"));
            // A refresh that fails under the lock also keeps the rows and the current record it
            // had.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, query.refresh());
            QCOMPARE(query.recordCount(), 3);
            QCOMPARE(query.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Bob"));
            other.release();
        }
        // Once the lock is gone, refresh keeps Bob current; a reopen then succeeds, takes the
        // notes statement and starts at its first row, 'second'.
        query.refresh();
        QCOMPARE(query.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Bob"));
        QCOMPARE(names(query), (QStringList{"Alice", "Bob", "Carol"}));
        query.reopen({QStringLiteral("select * from notes")});
        QCOMPARE(query.sql(), QStringList{QStringLiteral("select * from notes")});
        QCOMPARE(query.recNo(), 0);
        QCOMPARE(query.fieldByName(QStringLiteral("Line")).asString(), QStringLiteral("second"));
    }

    void aClosedDatasetThatCannotBeReadAgainStaysClosed() {
        Session::setBusyTimeout(50);
        Query query(nullptr);
        query.setDatabaseName(QStringLiteral("TEST"));
        query.sql() << QStringLiteral("select * from people");
        query.open();
        // Closing drops the rows read, so nothing is left to show when the next open fails.
        query.close();
        {
            testing::OtherProgram other(dir_->filePath(QStringLiteral("test.db")));
            QVERIFY(other.sql(QStringLiteral("BEGIN EXCLUSIVE")));
            // Rows it forgot on closing never come back as what the file holds.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, query.open());
            QVERIFY(!query.active());
            // Under the lock, the open throws and leaves no fields; once released, the open reads
            // the three rows.
            QCOMPARE(query.fieldCount(), 0);
            other.release();
        }
        query.open();
        QCOMPARE(query.recordCount(), 3);
    }

    void aFirstOpenThatFailsLeavesTheDatasetClosed() {
        Query query(nullptr);
        query.setDatabaseName(QStringLiteral("TEST"));
        query.sql() << QStringLiteral("select * from judges");
        // An open that fails the first time leaves no fields and the query inactive.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, query.open());
        QVERIFY(!query.active());
        QCOMPARE(query.fieldCount(), 0);
    }

    void dataAwareViewsFollowTheCursor() {
        auto people = openTable(QStringLiteral("people"));
        DataSource source(nullptr);
        // The source joins the table to both views; DBText names its field as "NAME" and finds
        // Name without regard to case.
        source.setDataset(people.get());
        DBText name(nullptr);
        name.setDataSource(&source);
        name.setDataField(QStringLiteral("NAME"));
        DBGrid grid(nullptr);
        grid.setDataSource(&source);
        grid.setColumns({QStringLiteral("Name"), QStringLiteral("Age")});
        QCOMPARE(name.caption(), QStringLiteral("Alice"));
        QCOMPARE(grid.rowCount(), 3);
        // Row 2 in key order is Carol, and column 1 is Age, so the cell reads 41.
        QCOMPARE(grid.cellText(2, 1), QStringLiteral("41"));
        // Selecting a grid row moves the dataset's cursor, and the text view follows it to Carol.
        grid.selectRow(2);
        QCOMPARE(people->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Carol"));
        QCOMPARE(name.caption(), QStringLiteral("Carol"));
        // Moving the dataset moves the grid's current row back to 0.
        people->first();
        QCOMPARE(grid.currentIndex().row(), 0);
        // Closing the dataset empties the text view and leaves the grid with no rows.
        people->close();
        QCOMPARE(name.caption(), QString());
        QCOMPARE(grid.rowCount(), 0);
    }

private:
    // Opens the named table on TEST in key order, on its first row; the caller owns the table.
    std::unique_ptr<Table> openTable(const QString& name) {
        auto table = std::make_unique<Table>(nullptr);
        table->setDatabaseName(QStringLiteral("TEST"));
        table->setTableName(name);
        table->open();
        return table;
    }
    // Walks from the first row to eof, so it leaves the cursor at eof on the last row; callers
    // read fields before calling it or reposition afterwards.
    static QStringList names(Dataset& dataset) {
        QStringList result;
        for (dataset.first(); !dataset.eof(); dataset.next())
            result << dataset.fieldByName(QStringLiteral("Name")).asString();
        return result;
    }
    // Runs statements through a connection of its own, as another program would.
    void writeThroughAnotherConnection(const QString& statements, QString path = QString()) {
        // Without a path, the statements go to the fixture's test.db.
        if (path.isEmpty())
            path = dir_->filePath(QStringLiteral("test.db"));
        {
            // The inner scope destroys the handle before the connection is removed; the fixed name
            // "other" is also removed in cleanup.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Statements are split on "; " and run one at a time, each failure printing the
            // engine's error.
            for (const QString& statement : statements.split(QStringLiteral("; ")))
                QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    static QString stored(const QString& sql) {
        // Reads the first column of the first row through the session's own TEST connection, so it
        // also sees that connection's uncommitted writes.
        QSqlQuery q(Session::connection(QStringLiteral("TEST")));
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<none>");
        return q.value(0).toString();
    }

    // Owns the temporary directory that holds test.db; init replaces it and cleanup resets it.
    std::unique_ptr<QTemporaryDir> dir_;
};

// QTEST_MAIN runs each private slot in turn, with init and cleanup around every test function and
// every data row.
QTEST_MAIN(DataTest)
#include "tst_data.moc"
