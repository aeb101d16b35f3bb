// The survey archive, one table of cases for both databases: on SQLite by default, and on
// a real PostgreSQL server when scripts/test.sh runs it inside pg_virtualenv
// (KELPRA_TEST_ARCHIVE=postgresql). kelpra-tool archive is driven through its executable.
#include "support/archive_surveys.h"
#include "support/test_helpers.h"

#include "archive/archive_queue.h"
#include "data/sample_set.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSemaphore>
#include <QTest>

#include <thread>

using namespace kelpra;
using namespace kelpra::test;

Q_DECLARE_METATYPE(kelpra::Survey)
Q_DECLARE_METATYPE(kelpra::SurveyQuery)

namespace {

bool onServer()
{
    return qEnvironmentVariable("KELPRA_TEST_ARCHIVE") == QLatin1String("postgresql");
}

// A fresh archive of this name for a case.
ArchiveLocation fresh(const QString &name)
{
    if (onServer()) {
        // The client programs reach the throw-away server through what pg_virtualenv sets.
        if (QProcess::execute(QStringLiteral("dropdb"), {QStringLiteral("--if-exists"), name}) != 0
            || QProcess::execute(QStringLiteral("createdb"), {name}) != 0)
            qFatal("cannot make the database %s", qPrintable(name));
        return *parseArchiveLocation(QStringLiteral("postgresql:///") + name).location;
    }
    const QString path = QDir::current().absoluteFilePath(name + QStringLiteral(".sqlite"));
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
    return *parseArchiveLocation(path).location;
}

// The server stopped, or the SQLite file's place taken by a folder (a share gone); and back.
bool putAway(const ArchiveLocation &at, bool away)
{
    if (onServer())
        return QProcess::execute(QStringLiteral("pg_ctlcluster"),
                                 {qEnvironmentVariable("PGVERSION"), QStringLiteral("regress"),
                                  away ? QStringLiteral("stop") : QStringLiteral("start")})
               == 0;
    const QString aside = at.path + QStringLiteral(".away");
    return away ? QFile::rename(at.path, aside) && QDir().mkdir(at.path)
                : QDir().rmdir(at.path) && QFile::rename(aside, at.path);
}

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QProcess *startTool(const QStringList &args, const QStringList &environment = {})
{
    auto *process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QString::fromLatin1(kArchiveEnvironment));
    for (const QString &pair : environment)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    process->setProcessEnvironment(env);
    process->start(qEnvironmentVariable("KELPRA_BIN_DIR") + QStringLiteral("/kelpra-tool"),
                   QStringList{QStringLiteral("archive")} + args);
    return process;
}

Run finish(QProcess *process)
{
    Run run;
    if (process->waitForFinished(60000) && process->exitStatus() == QProcess::NormalExit)
        run.exitCode = process->exitCode();
    run.out = process->readAllStandardOutput();
    run.err = process->readAllStandardError();
    delete process;
    return run;
}

Run tool(const QStringList &args, const QStringList &environment = {})
{
    return finish(startTool(args, environment));
}

QString locationArg(const ArchiveLocation &at)
{
    return QStringLiteral("--database=") + at.text();
}

const QString kQueue = QStringLiteral("queue.json");

} // namespace

class TestArchive : public QObject {
    Q_OBJECT
    ArchiveLocation searched;
    QList<qint64> ids;

private Q_SLOTS:
    void initTestCase()
    {
        if (onServer() && qEnvironmentVariableIsEmpty("PG_CLUSTER_CONF_ROOT")) {
            // In CI the server cases must run: a skip there would hide a missing server.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("the PostgreSQL cases run only inside pg_virtualenv (scripts/test.sh)");
            QSKIP("needs the throw-away server of pg_virtualenv (scripts/test.sh starts it)");
        }
        searched = fresh(QStringLiteral("searched"));
        for (const Survey &s : searchedSurveys()) {
            const ArchiveOutcome outcome = archiveSurvey(s, searched, kQueue);
            QCOMPARE(outcome.result, ArchiveOutcome::Result::Added);
            ids << outcome.id;
        }
    }

    void findsSurveys_data()
    {
        QTest::addColumn<SurveyQuery>("query");
        QTest::addColumn<QList<int>>("expected"); // indexes into the surveys, newest first
        const auto q = [](const QString &vessel, const QString &mmsi, std::optional<QDate> since = {},
                          std::optional<QDate> until = {}, std::optional<CheckVerdict> worst = {}) {
            return SurveyQuery{vessel, mmsi, since, until, worst};
        };
        const QDate day23(2024, 5, 23), day24(2024, 5, 24);
        QTest::newRow("everything, newest first") << q("", "") << QList<int>{2, 1, 0};
        QTest::newRow("vessel part, other case") << q("tic s", "") << QList<int>{0};
        QTest::newRow("Cyrillic part, lower case") << q("ари", "") << QList<int>{1};
        QTest::newRow("% is a letter") << q("0%", "") << QList<int>{2};
        QTest::newRow("_ is a letter") << q("_", "") << QList<int>{};
        QTest::newRow("MMSI of any record") << q("", "210102034") << QList<int>{1};
        QTest::newRow("MMSI in all, once") << q("", "273012345") << QList<int>{2, 1, 0};
        QTest::newRow("until, inclusive") << q("", "", {}, day23) << QList<int>{0};
        QTest::newRow("one day") << q("", "", day24, day24) << QList<int>{1};
        QTest::newRow("worst warn") << q("", "", {}, {}, CheckVerdict::Warn) << QList<int>{0};
        QTest::newRow("worst fail") << q("", "", {}, {}, CheckVerdict::Fail) << QList<int>{1};
        QTest::newRow("worst pass and vessel") << q("NORDIC", "", {}, {}, CheckVerdict::Pass) << QList<int>{2};
    }

    void findsSurveys()
    {
        QFETCH(SurveyQuery, query);
        QFETCH(QList<int>, expected);
        QList<qint64> found;
        for (const SurveySummary &s : findIn(searched, query))
            found << s.id;
        QList<qint64> wanted;
        for (int i : expected)
            wanted << ids[i];
        QCOMPARE(found, wanted);
    }

    void reopensAndExportsByteForByte()
    {
        const ArchiveLocation at = fresh(QStringLiteral("reopened"));
        const Survey in = survey(SurveyOrigin::Download, {kOdd, kFail, QByteArray(), kWarn}, kMaria,
                                 QStringLiteral("2024-06-01T08:00:00Z"));
        const ArchiveOutcome outcome = archiveSurvey(in, at, kQueue);
        QCOMPARE(outcome.result, ArchiveOutcome::Result::Added);
        const ArchivedSurvey out = surveyIn(at, outcome.id);
        QCOMPARE(out.recordBytes(), in.records);
        QCOMPARE(out.identification, in.identification);
        QCOMPARE(out.latest().station, in.station);
        QCOMPARE(out.latest().controller, in.controller);
        QCOMPARE(out.summary.source, in.source);
        QCOMPARE(out.summary.archived, in.time);
        // The empty record gets no verdict; the others the check's.
        QCOMPARE(out.summary.records, 4);
        QCOMPARE(out.summary.pass + out.summary.warn + out.summary.fail, 3);

        const DataFileParse back = parseDataFile(archivedDataFile(out).bytes);
        QVERIFY(back.file);
        QCOMPARE(back.file->records, in.records);
        QCOMPARE(back.file->station, in.station);
    }

    void keepsRecordsOnceWithTheirStationDataHistory()
    {
        const ArchiveLocation at = fresh(QStringLiteral("history"));
        Survey download = survey(SurveyOrigin::Download, {kPass, kFail}, "", QStringLiteral("2024-06-01T08:00:00Z"));
        const ArchiveOutcome first = archiveSurvey(download, at, kQueue);
        QCOMPARE(first.result, ArchiveOutcome::Result::Added);

        // The same records opened from a file: the same survey, whatever else differs.
        Survey file = download;
        file.origin = SurveyOrigin::File;
        file.identification = kSavedDataIdentification;
        file.records << QByteArray(); // the trailing empty record a file may carry
        QCOMPARE(archiveSurvey(file, at, kQueue).result, ArchiveOutcome::Result::AlreadyThere);
        file.station[3] = "Baltic Star";
        file.time = QDateTime::fromString(QStringLiteral("2024-06-02T09:00:00Z"), Qt::ISODate);
        const ArchiveOutcome renamed = archiveSurvey(file, at, kQueue);
        QCOMPARE(renamed.result, ArchiveOutcome::Result::StationDataAdded);
        QCOMPARE(renamed.id, first.id);
        file.controller[3] = "Anna Berg";
        QCOMPARE(archiveSurvey(file, at, kQueue).result, ArchiveOutcome::Result::StationDataAdded);
        QCOMPARE(archiveSurvey(file, at, kQueue).result, ArchiveOutcome::Result::AlreadyThere);

        const QList<SurveySummary> all = findIn(at);
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].vessel, QStringLiteral("Baltic Star"));
        QCOMPARE(all[0].origin, SurveyOrigin::Download);
        const ArchivedSurvey kept = surveyIn(at, first.id);
        QCOMPARE(kept.stationHistory.size(), 3);
        QCOMPARE(kept.stationHistory[0].station[3], QByteArray());
        QCOMPARE(kept.stationHistory[1].recorded, file.time);
        QCOMPARE(kept.latest().controller[3], QByteArray("Anna Berg"));
    }

    // The sample data and changed files: importTakesTheFileReadersWord.
    void neverArchivesAnEmptySurvey()
    {
        const ArchiveLocation at = fresh(QStringLiteral("never"));
        const QString queue = QStringLiteral("never-queue.json");
        const ArchiveOutcome outcome = archiveSurvey(
            survey(SurveyOrigin::File, {QByteArray(), QByteArray()}, "X", QStringLiteral("2024-06-01T08:00:00Z")), at,
            queue);
        QCOMPARE(outcome.result, ArchiveOutcome::Result::NotArchivable);
        QCOMPARE(outcome.reason, QStringLiteral("it holds no records"));
        QVERIFY(!QFile::exists(queue));
        QVERIFY(findIn(at).isEmpty());
    }

    void twoProcessesArchiveAtOnce()
    {
        // Two imports started together into an archive that does not exist yet: both create,
        // migrate and write it at the same moment. Each brings three surveys; one file is in both.
        const ArchiveLocation at = fresh(QStringLiteral("together"));
        const QString shared = writeHere(QStringLiteral("shared.bin"), dataFileBytes({kWarn}, station("Baltic")));
        QStringList args[2];
        for (int i = 0; i < 6; ++i) {
            const QString path = writeHere(QStringLiteral("together%1.bin").arg(i),
                                           dataFileBytes({call({27, 30, i, 34, 50}), kFail}, station("Baltic")));
            QVERIFY(!path.isEmpty());
            args[i / 3] << path;
        }
        QProcess *a = startTool(QStringList{QStringLiteral("import"), locationArg(at), shared} + args[0]);
        QProcess *b = startTool(QStringList{QStringLiteral("import"), locationArg(at), shared} + args[1]);
        const Run runA = finish(a);
        const Run runB = finish(b);
        QVERIFY2(runA.exitCode == 0, runA.err.constData());
        QVERIFY2(runB.exitCode == 0, runB.err.constData());
        const QByteArray outputs = runA.out + runB.out;
        QVERIFY2(outputs == "4 added, 0 already there\n3 added, 1 already there\n"
                     || outputs == "3 added, 1 already there\n4 added, 0 already there\n",
                 outputs.constData());
        QCOMPARE(findIn(at).size(), 7);
    }

    void twoProgramsCreateTheArchiveTogether()
    {
        // The moment the processes above rarely hit, made often: two openers meet on a new
        // archive, each on its own thread and connection, round after round.
        for (int round = 0; round < 20; ++round) {
            const ArchiveLocation at = fresh(QStringLiteral("created%1").arg(round));
            QSemaphore ready;
            QString errors[2];
            std::thread openers[2];
            for (int i = 0; i < 2; ++i) {
                openers[i] = std::thread([&, i] {
                    ready.release();
                    ready.acquire(2);
                    ready.release(2);
                    std::unique_ptr<SurveyArchive> archive;
                    errors[i] = SurveyArchive::open(at, &archive).value_or(QString());
                });
            }
            for (std::thread &opener : openers)
                opener.join();
            QVERIFY2(errors[0].isEmpty() && errors[1].isEmpty(),
                     qPrintable(QStringLiteral("round %1: %2 %3").arg(round).arg(errors[0], errors[1])));
        }
    }

    void migratesAndRefusesANewerSchema()
    {
        const ArchiveLocation at = fresh(QStringLiteral("migrated"));
        const Survey before = survey(SurveyOrigin::Download, {kPass}, "Before", QStringLiteral("2024-06-01T08:00:00Z"));
        QCOMPARE(archiveSurvey(before, at, kQueue).result, ArchiveOutcome::Result::Added);

        // A version 2 that only a test knows: a new column with an index.
        ArchiveOpenOptions two;
        two.migrations << ArchiveMigration{2, {QStringLiteral("ALTER TABLE surveys ADD COLUMN note TEXT"),
                                               QStringLiteral("CREATE INDEX surveys_note ON surveys (note)")}};
        {
            auto archive = openArchive(at, two);
            QVERIFY(archive);
            QCOMPARE(archive->schemaVersion(), 2);
            ArchiveAdd added;
            QVERIFY(!archive->add(survey(SurveyOrigin::File, {kWarn}, "After", QStringLiteral("2024-06-02T08:00:00Z")),
                                  &added));
        }
        // This program knows version 1: it refuses the archive and changes nothing.
        std::unique_ptr<SurveyArchive> refused;
        const std::optional<QString> error = SurveyArchive::open(at, &refused);
        QVERIFY(error);
        QVERIFY2(error->contains(QStringLiteral("schema version 2, newer than this program knows (1)")),
                 qPrintable(*error));
        QCOMPARE(archiveSurvey(before, at, QStringLiteral("refused.json")).result, ArchiveOutcome::Result::Queued);

        QList<SurveySummary> found;
        QVERIFY(!openArchive(at, two)->find({}, &found));
        QCOMPARE(found.size(), 2);
        QCOMPARE(found[1].vessel, QStringLiteral("Before"));
    }

    void archiveCutOffMidWayLosesNothing()
    {
        const ArchiveLocation at = fresh(QStringLiteral("cutoff"));
        const QString queue = QDir::current().absoluteFilePath(QStringLiteral("cutoff/queue.json"));
        QList<Survey> surveys;
        for (int i = 0; i < 3; ++i)
            surveys << survey(SurveyOrigin::Download, {call({27, 30, 40 + i, 34, 50}), kOdd}, "Cut",
                              QStringLiteral("2024-06-0%1T08:00:00Z").arg(i + 1));
        QCOMPARE(archiveSurvey(surveys[0], at, queue).result, ArchiveOutcome::Result::Added);

        QVERIFY(putAway(at, true));
        for (int i = 1; i < 3; ++i) {
            const ArchiveOutcome outcome = archiveSurvey(surveys[i], at, queue);
            QCOMPARE(outcome.result, ArchiveOutcome::Result::Queued);
            QVERIFY2(outcome.reason.startsWith(at.text() + QStringLiteral(": ")), qPrintable(outcome.reason));
        }
        // The next start while the archive is still away: the queue stays as it was.
        ArchiveQueueRetry retry = retryArchiveQueue(at, queue);
        QCOMPARE(retry.archived, 0);
        QCOMPARE(retry.left, 2);
        QVERIFY(!retry.error.isEmpty());

        QVERIFY(putAway(at, false));
        retry = retryArchiveQueue(at, queue);
        QCOMPARE(retry.archived, 2);
        QCOMPARE(retry.left, 0);
        QVERIFY2(retry.error.isEmpty(), qPrintable(retry.error));
        QVERIFY(!QFile::exists(queue));
        const QList<SurveySummary> found = findIn(at);
        QCOMPARE(found.size(), 3);
        const ArchivedSurvey last = surveyIn(at, found[0].id);
        QCOMPARE(last.recordBytes(), surveys[2].records);
        QCOMPARE(last.summary.archived, surveys[2].time);
    }

    void deletesSurveys()
    {
        const ArchiveLocation at = fresh(QStringLiteral("deleted"));
        const Survey gone = survey(SurveyOrigin::Download, {kPass}, "Gone", QStringLiteral("2024-06-01T08:00:00Z"));
        const qint64 goneId = archiveSurvey(gone, at, kQueue).id;
        const qint64 keptId = archiveSurvey(
            survey(SurveyOrigin::Download, {kWarn}, "Kept", QStringLiteral("2024-06-01T09:00:00Z")), at, kQueue).id;
        int deleted = -1;
        QVERIFY(!openArchive(at)->remove({goneId, 999}, &deleted));
        QCOMPARE(deleted, 1);
        const QList<SurveySummary> left = findIn(at);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].id, keptId);
        // Its records are gone with it: archived again, they are a new survey.
        const ArchiveOutcome again = archiveSurvey(gone, at, kQueue);
        QCOMPARE(again.result, ArchiveOutcome::Result::Added);
        QVERIFY(again.id != goneId);
    }

    void setsADamagedQueueAside()
    {
        const QString queue = QDir::current().absoluteFilePath(QStringLiteral("damaged/queue.json"));
        QVERIFY(QDir().mkpath(QStringLiteral("damaged")));
        QVERIFY(!writeWholeFile(queue, "{\"kelpra-archive-queue\": 1, \"surveys\": [{\"origin\": \"ship\"}]}"));
        const ArchiveQueueRetry retry = retryArchiveQueue(searched, queue);
        QCOMPARE(retry.archived, 0);
        QVERIFY2(retry.error.contains(QStringLiteral("was damaged; it is kept as ")), qPrintable(retry.error));
        const QStringList aside = QDir(QStringLiteral("damaged")).entryList({QStringLiteral("queue.json.damaged-*")});
        QCOMPARE(aside.size(), 1);
        QVERIFY(!QFile::exists(queue));
        QVERIFY(retry.error.endsWith(aside[0]));
    }

    void locations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("location"); // ArchiveLocation::text(); empty when refused
        QTest::addColumn<QString>("error");
        QTest::newRow("home") << "~/surveys/a.sqlite" << QDir::homePath() + "/surveys/a.sqlite" << "";
        QTest::newRow("server") << "postgresql://eng@server:5433/kelpra" << "postgresql://eng@server:5433/kelpra" << "";
        QTest::newRow("short scheme") << "postgres://server/kelpra" << "postgresql://server/kelpra" << "";
        QTest::newRow("password") << "postgresql://eng:secret@server/kelpra" << ""
                                  << "the address holds a password; keep it in ~/.pgpass or PGPASSWORD instead";
        QTest::newRow("options") << "postgresql://server/kelpra?sslmode=require" << "" << "takes no options";
        QTest::newRow("other database") << "mysql://server/kelpra" << "" << "neither a postgresql:// address nor a file";
    }

    void locations()
    {
        QFETCH(QString, text);
        QFETCH(QString, location);
        QFETCH(QString, error);
        const ArchiveLocationParse parse = parseArchiveLocation(text);
        QCOMPARE(parse.location ? parse.location->text() : QString(), location);
        QVERIFY2(error.isEmpty() ? parse.error.isEmpty() : parse.error.contains(error), qPrintable(parse.error));
    }

    void configuredLocation()
    {
        // KELPRA_ARCHIVE first, then the settings value, then the default file.
        const QByteArray before = qgetenv(kArchiveEnvironment);
        QVERIFY(!setArchiveLocationSetting(QStringLiteral("set.sqlite")));
        qputenv(kArchiveEnvironment, "postgresql://eng@server/kelpra");
        QCOMPARE(configuredArchiveLocation().location->text(), QStringLiteral("postgresql://eng@server/kelpra"));
        qputenv(kArchiveEnvironment, "postgresql://eng:secret@server/kelpra");
        QVERIFY(configuredArchiveLocation().error.startsWith(QStringLiteral("KELPRA_ARCHIVE: ")));
        qunsetenv(kArchiveEnvironment);
        QCOMPARE(configuredArchiveLocation().location->text(), QDir::current().absoluteFilePath("set.sqlite"));
        QVERIFY(!setArchiveLocationSetting(QString()));
        QCOMPARE(configuredArchiveLocation().location->text(), defaultArchivePath());
        if (!before.isNull())
            qputenv(kArchiveEnvironment, before);
    }

    void toolContract_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("listed"); // entries of list --json; -1: not a list
        QTest::newRow("no command") << QStringList{} << 1 << -1;
        QTest::newRow("list all") << QStringList{"list", "--json"} << 0 << 3;
        QTest::newRow("list vessel") << QStringList{"list", "--json", "--vessel", "мАрИ"} << 0 << 1;
        QTest::newRow("list MMSI") << QStringList{"list", "--json", "--mmsi", "273012345"} << 0 << 3;
        QTest::newRow("list days") << QStringList{"list", "--json", "--since", "2024-05-24", "--until", "2024-05-29"}
                                   << 0 << 1;
        QTest::newRow("MMSI not nine digits") << QStringList{"list", "--mmsi", "27301234"} << 1 << -1;
        QTest::newRow("not a date") << QStringList{"list", "--since", "24.05.2024"} << 1 << -1;
        QTest::newRow("show no such survey") << QStringList{"show", "999"} << 2 << -1;
        QTest::newRow("show no id") << QStringList{"show", "first"} << 1 << -1;
        QTest::newRow("export without output") << QStringList{"export", "1"} << 1 << -1;
        QTest::newRow("import nothing") << QStringList{"import"} << 1 << -1;
        QTest::newRow("import no data file") << QStringList{"import", "missing.bin"} << 2 << -1;
        QTest::newRow("no archive there") << QStringList{"list", "--database", "nowhere.sqlite"} << 2 << -1;
        QTest::newRow("password in address") << QStringList{"list", "--database", "postgresql://u:secret@h/db"} << 1
                                             << -1;
    }

    void toolContract()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(int, listed);
        if (args.size() > 1 && !args.contains(QStringLiteral("--database")))
            args << locationArg(searched);
        const Run run = tool(args);
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 2)
            QCOMPARE(run.err.count('\n'), 1);
        if (listed < 0)
            return;
        const QJsonArray list = QJsonDocument::fromJson(run.out).array();
        QCOMPARE(list.size(), listed);
        // Every list here holds the survey of 24 May, with the keys scripts read.
        const QJsonObject maria{{"id", ids[1]}, {"archived", "2024-05-24T00:00:00Z"}, {"origin", "file"},
                                {"source", "alldata.bin"}, {"vessel", "МАРИЯ"}, {"radio", "Sailor 6222"},
                                {"records", 3}, {"pass", 2}, {"warn", 0}, {"fail", 1}, {"worst", "fail"}};
        QVERIFY2(list.contains(maria), run.out.constData());
    }

    void toolFindsTheWindowsArchive()
    {
        // Without --database: KELPRA_ARCHIVE when set, else the file the window uses.
        const QString file = writeHere(QStringLiteral("window.bin"), dataFileBytes({kPass, kWarn}, station(kMaria)));
        QCOMPARE(tool({QStringLiteral("import"), file}).out, QByteArray("1 added, 0 already there\n"));
        QCOMPARE(tool({QStringLiteral("import"), file}).out, QByteArray("0 added, 1 already there\n"));
        const QString archive = QDir::homePath() + QStringLiteral("/.local/share/kelpra/archive.sqlite");
        QCOMPARE(defaultArchivePath(), archive);
        QCOMPARE(findIn(*parseArchiveLocation(archive).location).size(), 1);
        const Run listed = tool({QStringLiteral("list"), QStringLiteral("--json")},
                                {QStringLiteral("KELPRA_ARCHIVE=") + searched.text()});
        QCOMPARE(QJsonDocument::fromJson(listed.out).array().size(), 3);

        const Run exported = tool({QStringLiteral("export"), QStringLiteral("1"), QStringLiteral("--output"),
                                   QStringLiteral("exported.bin")});
        QCOMPARE(exported.exitCode, 0);
        QCOMPARE(readFile(QStringLiteral("exported.bin")), readFile(file));
        const Run shown = tool({QStringLiteral("show"), QStringLiteral("1"), QStringLiteral("--json")});
        QCOMPARE(shown.exitCode, 0);
        const QJsonObject o = QJsonDocument::fromJson(shown.out).object();
        QCOMPARE(o.value("vessel").toString(), QStringLiteral("МАРИЯ"));
        QCOMPARE(o.value("checks").toArray().at(1).toObject().value("self_mmsi").toString(), QStringLiteral("999999999"));
    }

    void importTakesTheFileReadersWord_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QString>("err"); // a part of standard error; empty: nothing there
        QList<QByteArray> samples;
        for (int slot = 1; slot <= 16; ++slot)
            samples << sampleRecord(slot);
        const QByteArray verified = dataFileBytes({kPass, kFail}, station("Checked"));
        const QByteArray changed = QByteArray(verified).replace("Checked", "Chequed");
        const QByteArray notArchived("0 added, 0 already there, 1 not archived\n");
        const QString sample = QStringLiteral("not archived: it is the built-in sample data");
        QTest::newRow("verified") << verified << QStringList() << 0 << QByteArray("1 added, 0 already there\n")
                                  << QString();
        QTest::newRow("changed: refused") << changed << QStringList() << 2 << QByteArray()
                                          << "was changed after it was saved (use --accept-changed to read it).";
        QTest::newRow("changed: read, never archived") << changed << QStringList{"--accept-changed"} << 0
                                                       << notArchived << "not archived: the file failed its checksum";
        QTest::newRow("marked as sample data") << dataFileBytes({kPass}, station("Checked"), true) << QStringList() << 0
                                               << notArchived << sample;
        QTest::newRow("the sample set, unmarked") << dataFileBytes(samples, station("Checked")) << QStringList() << 0
                                                  << notArchived << sample;
    }

    void importTakesTheFileReadersWord()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QString, err);
        const ArchiveLocation at = fresh(QStringLiteral("imported"));
        QVERIFY(!writeWholeFile(QStringLiteral("imported.bin"), bytes));
        const Run run =
            tool(QStringList{QStringLiteral("import"), QStringLiteral("imported.bin"), locationArg(at)} + options);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
        QVERIFY2(err.isEmpty() ? run.err.isEmpty() : QString::fromUtf8(run.err).contains(err), run.err.constData());
        QCOMPARE(findIn(at).size(), exitCode == 0 && err.isEmpty() ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestArchive)
#include "test_archive.moc"
